// The Boogyi round's beginning and end: the quick-bet chips, bets seen,
// buy-ins, the result sequence with its chips, money and jackpot payout,
// the sounds, the dealer's thanks and the back and change-table items.
#include <algorithm>
#include <cstdlib>

#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/boogyi/BoogyiPopups.h"
#include "games/boogyi/BoogyiView.h"
#include "games/boogyi/BoogyiViewParts.h"
#include "games/boogyi/rules/BoogyiRules.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/TrackingManager.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

using namespace boogyi;

namespace {

// The largest signed 32-bit value, so a flying chip is added at the highest z-order a node can ask
// for.
constexpr int kTopZ = 2147483647;

// Returns null when the skeleton cannot be made, so callers test the result before placing it. The
// caller names, positions and adds the node; it is not attached to a parent here.
engine::SkeletonAnimation* effect(const std::string& base) {
    engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
    if (anim == nullptr) return nullptr;
    anim->setAnimation(0, "animation", true);
    // The animation loops, so this sequence is what ends it: 0.01 s to full opacity, a 2 s hold
    // and a 0.05 s fade, about 2.06 s in all, after which the node removes itself.
    anim->runAction(engine::Sequence::create(engine::FadeTo::create(0.01f, 255), engine::DelayTime::create(2.f),
                                             engine::FadeTo::create(0.05f, 0), engine::RemoveSelf::create()));
    return anim;
}

}  // namespace

// ---- the bet phase ----

void BoogyiView::beforeStartGame() {
    // A result still playing is cut off and its table cleared before anything of the new round is
    // set up; done later, its clearing would wipe the new bet phase. Moving to the next round then
    // makes any leftover step of the old one fail its round check, and lets a new "finish" count
    // as new.
    stopResultSequence();
    roundSteps.nextRound();
    // A stake of 1000 gives 1000, 2000 and 5000. The products saturate, so a huge stake does not
    // wrap into a negative chip.
    listChipBase = {stake, money::mulSaturated(2, stake), money::mulSaturated(5, stake)};
    sortVectorPlayers();
    updateViewPostions();
    setInfoBanher(nameBanher);
    isSpecialHand = false;
    // Other methods read this value: while it is 1, onDoiBanClick refuses a table change,
    // onBackClick confirms a sign-up to leave with a toast, and finishGame may clear isFirstGame.
    gameState = 1;
    for (auto* chip : {&btnChip1, &btnChip2, &btnChip3})
        if (*chip != nullptr) (*chip)->setVisible(true);
    // The banker places no bet, so the panel opens just for a local seat that is not the banker.
    // With no banker named yet, isBanker is false and the panel opens.
    if (myPlayer != nullptr && !isBanker(myPlayer) && bgBet != nullptr) bgBet->setVisible(true);

    // The plan depends on what the last round left behind: isFirstGame and isWinLastGame come from
    // finishGame and showTien. It must be computed before the next lines change lastBet.
    const BoogyiRules::ChipPlan plan = BoogyiRules::chipPlan(isFirstGame, isWinLastGame, stake, lastBet, maxBet);
    chipValue1 = plan.value[0];
    chipValue2 = plan.value[1];
    chipValue3 = plan.value[2];
    if (isFirstGame) lastBet = chipValue1;
    // Arrays of pointers to the numbered members let one loop fill them. All four arrays must keep
    // the same order, since index i stands for the same chip in each and in the plan.
    engine::TreePtr<engine::ui::Button>* chips[3] = {&btnChip1, &btnChip2, &btnChip3};
    engine::TreePtr<engine::Label>* labels[3] = {&lbChip1, &lbChip2, &lbChip3};
    int64_t* allInAmount[3] = {&chipAllIn1, &chipAllIn2, &chipAllIn3};
    bool* allIn[3] = {&chipIsAllIn1, &chipIsAllIn2, &chipIsAllIn3};
    for (size_t i = 0; i < 3; ++i) {
        *allIn[i] = plan.allIn[i];
        *allInAmount[i] = plan.amount[i];
        // The plan has the last word on visibility. A hidden chip still gets its amount and all-in
        // flag, but its label keeps the old text.
        if (*chips[i] != nullptr) (*chips[i])->setVisible(plan.shown[i]);
        if (*labels[i] != nullptr && plan.shown[i])
            (*labels[i])->setString(plan.allIn[i] ? text("show_lb_allin")
                                                  : StringUtil::formatMoneyNumber(static_cast<double>(plan.amount[i])));
    }
}

// Handles a bet by the local seat or another one. An unknown name or an amount of zero or less is
// dropped before any money, box or sound changes.
void BoogyiView::datCuoc(const std::string& name, int64_t amount) {
    Player* seat = getPlayer(name);
    if (seat == nullptr || amount <= 0) {
        engine::log("boogyi make_bet ignored: %s, %lld", seat == nullptr ? "no such seat" : "no amount",
                    static_cast<long long>(amount));
        return;
    }
    const int slot = slotOf(seat);
    // The bet leaves the seat's money at once: 10000 with a bet of 2000 becomes 8000. This is
    // provisional, because showTien later replaces it with the chipStack from the "finish"
    // message.
    seat->updateMoney(money::subSaturated(seat->money, amount), false);
    if (PlayerView* view = seat->playerView) {
        view->effectChangeMoney(-amount);
        view->setMoney(seat->money);
    }
    // slotOf may give -1, which must not index the per-slot list. Such a seat still pays its bet;
    // it just has no box to show it in.
    if (slot >= 0 && listBoxBet[static_cast<size_t>(slot)] != nullptr)
        listBoxBet[static_cast<size_t>(slot)]->setValue(amount);
    playSound("CUOC");
    seat->endTurn();
    if (seat == myPlayer) myBet = amount;
    lastBet = myBet;
}

void BoogyiView::bringMoreChip(const std::string& name, int64_t chip, int64_t ag) {
    Player* seat = getPlayer(name);
    if (seat == nullptr) return;
    // The amount is the new total, not an addition: 3000 replaced by 8000 ends at 8000, not 11000.
    seat->money = chip;
    seat->updateMoney(chip, false);
    // Whatever the list held before, it ends up with exactly one entry.
    seat->listLong.assign(1, ag);
}

// ---- the result ----

void BoogyiView::finishGame(const rapidjson::Value& arr) {
    // A deal still running opens no overlay over the result.
    RoundSteps::cancel(this, kSortOpenTag);
    // The deal goes on under the result; the result's steps end with its
    // round (the next "start_bet" or snapshot).
    resultRound = roundSteps.round();
    // The first-game state ends only when a bet phase was seen and the local seat was not the
    // banker. A local banker has made no bet to build on, so the next chip plan is still a
    // first-game one.
    if (gameState == 1 && myPlayer != nullptr && myPlayer->name != nameBanher) isFirstGame = false;
    // Assumed won until showTien finds a negative amount for the local seat. A zero result, or a
    // message without the local seat, therefore leaves it true.
    isWinLastGame = true;
    timeCountDown = 0;
    hideSortLayer();
    if (btnReSort != nullptr) btnReSort->setVisible(false);
    // These four lists are parallel: they are cleared together and each accepted entry pushes once
    // to each. The later steps rely on index e meaning the same seat in all of them.
    listPlayerFinish.clear();
    listChipStackFinish.clear();
    listMoneyFinish.clear();
    listMultipleFinish.clear();
    bool anyLoser = false, anyWinner = false;
    for (size_t i = 0; i < JsonUtil::size(&arr); ++i) {
        const rapidjson::Value* entry = JsonUtil::at(&arr, i);
        Player* seat = getPlayer(JsonUtil::getString(entry, "N"));
        if (seat == nullptr) continue;
        // A seat listed twice keeps its first entry. A second one would fly its chips and play its
        // money effect twice, and would overwrite the hand already read.
        if (std::any_of(listPlayerFinish.begin(), listPlayerFinish.end(),
                        [seat](const engine::RefPtr<Player>& p) { return p.get() == seat; }))
            continue;
        const int64_t m = JsonUtil::getInt64(entry, "M");
        // The flags say whether there are chips to move between the banker and the other seats, so
        // the banker's own amount is left out. They must be complete before the timeline is
        // computed from them.
        if (!isBanker(seat)) (m > 0 ? anyWinner : anyLoser) = true;
        seat->listCard1.clear();
        seat->listCard2.clear();
        seat->listCode.clear();
        listPlayerFinish.emplace_back(seat);
        listChipStackFinish.push_back(JsonUtil::getInt64(entry, "chipStack"));
        listMoneyFinish.push_back(m);
        listMultipleFinish.push_back(JsonUtil::getInt(entry, "X"));
        // The order matters: listCode receives the three-card group first and the pair after it,
        // and showBaiDiem gives those codes to the table cards by position.
        for (const char* key : {"arr3Card", "arr2Card"}) {
            const rapidjson::Value* codes = JsonUtil::getArray(entry, key);
            // The fourth character tells the groups apart: "arr3Card" has '3' there and "arr2Card"
            // has '2'.
            const bool three = key[3] == '3';
            // At most three and two codes: the groups of a five-card hand.
            const size_t count = std::min<size_t>(JsonUtil::size(codes), three ? 3 : 2);
            for (size_t j = 0; j < count; ++j) {
                const int code = JsonUtil::asInt(JsonUtil::at(codes, j));
                // The code is stored before the card is made, so a card that cannot be created
                // does not shift the codes that follow it.
                seat->listCode.push_back(code);
                Card* card = makeCard(Card::kDefaultScale);
                if (card == nullptr) continue;
                card->decodeCard(code);
                card->setTextureWithCode(code);
                (three ? seat->listCard1 : seat->listCard2).emplace_back(card);
            }
        }
        seat->level = JsonUtil::getInt(entry, "level");
    }

    const BoogyiRules::Timeline t = BoogyiRules::timeline(anyLoser, anyWinner);
    // Held messages wait for the whole sequence; its last step releases them.
    GamePlayManager* session = GamePlayManager::getInstance();
    // Makes sure there is a front entry to hold on to. The hold is only ever lengthened: if the
    // sequence ends at 8 s, a delay of 5 becomes 9, while a delay of 12 stays 12. The extra second
    // keeps the hold from expiring before the last step runs.
    if (session->listDelayEvt.empty()) session->listDelayEvt.emplace_back(0.f);
    session->listDelayEvt.front().timeDelay = std::max(session->listDelayEvt.front().timeDelay, t.end + 1.f);

    // Each step acts only while the result's round is the current one.
    const auto step = [this, round = roundSteps.round()](float gap,
                                                 std::function<void()> run) -> std::vector<engine::FiniteTimeAction*> {
        return {engine::DelayTime::create(std::max(gap, 0.f)),
                engine::CallFunc::create([this, round, run = std::move(run)] {
                    if (roundSteps.isCurrent(round)) run();
                })};
    };
    std::vector<engine::FiniteTimeAction*> actions;
    float at = 0.f;
    // Turns times counted from the start into gaps between steps: steps at 1.0 and 2.5 wait 1.0
    // and then 1.5. Times should not decrease, since a negative gap is clamped to zero and the
    // steps after it would run late.
    const auto add = [&](float when, std::function<void()> run) {
        for (engine::FiniteTimeAction* a : step(when - at, std::move(run))) actions.push_back(a);
        at = when;
    };
    add(t.reveal, [this] { showBaiDiem(); });
    add(t.toBanker, [this] { showthutienthua(); });
    add(t.toWinners, [this] { showtratienthang(); });
    // Money must come before the jackpot. showTien overwrites each balance with the server's
    // chipStack, and showTienJackPot adds to that balance; in the other order the added jackpot
    // would be overwritten.
    add(t.money, [this] { showTien(); });
    add(t.jackpot, [this] { showTienJackPot(); });
    add(t.clear, [this] { clearAllCard(); });
    add(t.end, [this] { handleFinishGame(0.f); });
    // Any earlier result sequence goes first, so two never run side by side. The tag set below is
    // also how stopResultSequence finds out that a result is playing.
    stopAllActionsByTag(kFinishTag);
    engine::Action* sequence = engine::Sequence::create(actions);
    sequence->setTag(kFinishTag);
    runAction(sequence);
}

void BoogyiView::stopResultSequence() {
    // Only a reconnect that emptied the hold lets the next round or a fresh
    // snapshot in while a result plays; its late steps would clear the new
    // table and set it waiting.
    if (getActionByTag(kFinishTag) == nullptr) return;
    engine::log("boogyi: result cut short by the next round");
    // The steps are stopped before the table is cleared, so none of them can run on the emptied
    // table.
    stopAllActionsByTag(kFinishTag);
    clearAllCard();
    // The cancelled sequence will not reach its last step, which normally releases the held
    // messages, so they are released here instead.
    DelayEvtQueue::release(GamePlayManager::getInstance()->listDelayEvt);
}

// Shows the hands by the server's grouping. Card faces change for any listed seat that still has
// table cards; the ribbon and the badge also need a valid slot. Seats are held by
// listPlayerFinish, so one that left meanwhile can still be read.
void BoogyiView::showBaiDiem() {
    for (size_t e = 0; e < listPlayerFinish.size(); ++e) {
        Player* seat = listPlayerFinish[e].get();
        engine::log("1===");
        const int slot = slotOf(seat);
        engine::log("index = %d", slot);
        // The table cards take the server's grouping: three first, then two.
        const size_t shown = std::min(seat->listCard.size(), seat->listCode.size());
        for (size_t j = 0; j < shown; ++j) {
            Card* card = seat->listCard[j].get();
            if (card == nullptr) continue;
            card->setTextureWithCode(seat->listCode[j]);
            // The scale is worked out from baseScale, not from the current scale, so repeating it
            // does not shrink the card further. With a base of 1 the local cards end at 0.9 and
            // the others at 0.7.
            const float scale = card->baseScale * (seat == myPlayer ? 0.9f : 0.7f);
            card->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, scale)));
        }
        engine::log("2===");
        if (slot < 0) continue;
        // Two indexes are in use from here: e is the seat's place in the finish lists, k its slot
        // in the per-seat widget lists. They need not be equal.
        const size_t k = static_cast<size_t>(slot);
        if (engine::Scale9Sprite* ribbon = listBgResult[k]) {
            ribbon->removeAllChildren();
            // The kind of the server's groups (the table cards show the same
            // codes when the seat was dealt; a seat restored late has none).
            Player::CardList hand = seat->listCard1;
            hand.insert(hand.end(), seat->listCard2.begin(), seat->listCard2.end());
            // ResultCard takes the whole hand, then the pair, then the three, so listCard2 is
            // passed before listCard1. An empty kind leaves the ribbon as it was.
            const std::string kind = ResultCard(hand, seat->listCard2, seat->listCard1);
            if (!kind.empty()) {
                engine::Label* label = bmLabel(kind == "FALSE" ? kNegativeFont : kPositiveFont, kind);
                const engine::Size rs = ribbon->getContentSize();
                // The height works out to 0.3 of the ribbon: 15 for a ribbon 50 high.
                label->setPosition(engine::Vec2(rs.width / 2.f, rs.height / 2.f - 0.2f * rs.height));
                label->setScale(0.5f);
                ribbon->addChild(label);
                // One member serves all seats, so after the loop it refers to the last label made.
                lbResult = label;
                ribbon->setVisible(true);
            }
        }
        engine::log("3===");
        const int multiple = listMultipleFinish[e];
        // A multiple of 1 or less changes nothing and gets no badge; 3 shows "X3".
        if (multiple > 1 && listBgMultiple[k] != nullptr) {
            engine::Scale9Sprite* badge = listBgMultiple[k];
            badge->removeAllChildren();
            badge->setVisible(true);
            engine::Label* x = ttfLabel("X" + std::to_string(multiple), 30);
            x->setTextColor(engine::Color4B(125, 0, 0, 255));
            const engine::Size bs = badge->getContentSize();
            x->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f - 5.f));
            badge->addChild(x);
        }
    }
}

namespace {

// Three chips from `from` to `to` (and on to `then` when given), removed on arrival.
void flyChips(engine::Node* layer, engine::Vec2 from, engine::Vec2 to, float travel, const std::function<int()>& random,
              const engine::Vec2* via = nullptr) {
    // Later chips start later but move faster. With a travel of 1.4 they wait 0.1, 0.15 and 0.2 s
    // and fly 1.4, 1.25 and 1.1 s, so the last to leave arrives first. Travel must stay above 0.3
    // for the third chip to have a positive flight time.
    for (int j = 0; j < 3; ++j) {
        engine::Sprite* chip = engine::Sprite::create("img/game/vevi2/icChipBet.png");
        if (chip == nullptr) continue;
        // A supplied random source replaces std::rand. It may return a negative number, whose
        // remainder is negative too, so the offset below takes the absolute value and stays within
        // 0 to 19.
        const int r = (random ? random() : std::rand()) % 20;
        const float fj = static_cast<float>(j);
        chip->setPosition(from - engine::Vec2(static_cast<float>(std::abs(r)), 10.f * fj));
        layer->addChild(chip, kTopZ);
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(0.1f + 0.05f * fj)};
        // With a stop on the way, travel is not used. The first chip takes 0.1 + 0.9 + 0.4 + 0.5 =
        // 1.9 s in all and the third 0.2 + 0.6 + 0.5 + 0.2 = 1.5 s.
        if (via != nullptr) {
            steps.push_back(engine::MoveTo::create(0.9f - 0.15f * fj, *via));
            steps.push_back(engine::DelayTime::create(0.4f + 0.05f * fj));
            steps.push_back(engine::MoveTo::create(0.5f - 0.15f * fj, to));
        } else {
            steps.push_back(engine::MoveTo::create(travel - 0.15f * fj, to));
        }
        steps.push_back(engine::RemoveSelf::create());
        chip->runAction(engine::Sequence::create(steps));
    }
}

}  // namespace

void BoogyiView::showthutienthua() {
    // Looked up when the step runs, not when the message arrived, because the banker may leave in
    // between.
    Player* banker = getPlayer(nameBanher);
    // A banker who has left takes no chips.
    if (banker == nullptr || banker->playerView == nullptr) return;
    const engine::Vec2 to = banker->playerView->getPosition();
    for (size_t e = 0; e < listPlayerFinish.size(); ++e) {
        Player* seat = listPlayerFinish[e].get();
        // Only a seat that lost sends chips; a zero amount sends none.
        if (isBanker(seat) || listMoneyFinish[e] >= 0 || seat->playerView == nullptr) continue;
        flyChips(this, seat->playerView->getPosition(), to, 1.4f, randomSource);
    }
}

void BoogyiView::showtratienthang() {
    Player* banker = getPlayer(nameBanher);
    if (banker != nullptr && banker->playerView != nullptr) {
        const engine::Vec2 from = banker->playerView->getPosition();
        for (size_t e = 0; e < listPlayerFinish.size(); ++e) {
            Player* seat = listPlayerFinish[e].get();
            if (isBanker(seat) || listMoneyFinish[e] <= 0 || seat->playerView == nullptr) continue;
            const int slot = slotOf(seat);
            // The chips pause at the seat's bet box before going on to the player. Without a slot
            // or a box the stop is the player's own position, so the second leg covers no
            // distance.
            const engine::Vec2 box = slot >= 0 && listBoxBet[static_cast<size_t>(slot)] != nullptr
                                         ? listBoxBet[static_cast<size_t>(slot)]->getPosition()
                                         : seat->playerView->getPosition();
            flyChips(this, from, seat->playerView->getPosition(), 0.f, randomSource, &box);
        }
    }
    // Kept outside the banker check, so jackpot chips fly even when the banker has left. The name
    // is not cleared here, because showTienJackPot still needs it to pay.
    Player* winner = jackpotWinnerName.empty() ? nullptr : getPlayer(jackpotWinnerName);
    if (winner != nullptr && winner->playerView != nullptr && btnJackpot != nullptr)
        flyChips(this, btnJackpot->getPosition(), winner->playerView->getPosition(), 1.0f, randomSource);
}

void BoogyiView::showTien() {
    for (size_t e = 0; e < listPlayerFinish.size(); ++e) {
        Player* seat = listPlayerFinish[e].get();
        const int64_t m = listMoneyFinish[e];
        // chipStack is the final balance and replaces the provisional one from datCuoc: 8000 left
        // after a bet becomes 12000 if the message says so. The amount m is only displayed and is
        // not added again.
        seat->updateMoney(listChipStackFinish[e], false);
        if (PlayerView* view = seat->playerView) view->effectChangeMoney(m);
        seat->updateLevel();
        const engine::Vec2 at = getPosDynamic(getViewPos(), getIndexOf(seat));
        const bool local = seat == myPlayer;
        // A seat that left during the result has no place to play it on.
        const bool placed = slotOf(seat) >= 0;
        // Zero takes the other branch, so a seat that comes out even gets the win text and
        // animations.
        if (m < 0) {
            if (local) {
                isWinLastGame = false;
                if (chatHistory != nullptr)
                    chatHistory->addChatWithCards(fmt("vevi2_you_lost", {static_cast<long long>(m)}), seat->listCode,
                                                  false);
            }
        } else {
            if (local && chatHistory != nullptr)
                chatHistory->addChatWithCards(fmt("vevi2_you_win", {static_cast<long long>(m)}), seat->listCode,
                                              false);
            if (engine::SkeletonAnimation* round = placed ? effect("animation/win/round") : nullptr) {
                round->setPosition(at);
                // A z-order of -1 puts this effect behind the table's ordinary children, while the
                // main animation below goes in at 300, above them.
                addChild(round, -1);
            }
        }
        if (!placed) continue;
        if (engine::SkeletonAnimation* anim = effect(m < 0 ? "animation/lose/lose" : "animation/win/win")) {
            anim->setName(m < 0 ? "boogyi.lose" : "boogyi.win");
            anim->setPosition(at - engine::Vec2(0.f, 20.f));
            addChild(anim, 300);
        }
    }
}

void BoogyiView::showTienJackPot() {
    Player* winner = jackpotWinnerName.empty() ? nullptr : getPlayer(jackpotWinnerName);
    // Paid only with the winner seated; otherwise kept for a later finish.
    if (winner == nullptr) return;
    winner->updateMoney(money::addSaturated(winner->money, jackpotWinAmount), false);
    if (PlayerView* view = winner->playerView) view->effectChangeMoney(jackpotWinAmount);
    // Clearing the winner and the amount keeps the next finish from paying the same jackpot again
    // or flying its chips.
    jackpotWinnerName.clear();
    jackpotWinAmount = 0;
}

void BoogyiView::playSound(const std::string& name) {
    static const std::pair<const char*, const char*> sounds[] = {
        {"VAO", "sounds/knock.mp3"}, {"RA", "sounds/remove.mp3"}, {"CHIA", "sounds/chiabai.mp3"},
        {"CUOC", "sounds/bet.mp3"},  {"THANG", "sounds/win.mp3"}, {"THUA", "sounds/lose.mp3"},
        {"TIP", "sounds/tip.mp3"},   {"ALL_IN", "sounds/allin.mp3"}};
    // A name that is not in the table plays nothing.
    for (const auto& [key, file] : sounds)
        if (name == key) {
            SoundManager::playSFX(file);
            return;
        }
}

void BoogyiView::tipTip(const std::string&) {
    playSound("TIP");
    if (animDealer == nullptr) return;
    animDealer->setAnimation(0, "tip", true);
    // The tip animation loops for 1.2 s and is then started once more without looping, so it comes
    // to an end by itself.
    animDealer->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f), engine::CallFunc::create([this] {
        if (animDealer != nullptr) animDealer->setAnimation(0, "tip", false);
    })));
}

// ---- leaving ----

void BoogyiView::onBackClick(engine::Ref*) {
    TrackingManager::SendTracking(ClickBack_, "");
    SoundManager::playSFX(kClick);
    // Each press flips the request, so a second press withdraws it. The same message, with no
    // argument, is sent in both cases.
    isRegisterLeave = !isRegisterLeave;
    if (autoExitIcon != nullptr) autoExitIcon->setVisible(isRegisterLeave);
    hideGroupMenu();
    SocketSend::sendBackGame();
    engine::log("on check back");
    if (!isRegisterLeave)
        GameUIManager::getInstance()->showToast(text("minidice_unsign_leave_table"));
    else if (gameState == 1)
        GameUIManager::getInstance()->showToast(text("minidice_sign_leave_table"));
}

void BoogyiView::onDoiBanClick(engine::Ref*) {
    engine::log("on click change table1 on game boogyi");
    if (GameUIManager::getInstance()->gameView == nullptr) {
        engine::log("not exist gameview on vevi2");
        return;
    }
    GamePlayManager* session = GamePlayManager::getInstance();
    // The second condition matters because onBackClick toggles: called with a leave already
    // registered, it would cancel that leave instead of starting the change.
    if (gameState == 1 || isRegisterLeave) {
        engine::log("on click change table3 on game boogyi");
        SoundManager::playSFX(kClick);
        hideGroupMenu();
        GameUIManager::getInstance()->showToast(text("txt_intable"));
        session->isChangeTable = false;
        return;
    }
    engine::log("on click change table2 on game boogyi");
    // Set before onBackClick sends the leave request, so the flag is already in place when the
    // leave is handled. isRegisterLeave is false at this point, so the toggle turns it on.
    session->isChangeTable = true;
    onBackClick(nullptr);
    engine::log("on click change table22 on game boogyi");
}

// ---- popups ----

void BoogyiView::showRule() { BoogyiRulePage::showRule(this, spriteRule); }
void BoogyiView::onjackPotClick(engine::Ref*) { BoogyiJackpotPopup::onjackPotClick(this, bgJackpot); }
void BoogyiView::onhistoryClick(engine::Ref*) { BoogyiHistoryPopup::onhistoryClick(this, bgHistory, scrollHistory); }
