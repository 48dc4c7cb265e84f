// The table snapshots of the Binh table: the bonus lists of every snapshot,
// and for a watcher or a reconnect every seat's cards, the submitted marks
// and, when the snapshot carries the last round's result, the result shown
// again with the seats' totals and money.
#include <algorithm>
#include <string>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "games/binh/BinhGameView.h"
#include "games/binh/rules/BinhTableRules.h"
#include "platform/JsonUtil.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

void readInts(const rapidjson::Value& doc, const char* key, std::vector<int>& out) {
    out.clear();
    const rapidjson::Value* list = JsonUtil::getArray(doc, key);
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* v = JsonUtil::at(list, i);
        if (v == nullptr || !v->IsInt()) {
            engine::log("binh %s entry %zu is not an int: skipped", key, i);
            continue;
        }
        out.push_back(v->GetInt());
    }
}

}  // namespace

void BinhGameView::dropShownResult() {
    if (getActionByTag(kResultTag) != nullptr) {
        stopAllActionsByTag(kResultTag);
        DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
    }
    hideResult();
}

void BinhGameView::handleStable(const rapidjson::Value& document) {
    // The snapshot lays the seats out afresh without their cards: a result
    // on show (its totals and marks at the old places) goes with them.
    dropShownResult();
    GameView::handleStable(document);
    readInts(document, "bonusScore", bonusScore);
    readInts(document, "instantWin", instantWin);
}

void BinhGameView::handleCtable(const rapidjson::Value& document) {
    if (!acceptsCreatedTable(document)) return;
    // A table of one's own lays the seats out afresh as well.
    if (seatsLocalCreator(document)) dropShownResult();
    GameView::handleCtable(document);
    readInts(document, "bonusScore", bonusScore);
    readInts(document, "instantWin", instantWin);
}

void BinhGameView::handleVtable(const rapidjson::Value& document) {
    isAuto = true;
    GameUIManager::getInstance()->showToast(ConfigLoader::getInstance()->CFS("txt_view_table"));
    const CardList before = cardsOnTable();
    GameView::handleVtable(document);
    restoreTable(document);
    removeUnheld(before);
}

void BinhGameView::handleRjtable(const rapidjson::Value& document) {
    isAuto = true;
    GameUIManager::getInstance()->showToast(ConfigLoader::getInstance()->CFS("txt_reconnect_table"));
    const CardList before = cardsOnTable();
    GameView::handleRjtable(document);
    restoreTable(document);
    removeUnheld(before);
}

BinhGameView::CardList BinhGameView::cardsOnTable() const {
    CardList cards;
    for (const std::vector<Player*>* seats : {&players, &leftPlayers})
        for (const Player* seat : *seats)
            if (seat != nullptr) cards.insert(cards.end(), seat->listCard.begin(), seat->listCard.end());
    return cards;
}

void BinhGameView::removeUnheld(const CardList& before) {
    // A seat the snapshot no longer lists is gone with its record; its cards
    // would stay on the table for good.
    const CardList held = cardsOnTable();
    for (const auto& card : before)
        if (card && std::none_of(held.begin(), held.end(), [&](const auto& c) { return c.get() == card.get(); }))
            card->removeFromParent();
}

void BinhGameView::restoreTable(const rapidjson::Value& d) {
    // The snapshot replaces a result still playing out; the hold that result
    // set ends with it.
    if (getActionByTag(kResultTag) != nullptr) {
        stopAllActionsByTag(kResultTag);
        DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
    }
    // It lays the seats out afresh: a result on show, played out or not,
    // leaves with its totals and marks at the old places (the snapshot's own
    // result is shown again below).
    hideResult();
    // The snapshot lays out the round itself: a deal still under way does
    // not open the panel or restart the countdown after it. A running round
    // arranges from here on (a reconnect's "ufsc" echo reopens the panel);
    // a finished one takes no more echoes.
    stopDeal();
    roundSteps.nextRound();
    if (JsonUtil::getObject(d, "result") == nullptr) arrangeRound = roundSteps.round();
    // A round that is already over ends the arranging still on screen: no
    // countdown submits for it, no panel takes touches.
    if (JsonUtil::getObject(d, "result") != nullptr) {
        stopCountDown();
        if (isSorting) hideSortLayer();
        if (btnXepLai) btnXepLai->setVisible(false);
    }
    const rapidjson::Value* seats = JsonUtil::getArray(d, "ArrP");
    for (size_t i = 0; i < JsonUtil::size(seats); ++i) {
        const rapidjson::Value* e = JsonUtil::at(seats, i);
        Player* seat = getPlayer(JsonUtil::getString(e, "N"));
        if (seat == nullptr) continue;
        seat->isArranged = !JsonUtil::getBool(e, "A");
        seat->clearAllCard();
        const rapidjson::Value* codes = JsonUtil::getArray(e, "Arr");
        const size_t n = JsonUtil::size(codes);
        if (n > static_cast<size_t>(kHand))
            engine::log("binh seat %s with %zu cards: the first 13 kept", seat->name.c_str(), n);
        for (size_t k = 0; k < n && k < static_cast<size_t>(kHand); ++k) {
            Card* card = Card::create(1.0f);
            seat->listCard.emplace_back(card);
            card->decodeCard(JsonUtil::asInt(JsonUtil::at(codes, k)));
        }
    }
    readInts(d, "bonusScore", bonusScore);
    readInts(d, "instantWin", instantWin);
    const rapidjson::Value* result = JsonUtil::getObject(d, "result");
    if (result == nullptr) {
        hasResult = false;
        return;
    }
    hasResult = true;
    rapidjson::Document entries;
    if (!JsonUtil::isString(result, "data") || !JsonUtil::parse(JsonUtil::getString(result, "data"), entries) ||
        !entries.IsArray()) {
        engine::log("binh snapshot result without a result list: nothing restored");
        entries.SetArray();
    }
    for (size_t i = 0; i < JsonUtil::size(entries); ++i) {
        const rapidjson::Value* g = JsonUtil::at(entries, i);
        Player* seat = getPlayer(JsonUtil::getString(g, "N"));
        if (seat == nullptr) continue;
        readResultEntry(seat, g);
        seat->binhRound.total = 0;
        // The money change shown afterwards lands on "AG"; without it, it
        // runs from the seat's money, as a settlement without "AG" does.
        if (seat->binhRound.hasFinalMoney)
            seat->money = money::subSaturated(seat->binhRound.finalMoney, seat->binhRound.moneyChange);
    }
    const bool watching = gameState == 2;
    for (Player* p : players) {
        if (watching && p == myPlayer) continue;
        BinhRound& r = p->binhRound;
        for (int k = 0; k < 3; ++k)
            r.total = BinhTableRules::addPoints(r.total, static_cast<int64_t>(r.rowPoints[k]) + r.rowBonus[k]);
        initSpritePlayer(p);
        for (Player* q : players) {
            if (q == p) continue;
            int amount = 0;
            for (const BinhWin& w : p->listBinhWin)
                if (getPlayer(w.name) == q) {
                    amount = w.score;
                    break;
                }
            r.total = BinhTableRules::addPoints(r.total, amount);
            q->binhRound.total = BinhTableRules::addPoints(q->binhRound.total, -static_cast<int64_t>(amount));
        }
        setPointTotal(p, slotOf(p));
    }
    for (Player* p : players) {
        if (watching && p == myPlayer) continue;
        setPointTotal(p, slotOf(p));
    }
    initPlayerCard();
    showExchangeMoney();
    auto* toast = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::CallFunc::create([] {
            GameUIManager::getInstance()->showToast(ConfigLoader::getInstance()->CFS("txt_waiting_game"));
        })));
    toast->setTag(kWaitingToastTag);
    stopAllActionsByTag(kWaitingToastTag);
    runAction(toast);
}
