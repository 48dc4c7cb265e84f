// The Bohn finish: revealed hands, pairwise payments, the pot, every seat's
// result and money, then the reset; and money sent outside a round.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "games/bohn/BohnGameView.h"
#include "games/bohn/rules/BohnRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/Player.h"
#include "table/rules/MoneyMath.h"

namespace {

// Tag of the amount label inside a seat's money box. showMoneyRun finds the label by it, so it
// must equal the tag the label was added with; otherwise the lookup gives null and the amount is
// not drawn.
constexpr int kTagLabel = 10;

// The "data" text of a finish as an array; false when it is not one.
bool seatEntries(const std::string& data, rapidjson::Document& out) {
    return JsonUtil::parse(data, out) && out.IsArray();
}

}  // namespace

// Puts the whole result on a timeline and returns at once. Each distinct bet winner takes 1.5 s,
// so with n = 2 the scores come at 1 s, the bet winners at 1.5 s and 3 s, the pot at 5 s, the
// money at 7 s and the end at 8.3 s. Without bets the pot comes at 2 s.
void BohnGameView::handeOnFinish(const std::string& data, const std::string& winnerName, int64_t potWin,
                                 const rapidjson::Value& betResolve) {
    auto& queue = GamePlayManager::getInstance()->listDelayEvt;
    if (getActionByTag(kTagFinishSequence) != nullptr) {
        // The same result again while it plays: shown once.
        engine::log("bohn finish dropped: a result is already playing");
        // The queue is released on this early way out too, just as on the normal path below.
        DelayEvtQueue::release(queue);
        return;
    }
    hideAllButton();
    isShowingResult = true;
    getDataBetResult(betResolve);
    const int n = tinhNumberWinBet(betResolve);
    DelayEvtQueue::release(queue);
    // A watcher keeps state 2; getDataMoneyFinish and the later steps test for it to leave his own
    // seat and balance alone.
    if (gameState == 1) gameState = 0;
    getDataMoneyFinish(data);
    // Kept in members because the pot step reads them seconds after the arguments are gone.
    finishWinner = winnerName;
    finishPotWin = potWin;
    // The result is a round of its own: steps of the betting still pending drop.
    roundSteps.nextRound();
    const float pot = 2.f + static_cast<float>(n) * 1.5f;
    // data is captured by value, since the caller's string need not live until the step runs.
    roundSteps.later(this, 1.f, kTagFinishScores, [this, data]() { showScoreFinish(data); });
    roundSteps.later(this, 1.5f, kTagFinishBets, [this]() { showBetPrivate(); });
    roundSteps.later(this, pot, kTagFinishPot, [this]() {
        showWinPot(finishWinner, finishPotWin);
        setPot(0);
    });
    // The pot chips fly for 0.5 s and their labels last 1 s more, so they are hidden by pot + 1.5
    // s, before the WIN and LOSE labels start. Those end at pot + 3 s, ahead of the reset at pot +
    // 3.3 s.
    roundSteps.later(this, pot + 2.f, kTagFinishMoney, [this]() { moneyStep(); });
    roundSteps.later(this, pot + 3.3f, kTagFinishSequence, [this]() { endStep(); });
}

// Cancels by tag whatever part of a finish is still pending. Dropping kTagFinishSequence also
// makes handeOnFinish accept a new result, because it takes that pending action as the sign that
// one is playing.
void BohnGameView::stopRoundSteps() {
    for (int tag : {kTagFinishScores, kTagFinishBets, kTagFinishPot, kTagFinishMoney, kTagPotLabels})
        RoundSteps::cancel(this, tag);
    // Covers both tags of each possible winner, offsets 0 to 15. A change to the tag scheme in
    // showBetPrivate has to be repeated here.
    for (int k = 0; k < 2 * kMaxBetWinners; ++k) RoundSteps::cancel(this, kTagBetSteps + k);
    RoundSteps::cancel(this, kTagFinishSequence);
}

// Rebuilds listBetResult from the server's list, replacing the bets of the previous finish.
void BohnGameView::getDataBetResult(const rapidjson::Value& betResolve) {
    listBetResult.clear();
    for (size_t i = 0; i < JsonUtil::size(betResolve); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(betResolve, i);
        bienBetResult r;
        r.winner = JsonUtil::getString(entry, "winner");
        const std::string maker = JsonUtil::getString(entry, "makeBet");
        // The entry names no loser, so it is the side that did not win: with makeBet A, recvBet B
        // and winner B the loser is A.
        r.loser = maker == r.winner ? JsonUtil::getString(entry, "recvBet") : maker;
        r.amount = JsonUtil::getInt64(entry, "amount");
        r.agWin = JsonUtil::getInt64(entry, "agWin");
        // The amount is a multiplier, later multiplied by the stake, so an entry outside 1 and 2
        // is left out of the display.
        if (!bohn::validMultiplier(r.amount)) {
            engine::log("bohn bet result skipped: amount %lld is not 1 or 2", static_cast<long long>(r.amount));
            continue;
        }
        listBetResult.push_back(r);
    }
}

// Counts distinct names, because the bets of one winner share a single 1.5 s slot: three bets won
// by A and one by B give 2. It works on the raw list, so it does not depend on getDataBetResult
// having run.
int BohnGameView::tinhNumberWinBet(const rapidjson::Value& betResolve) const {
    std::set<std::string> winners;
    for (size_t i = 0; i < JsonUtil::size(betResolve); ++i)
        winners.insert(JsonUtil::getString(JsonUtil::at(betResolve, i), "winner"));
    return static_cast<int>(winners.size());
}

// Stores each seat's new total, change and level without drawing anything; moneyStep shows them
// later. Text that is not an array changes nothing, and names that are not seated are passed over.
void BohnGameView::getDataMoneyFinish(const std::string& data) {
    rapidjson::Document doc;
    if (!seatEntries(data, doc)) return;
    for (size_t i = 0; i < doc.Size(); ++i) {
        const rapidjson::Value& entry = doc[static_cast<rapidjson::SizeType>(i)];
        Player* seat = getPlayer(JsonUtil::getString(entry, "N"));
        if (seat == nullptr) continue;
        seat->moneyBohn = JsonUtil::getInt64(entry, "AG");
        seatRound[seat->name].moneyChange = JsonUtil::getInt64(entry, "M");
        // The account balance has to follow now: reset loads moneyBohn of the local player from
        // user->ag and would otherwise bring back the total from before the round.
        if (isLocal(seat) && gameState != 2) GamePlayManager::getInstance()->user->ag = seat->moneyBohn;
        seat->level = JsonUtil::getInt(entry, "level");
    }
}

// Turns up the other seats' closed hands: the cards slide together onto the second one, get their
// faces there and fan out. The local hand and Vevi hands are skipped because they already lie
// open, and a hand of fewer than two cards has no second card to gather on.
void BohnGameView::showScoreFinish(const std::string& data) {
    rapidjson::Document doc;
    if (!seatEntries(data, doc)) return;
    const float w = cardWidth();
    for (size_t e = 0; e < doc.Size(); ++e) {
        const rapidjson::Value& entry = doc[static_cast<rapidjson::SizeType>(e)];
        Player* seat = getPlayer(JsonUtil::getString(entry, "N"));
        if (seat == nullptr || isLocal(seat) || hasVeviMark(seat) || seat->listCard.size() < 2) continue;
        const rapidjson::Value* arr = JsonUtil::getArray(entry, "arrCard");
        // The shorter of the two lists wins, so neither a missing code nor a missing card is
        // indexed.
        const size_t count = std::min(JsonUtil::size(arr), seat->listCard.size());
        if (count == 0) continue;
        const int layout = count == 2 ? 2 : 3;
        Card* second = seat->listCard[1].get();
        for (size_t i = 0; i < seat->listCard.size(); ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            // A deal or draw movement still running would pull the card away from the reveal and
            // run its own landing callback.
            card->stopAllActions();
            if (i != 1 && second != nullptr)
                card->runAction(engine::Spawn::create(engine::MoveTo::create(0.15f, second->getPosition()),
                                                      engine::RotateTo::create(0.15f, 0.f)));
        }
        // The turning point is 0.368 of a card width right of the first card's place. In the
        // three-card fan that is exactly the middle card's place; in the two-card fan it lies
        // between the two cards.
        const engine::Vec2 reveal =
            seatPoint(seat) + engine::Vec2(w * 0.368f - (layout == 2 ? 28.f : 34.f), 0.f);
        const int slot = slotOf(seat);
        const std::string diem = JsonUtil::isNumber(entry, "diem") ? std::to_string(JsonUtil::getInt(entry, "diem")) : "0";
        for (size_t i = 0; i < count; ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            const int code = JsonUtil::asInt(JsonUtil::at(arr, i));
            const float fi = static_cast<float>(i);
            const engine::Vec2 place =
                layout == 2 ? seatPoint(seat) + engine::Vec2(-28.f + fi * w * 0.6f, 0.f)
                            : seatPoint(seat) + engine::Vec2(-34.f + fi * w * 0.368f, 0.f);
            // Two cards lean -10 and 10 degrees, three lean -10, 0 and 10.
            const float angle = layout == 2 ? fi * 20.f - 10.f : fi * 10.f - 10.f;
            const bool last = i + 1 == count;
            // The name is captured instead of the seat pointer, because the player may leave
            // before the cards arrive; the callback looks him up again.
            const std::string name = seat->name;
            auto turn = engine::CallFunc::create([card, reveal, code]() {
                card->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
                card->setScale(0.9f, false);
                card->setRotation(0.f);
                card->setPosition(reveal);
                card->setTextureWithCode(code);
            });
            // Only the last card sets the badge, so it appears once. By then the other cards have
            // passed their turn as well, which matters because checkXam looks at the whole hand.
            auto arrive = engine::CallFunc::create([this, card, place, last, name, slot, diem]() {
                card->setPosition(place);
                if (!last) return;
                Player* owner = getPlayer(name);
                if (owner == nullptr) return;
                std::vector<Card*> cards;
                for (const auto& c : owner->listCard) cards.push_back(c.get());
                showBadgeText(slot, checkXam(cards) ? ConfigLoader::getInstance()->CFS("binh_xam")
                                                    : diem + " " + ConfigLoader::getInstance()->CFS("diem"));
            });
            // The wait of 0.152 s just outlasts the 0.15 s gathering that runs beside this
            // sequence. The fan is complete after 0.322 s.
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.152f), turn, engine::DelayTime::create(0.02f),
                engine::Spawn::create(engine::RotateTo::create(0.15f, angle), engine::MoveTo::create(0.15f, place)),
                arrive));
        }
    }
}

// Plays the side bets winner by winner, 1.5 s apart, the same spacing handeOnFinish allows for
// when it places the pot. A winner whose agWin values add up to 0 gets no slot.
void BohnGameView::showBetPrivate() {
    float d = 0.f;
    int winners = 0;
    const std::vector<Player*> seats = players;
    for (Player* p : seats) {
        int64_t total = 0;
        for (const bienBetResult& r : listBetResult)
            if (r.winner == p->name) total = money::addSaturated(total, r.agWin);
        if (total == 0) continue;
        if (winners == kMaxBetWinners) {
            engine::log("bohn bet results of more than %d winners: the rest not shown", kMaxBetWinners);
            break;
        }
        // Every flight of one winner starts at once.
        std::vector<std::pair<std::string, int64_t>> flights;
        // A loser's label shows stake times multiplier, so a stake of 500 with amount 2 flies as
        // 1000. The winner is credited with the server's agWin sum instead.
        for (const bienBetResult& r : listBetResult)
            if (r.winner == p->name) flights.emplace_back(r.loser, money::mulSaturated(stake, r.amount));
        const std::string name = p->name;
        // Winner k uses tag offsets 2k and 2k + 1, so the eighth ends at 15, the last one
        // stopRoundSteps cancels. Names are captured because either side may leave in the
        // meantime; such a pair is skipped.
        roundSteps.later(this, d, kTagBetSteps + 2 * winners, [this, name, flights]() {
            for (const auto& [loser, chips] : flights) {
                Player* w = getPlayer(name);
                Player* l = getPlayer(loser);
                if (w == nullptr || l == nullptr) continue;
                flyLabelMoneyChange(betPoint(l), betPoint(w), chips);
                showMoneyRun(l, money::subSaturated(0, chips), 0);
            }
        });
        // The flight takes 0.55 s, so the winner's amount rises just after the labels have landed.
        roundSteps.later(this, d + 0.57f, kTagBetSteps + 2 * winners + 1, [this, name, total]() {
            if (Player* w = getPlayer(name)) showMoneyRun(w, total, 0);
        });
        ++winners;
        d += 1.5f;
    }
}

// Flies a small amount label between two points in 0.55 s. It is hidden on arrival but stays a
// child of nodeMoneyChange until reset empties that layer.
void BohnGameView::flyLabelMoneyChange(engine::Vec2 from, engine::Vec2 to, int64_t amount) {
    if (nodeMoneyChange == nullptr) return;
    engine::Sprite* tag = engine::Sprite::create("img/game/bohn/bgLabelFly.png");
    if (tag == nullptr) return;
    tag->setPosition(from);
    tag->setName("bohn.flyTag");
    nodeMoneyChange->addChild(tag, 10000);
    if (engine::Label* label = engine::Label::createWithTTF(bohn::rutgonMoney(amount), "fonts/Zawgyi_One.ttf", 30)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        const engine::Size s = tag->getContentSize();
        label->setPosition(engine::Vec2(s.width / 2.f, s.height / 2.f));
        tag->addChild(label);
    }
    tag->runAction(engine::Sequence::create(engine::MoveTo::create(0.55f, to), engine::Hide::create()));
}

void BohnGameView::showMoneyRun(Player* seat, int64_t delta, int) {
    if (seat == nullptr) return;
    int64_t& run = moneyRun[seat->name];
    // The amount is stored before the box is looked up, so the running total stays right even for
    // a seat without a slot or a box.
    run = money::addSaturated(run, delta);
    const int slot = slotOf(seat);
    if (slot < 0 || static_cast<size_t>(slot) >= listBoxMoneyBet.size() || listBoxMoneyBet[slot] == nullptr) return;
    auto* label = dynamic_cast<engine::Label*>(listBoxMoneyBet[static_cast<size_t>(slot)]->getChildByTag(kTagLabel));
    if (label == nullptr) return;
    // Stops an animation still running on the label and undoes its scale, so the new amount is
    // drawn at normal size.
    label->stopAllActions();
    label->setScale(1.f);
    label->setString(StringUtil::formatMoneyNumber(static_cast<double>(run)));
}

void BohnGameView::clearMoneyRun(Player* seat) {
    if (seat == nullptr) return;
    moneyRun[seat->name] = 0;
    // A delta of 0 changes nothing in the total and merely redraws the box.
    showMoneyRun(seat, 0, 0);
}

// Sends the chips to the winner, then shows what the pot meant for each seat. If the winner has
// left, the chips stay where they are until reset removes them.
void BohnGameView::showWinPot(const std::string& winnerName, int64_t potWin) {
    Player* winner = getPlayer(winnerName);
    if (winner == nullptr || nodeChipPot == nullptr) {
        engine::log("bohn pot skipped: %s is not seated", winnerName.c_str());
        return;
    }
    if (nodeChipPot->getChildren().empty()) return;
    const engine::Vec2 target = seatPoint(winner);
    for (engine::Node* chip : nodeChipPot->getChildren()) {
        chip->stopAllActions();
        chip->runAction(engine::MoveTo::create(0.5f, target));
    }
    // Every chip flies for the same time: the first to arrive is any of them.
    roundSteps.later(this, 0.5f, kTagPotLabels, [this, winnerName, potWin]() {
        for (Player* seat : players) {
            if (isLocal(seat) && gameState == 2) continue;
            // potWin does not include the winner's own stake, so the text adds it: stake 100 and
            // potWin 300 read "+400", while the others read "-100".
            if (seat->name == winnerName)
                showLabelMoneyChange(seatPoint(seat), potWin,
                                     "+" + bohn::rutgonMoney(money::addSaturated(stake, potWin)), "POT");
            else
                showLabelMoneyChange(seatPoint(seat), money::subSaturated(0, stake), "-" + bohn::rutgonMoney(stake),
                                     "");
        }
        if (nodeChipPot != nullptr) nodeChipPot->removeAllChildren();
    });
}

// Floats a caption and a text upwards by 70 units, the caption 60 above the text. The amount just
// selects the font by its sign, and 0 shows nothing; the text is drawn as passed.
void BohnGameView::showLabelMoneyChange(engine::Vec2 pos, int64_t amount, const std::string& text,
                                        const std::string& caption) {
    if (amount == 0 || nodeMoneyChange == nullptr) return;
    const std::string font = amount > 0 ? "fonts/positive/font.fnt" : "fonts/negative/font.fnt";
    auto make = [&](const std::string& s, engine::Vec2 start, engine::Vec2 end, const char* name) {
        engine::Label* label = engine::Label::createWithBMFont(font, s, engine::TextHAlignment::CENTER);
        if (label == nullptr) return;
        label->setScale(0.65f);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(start);
        label->setName(name);
        nodeMoneyChange->addChild(label);
        label->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, end),
                                                  engine::Hide::create()));
    };
    make(caption, pos + engine::Vec2(0.f, 20.f), pos + engine::Vec2(0.f, 90.f), "bohn.moneyCaption");
    make(text, pos - engine::Vec2(0.f, 40.f), pos + engine::Vec2(0.f, 30.f), "bohn.moneyText");
}

void BohnGameView::moneyStep() {
    for (Player* seat : players) {
        if (isLocal(seat) && gameState == 2) continue;
        // find is used so that a seat the finish did not mention gets no entry; its change counts
        // as 0 and it shows no label.
        const auto it = seatRound.find(seat->name);
        const int64_t change = it != seatRound.end() ? it->second.moneyChange : 0;
        if (change > 0)
            showLabelMoneyChange(seatPoint(seat), change, "+" + bohn::rutgonMoney(change), "WIN");
        else
            showLabelMoneyChange(seatPoint(seat), change, "-" + bohn::rutgonMoney(change), "LOSE");
        clearMoneyRun(seat);
        // The total comes from the server's finish, stored by getDataMoneyFinish, and is not
        // computed from the change.
        seat->updateMoney(seat->moneyBohn, false);
        seat->updateLevel();
    }
}

// Closes the result. reset comes last because it wipes the per-seat state and the layers the
// result was drawn on.
void BohnGameView::endStep() {
    isShowingResult = false;
    if (isLeaveAfterRound) SocketSend::sendBackGame();
    GamePlayManager* session = GamePlayManager::getInstance();
    if (session->countGamePlayed >= 2 && session->user->vip == 0) SocketSend::upVip();
    checkShowButtonReady();
    reset();
}

void BohnGameView::handleCongTienAm(const std::string& name, int64_t amount) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) {
        engine::log("bohn am ignored: %s is not seated", name.c_str());
        return;
    }
    seat->money = money::addSaturated(seat->money, amount);
    // Both fields are set because reset copies moneyBohn into money; a sum added to money alone
    // would vanish at the next reset.
    seat->moneyBohn = seat->money;
    seat->updatePlayerView();
}
