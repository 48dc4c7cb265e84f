// Table events of the Show table: snapshots, joins, watching and rejoining a
// running game, leaving, buying in, the back button, the panel's label fit
// and the rule popup.
#include <algorithm>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/TrackingManager.h"
#include "table/Card.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "table/RoundSteps.h"
#include "table/RulePanel.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

User* user() { return GamePlayManager::getInstance()->user; }

// A copy of a seat record with the table money "chipStack" in the place the
// shared seat handling reads ("AG").
void chipStackAsMoney(const rapidjson::Value& entry, rapidjson::Value& out, rapidjson::Document::AllocatorType& alloc) {
    out.CopyFrom(entry, alloc);
    if (!out.IsObject()) return;
    if (out.HasMember("AG")) out.RemoveMember("AG");
    if (JsonUtil::isNumber(entry, "chipStack") && entry["chipStack"].IsInt64())
        out.AddMember("AG", rapidjson::Value(entry["chipStack"].GetInt64()), alloc);
}

}  // namespace

void ShowView::fillSeatsFromChipStack(const rapidjson::Value& msg, rapidjson::Document& out) const {
    out.CopyFrom(msg, out.GetAllocator());
    if (!out.IsObject()) return;
    if (JsonUtil::isArray(msg, "ArrP")) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const rapidjson::Value& entry : msg["ArrP"].GetArray()) {
            rapidjson::Value copy;
            chipStackAsMoney(entry, copy, out.GetAllocator());
            list.PushBack(copy, out.GetAllocator());
        }
        out["ArrP"] = list;
    } else if (msg.IsObject() && msg.HasMember("N")) {
        rapidjson::Value copy;
        chipStackAsMoney(msg, copy, out.GetAllocator());
        static_cast<rapidjson::Value&>(out).Swap(copy);
    }
}

void ShowView::keepAccountMoney(const rapidjson::Value& msg) {
    auto keep = [this](const rapidjson::Value& entry) {
        if (!entry.IsObject() || !JsonUtil::isNumber(entry, "AG") || !entry["AG"].IsInt64()) return;
        if (Player* seat = getPlayer(JsonUtil::getString(entry, "N"))) accountMoney(seat) = entry["AG"].GetInt64();
    };
    if (const rapidjson::Value* list = JsonUtil::getArray(msg, "ArrP")) {
        for (const rapidjson::Value& entry : list->GetArray()) keep(entry);
    } else {
        keep(msg);
    }
}

void ShowView::handleStable(const rapidjson::Value& msg) {
    rapidjson::Document seats;
    fillSeatsFromChipStack(msg, seats);
    GameView::handleStable(seats);
    keepAccountMoney(msg);
}

void ShowView::handleJtable(const rapidjson::Value& msg) {
    rapidjson::Document seat;
    fillSeatsFromChipStack(msg, seat);
    GameView::handleJtable(seat);
    if (getPlayer(JsonUtil::getString(msg, "N")) == nullptr) return;
    keepAccountMoney(msg);
    SoundManager::playSFX("sounds/knock.mp3");
    if (chatHistory != nullptr) chatHistory->addAleftChat(fmt("txt_join_pok", {JsonUtil::getString(msg, "N")}));
}

void ShowView::dealRecordedCards(const rapidjson::Value& msg, bool rejoin) {
    // The snapshot is the whole game: the table drops what it still shows,
    // an earlier game's end and its pending reset included.
    if (RoundSteps::pending(this, kFinishTag)) resetAfterFinish({}, 0);
    // A new round: no step of what the table showed before acts on it, the
    // result of a "finish" still on its way included.
    roundSteps.nextRound();
    if (RoundSteps::pending(this, kFinishDelayTag)) {
        // That result is never shown: its hold of later messages goes too.
        RoundSteps::cancel(this, kFinishDelayTag);
        DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
    }
    RoundSteps::cancel(this, kFinishTag);
    stopAllActionsByTag(kFinishStepTag);
    // A turn on screen before the snapshot sends no raise of its own.
    RoundSteps::cancel(this, kTurnRaiseTag);
    clearAllCard();
    if (nodeCard != nullptr) nodeCard->removeAllChildren();
    isFinishShown = false;
    const rapidjson::Value* list = JsonUtil::getArray(msg, "ArrP");
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(list, i);
        if (entry == nullptr || !entry->IsObject()) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "N"));
        if (seat == nullptr) continue;
        gameBet(seat) = JsonUtil::getInt64(*entry, "totalChipBet");
        const rapidjson::Value* cards = JsonUtil::getArray(*entry, "Arr");
        std::vector<int> codes;
        for (size_t c = 0; c < JsonUtil::size(cards); ++c) {
            const rapidjson::Value* v = JsonUtil::at(cards, c);
            codes.push_back(v != nullptr && v->IsInt() ? v->GetInt() : 0);
        }
        layRecordedHand(seat, codes);
        if (JsonUtil::getString(*entry, "playerStatus") == "Fold") {
            setState(3, slotOf(seat));
            for (const auto& ref : seat->listCard)
                if (Card* card = ref.get())
                    if (card != nullptr) card->setDark(true);
            if (rejoin) {
                if (isLocal(seat) && nodeBet != nullptr) nodeBet->setVisibleAllButtonBet(false);
                seat->isFold = true;
            }
        }
    }
    potValue = JsonUtil::getInt64(msg, "pot");
    setPot(potValue);
}

void ShowView::layRecordedHand(Player* seat, const std::vector<int>& codes) {
    // As the deal leaves a hand, without its flights: a card in flight still
    // waits for its face, which the dealing rules read as a face-down card.
    if (seat == nullptr || nodeCard == nullptr || (isLocal(seat) && gameState != 1)) return;
    seat->clearAllCard();
    if (codes.size() > static_cast<size_t>(kMaxCards))
        engine::log("show hand of %s: %zu codes, the first %d are shown", seat->name.c_str(), codes.size(), kMaxCards);
    const size_t n = std::min(codes.size(), static_cast<size_t>(kMaxCards));
    for (size_t k = 0; k < n; ++k) {
        Card* card = Card::create(Card::kDefaultScale);
        if (card == nullptr) continue;
        float scale = 0.f;
        int z = 0;
        card->setPosition(cardPlace(seat, static_cast<int>(k), scale, z));
        card->setScale(scale);
        card->setTextureWithCode(codes[k]);
        card->setVisible(true);
        if (isLocal(seat) && k == 0) card->setName("show.myCard");
        nodeCard->addChild(card, z);
        seat->listCard.emplace_back(card);
    }
}

void ShowView::handleVtable(const rapidjson::Value& msg) {
    rapidjson::Document seats;
    fillSeatsFromChipStack(msg, seats);
    GameView::handleVtable(seats);
    keepAccountMoney(msg);
    gameState = 2;
    // The watched game is dealt: its chosen cards turn up.
    isDealStarted = true;
    if (myPlayer != nullptr) {
        // The chips the watcher would bring.
        const long long cap = money::mulSaturated(JsonUtil::getInt64(msg, "M"), 200);
        myPlayer->money = std::min<long long>(cap, user()->ag);
        myPlayer->isReady = false;
        myPlayer->updatePlayerView();
    }
    for (Player* seat : players)
        if (seat != myPlayer) seat->setReady(true);
    dealRecordedCards(msg, false);
}

void ShowView::handleRjtable(const rapidjson::Value& msg) {
    rapidjson::Document seats;
    fillSeatsFromChipStack(msg, seats);
    GameView::handleRjtable(seats);
    keepAccountMoney(msg);
    gameState = 1;
    isDealStarted = true;
    dealRecordedCards(msg, true);
    if (nodeBet != nullptr) nodeBet->updatePotValue(potValue);
    Player* me = getPlayer(user()->username);
    if (me == nullptr) {
        engine::log("show rjtable: the local player is not in the list");
        return;
    }
    myPlayer = me;
    if (me->isFold) return;
    if (!me->listCard.empty() && me->listCard[0].get() != nullptr) me->listCard[0].get()->setDark(true);
    if (nodeBet != nullptr) {
        nodeBet->setValue(stake, me->money);
        nodeBet->allInValue = me->money;
    }
}

void ShowView::handleLtable(const std::string& name, const std::string& message, int32_t errorCode) {
    engine::log("on leave override, name leave = %s", name.c_str());
    GameView::handleLtable(name, message, errorCode);
}

void ShowView::bringMoreChip(std::string name, long long chip, long long) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    seat->updateMoney(chip, false);
}

void ShowView::onBackClick(engine::Ref*) {
    TrackingManager::SendTracking(ClickBack_, "");
    SoundManager::playSFX("sounds/click.mp3");
    // The server decides when the player leaves: the base's own leave after
    // the round is not asked for as well.
    isSignLeave = !isSignLeave;
    hideGroupMenu();
    SocketSend::sendBackGame();
    if (autoExitIcon != nullptr) autoExitIcon->setVisible(isSignLeave);
    if (gameState == 1)
        GameUIManager::getInstance()->showToast(
            text(isSignLeave ? "minidice_sign_leave_table" : "minidice_unsign_leave_table"));
}

void ShowView::setScaleBetCallButton() {
    if (nodeBet == nullptr || nodeBet->btnBet == nullptr) return;
    const float width = nodeBet->btnBet->getContentSize().width;
    for (engine::Label* label : {nodeBet->lbBet.get(), nodeBet->lbCall.get()}) {
        if (label == nullptr) continue;
        label->setScale(1.0f);
        if (label->getString().size() > 10) {
            const float w = label->getContentSize().width;
            if (w > 0.f) label->setScale(width * 4.8f / 8.f / w);
        }
    }
}

void ShowView::showRule() {
    if (nodeRule == nullptr) {
        RulePanelStyle style;
        style.picture = "img/game/show/ruleshow.png";
        style.pictureNineSlice = true;
        style.titleSize = 40;
        style.outline = engine::Color4B(255, 165, 0, 255);
        nodeRule = RulePanel::build(this, style, [this] { RulePanel::close(nodeRule.get()); });
        if (nodeRule == nullptr) return;
    }
    RulePanel::open(nodeRule.get());
}
