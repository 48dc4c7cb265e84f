// The end of a Show game: the hands turned up with their types, the pot
// carried to the table centre in piles and flown to the winners, and the
// table cleared 15.5 s later.
#include <algorithm>
#include <memory>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "games/show/rules/ShowRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "platform/ZRPSocketIO.h"
#include "table/BoxBetMoney.h"
#include "table/Card.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "table/RoundSteps.h"
#include "table/rules/MoneyMath.h"

namespace {

constexpr const char* kChipImage = "img/game/vevi2/icChipBet.png";
constexpr const char* kChipSound = "sounds/vevi2/chips_winner.mp3";

// One amount from a winner's "listChipReturn". A winner with two amounts owns two piles, so the
// name is no unique key. It is a name and not a Player pointer because the flights run seconds
// after the results are read.
struct Pile {
    std::string name;
    long long amount = 0;
};

// Runs the step once after the delay. The action comes back unstarted, which lets finishGame tag
// it before running it.
engine::FiniteTimeAction* at(float seconds, std::function<void()> step) {
    return engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step)));
}

}  // namespace

// Money is booked at once and shown later. The first pass over the results adds the returns to
// seat->money and builds the piles, the second turns up the hands. What has to be seen later goes
// into "timed" as a delay and a step; these are started together near the end, so their delays
// count from the same moment.
void ShowView::finishGame(const rapidjson::Value& results) {
    // The returns are added to seat->money below, so a second run for the same game would pay them
    // twice. startGame and dealRecordedCards clear the flag.
    if (isFinishShown) {
        engine::log("show finish: this game's end is already shown, skipped");
        return;
    }
    isFinishShown = true;
    // While this is false, setIdFirstCard parks a chosen card that arrives before the next start
    // instead of writing it onto the finished hand.
    isDealStarted = false;
    isSwapStarted = false;
    // Retries of this game end with it.
    stopAllActionsByTag(kSwapRetryTag);
    stopAllActionsByTag(kFirstCardRetryTag);
    // The retries just stopped never reach their own decrement, so the count is zeroed by hand.
    // Left as it was, it would fill the kSlots places and make setIdFirstCard drop chosen cards of
    // later games.
    pendingFirstCards = 0;
    RoundSteps::cancel(this, kTurnRaiseTag);
    if (nodeBet != nullptr) nodeBet->setVisibleAllButtonBet(false);

    int64_t sum = 0;
    for (Player* seat : players) sum = money::addSaturated(sum, gameBet(seat));
    // The pot is raised to at least what the seats have bet: with potValue 900 and bets of 400,
    // 400 and 200 it becomes 1000. This comes before the sweep, because the chips sent by
    // collectChips show potValue when they land.
    potValue = std::max<int64_t>(potValue, sum);
    setPot(potValue);
    for (Player* seat : players) collectChips(seat);

    const std::string& me = GamePlayManager::getInstance()->user->username;
    // Piles keep the order of the results: returns of 300 and 200 for one player and 100 for the
    // next give three piles. Entries with no seat at the table or no list are passed over, and so
    // is an amount that is not an integer.
    std::vector<Pile> piles;
    for (size_t e = 0; e < JsonUtil::size(&results); ++e) {
        const rapidjson::Value* entry = JsonUtil::at(&results, e);
        if (entry == nullptr || !entry->IsObject()) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "userName"));
        const rapidjson::Value* amounts = JsonUtil::getArray(*entry, "listChipReturn");
        if (seat == nullptr || amounts == nullptr) continue;
        for (size_t i = 0; i < JsonUtil::size(amounts); ++i) {
            const rapidjson::Value* a = JsonUtil::at(amounts, i);
            if (a == nullptr || !a->IsInt64()) continue;
            piles.push_back({seat->name, a->GetInt64()});
            // The seat's money is final from here on, while its label keeps the old sum until a
            // later step calls updateMoney. Those steps pass winner->money and not the pile's
            // amount, which would otherwise count twice.
            seat->money = money::addSaturated(seat->money, a->GetInt64());
        }
    }
    // Tells which of the two rows of places is used, the index of its first place and how many
    // piles it holds. Chips and labels both use row.first plus the pile's number as their place.
    const ShowRules::PileRow row =
        ShowRules::pileRow(static_cast<int>(piles.size()), static_cast<int>(listPosChipReturnOdd.size()),
                           static_cast<int>(listPosChipReturnEven.size()));
    // Cutting the row drops the picture, not the money, which is booked already. The names are
    // enough to bring those labels up to date later.
    std::vector<std::string> unshown;
    if (static_cast<int>(piles.size()) > row.count) {
        engine::log("show finish: %zu piles, the row holds %d; the rest are not shown", piles.size(), row.count);
        for (size_t i = static_cast<size_t>(row.count); i < piles.size(); ++i) unshown.push_back(piles[i].name);
        piles.resize(static_cast<size_t>(row.count));
    }
    const engine::Vec2 potAt = potPanel != nullptr ? potPanel->getPosition() : engine::Vec2::ZERO;

    // The pot to the piles at 2.0 s.
    std::vector<std::pair<float, std::function<void()>>> timed;
    // The step holds copies of the piles and the row, since the locals of finishGame are long gone
    // at 2.0 s.
    timed.emplace_back(2.0f, [this, piles, row, potAt] {
        const std::vector<engine::Vec2>& pts = row.odd ? listPosChipReturnOdd : listPosChipReturnEven;
        for (size_t i = 0; i < piles.size(); ++i) {
            const size_t place = static_cast<size_t>(row.first) + i;
            if (place >= pts.size() || nodeChip == nullptr) continue;
            const long long amount = piles[i].amount;
            const bool odd = row.odd;
            for (int j = 0; j < 5; ++j) {
                engine::Sprite* chip = engine::Sprite::create(kChipImage);
                if (chip == nullptr) continue;
                // The tag lets the second flight find the chips of a pile: chip 4 of pile 2 is
                // 204. With five chips per pile and steps of 100, no two chips share a tag.
                chip->setTag(static_cast<int>(i) * 100 + j);
                chip->setPosition(potAt);
                nodeChip->addChild(chip);
                const float fj = static_cast<float>(j);
                // A later chip waits longer and flies faster, so all five arrive 0.8 s after the
                // step: chip 0 flies 0.8 s at once, chip 4 waits 0.6 s and flies 0.2 s.
                chip->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.15f * fj),
                    engine::EaseElasticIn::create(engine::MoveTo::create(0.8f - 0.15f * fj, pts[place]), 1.8f),
                    engine::CallFunc::create([this, place, amount, odd] {
                        auto& list = odd ? listLbChipReturnOdd : listLbChipReturnEven;
                        if (place < list.size() && list[place] != nullptr) {
                            list[place]->setString(StringUtil::formatMoneyNumber(static_cast<double>(amount)));
                            list[place]->setVisible(true);
                        }
                        setPot(0);
                        SoundManager::playSFX(kChipSound);
                    })));
            }
        }
    });
    // Each pile to its winner, 2 s apart from 4.5 s; the seat is looked up by
    // name when the pile lands (it may have left meanwhile).
    for (size_t k = 0; k < piles.size(); ++k) {
        const Pile pile = piles[k];
        const size_t place = static_cast<size_t>(row.first) + k;
        const bool odd = row.odd;
        Player* seatNow = getPlayer(pile.name);
        // The target is fixed now, while the winner is known to be seated, so the chips still have
        // a place to fly to if the seat empties before their turn.
        const engine::Vec2 target = seatNow != nullptr ? seatPoint(seatNow) : engine::Vec2::ZERO;
        // Pile 0 leaves at 4.5 s and pile 2 at 8.5 s. A flight takes 0.8 s, so one pile has landed
        // before the next one leaves.
        timed.emplace_back(4.5f + 2.f * static_cast<float>(k), [this, pile, k, place, odd, target] {
            // The winner's label catches up when the pile's last chip lands: a
            // pile without that chip pays the label at once.
            if (nodeChip == nullptr || nodeChip->getChildByTag(static_cast<int>(k) * 100 + 4) == nullptr) {
                if (Player* winner = getPlayer(pile.name)) winner->updateMoney(winner->money, false);
                return;
            }
            for (int j = 0; j < 5; ++j) {
                engine::Node* chip = nodeChip->getChildByTag(static_cast<int>(k) * 100 + j);
                if (chip == nullptr) continue;
                const float fj = static_cast<float>(j);
                // The five chips land together, so the effect, the label and the sound hang on one
                // of them. The chips then remove themselves.
                const bool last = j == 4;
                chip->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.15f * fj),
                    engine::EaseElasticIn::create(engine::MoveTo::create(0.8f - 0.15f * fj, target), 1.8f),
                    engine::CallFunc::create([this, pile, place, odd, target, last] {
                        if (!last) return;
                        showEffectWhenFinish(target - engine::Vec2(0.f, 30.f), pile.amount);
                        if (Player* winner = getPlayer(pile.name)) winner->updateMoney(winner->money, false);
                        auto& list = odd ? listLbChipReturnOdd : listLbChipReturnEven;
                        if (place < list.size() && list[place] != nullptr) list[place]->setVisible(false);
                        SoundManager::playSFX(kChipSound);
                    }),
                    engine::RemoveSelf::create()));
            }
        });
    }

    // Winners of piles past the row see their money once the shown piles
    // have landed.
    if (!unshown.empty())
        timed.emplace_back(4.5f + 2.f * static_cast<float>(piles.size()), [this, unshown] {
            // With three shown piles this runs at 10.5 s; the last of them landed at 9.3 s.
            for (const std::string& name : unshown)
                if (Player* winner = getPlayer(name)) winner->updateMoney(winner->money, false);
        });

    // The hands.
    std::vector<int> winCards;
    long long winAmount = 0;
    for (size_t e = 0; e < JsonUtil::size(&results); ++e) {
        const rapidjson::Value* entry = JsonUtil::at(&results, e);
        if (entry == nullptr || !entry->IsObject()) continue;
        Player* seat = getPlayer(JsonUtil::getString(*entry, "userName"));
        if (seat == nullptr) continue;
        seat->level = JsonUtil::getInt(*entry, "level");
        seat->updateLevel();
        const bool mine = seat->name == me;
        if (mine) {
            GamePlayManager::getInstance()->user->ag = JsonUtil::getInt64(*entry, "chipStack");
            ZRPSocketIO::getInstance()->emitUpdateInfo();
        }
        // The test comes after the level and the account, which a folded player needs updated as
        // well. Only the cards and the hand type are withheld.
        if (seat->isFold) continue;
        const rapidjson::Value* arr = JsonUtil::getArray(*entry, "arr");
        const long long chipWin = JsonUtil::getInt64(*entry, "chipWin");
        for (size_t m = 0; m < JsonUtil::size(arr); ++m) {
            const rapidjson::Value* v = JsonUtil::at(arr, m);
            // An entry that is not an integer becomes 0, so the codes behind it keep their places.
            const int c = v != nullptr && v->IsInt() ? v->GetInt() : 0;
            // Filled just for a local win; resetAfterFinish takes an empty list to mean that there
            // is nothing to report in the chat.
            if (mine && chipWin > 0) {
                winCards.push_back(c);
                winAmount = chipWin;
            }
            // A card already in the hand is turned up in place, while a code just past its end
            // goes to dealCard. With four cards and five codes, the first four are turned up and
            // the fifth is dealt.
            if (seat->listCard.size() == m) {
                dealCard(seat, c);
            } else if (seat->listCard.size() > m && seat->listCard[m].get() != nullptr) {
                seat->listCard[m].get()->setTextureWithCode(c);
                seat->listCard[m].get()->setDark(false);
            }
        }
        const int slot = slotOf(seat);
        // A type is shown for a full hand of five codes. The step captures the slot and the
        // finished text, so it needs no Player half a second later.
        if (JsonUtil::size(arr) == 5 && slot >= 0) {
            const std::string type = text(ShowRules::handTypeKey(JsonUtil::getString(*entry, "cardType")));
            timed.emplace_back(0.5f, [this, slot, type] {
                const size_t s = static_cast<size_t>(slot);
                if (s < listLbTypeCard.size() && listLbTypeCard[s] != nullptr) listLbTypeCard[s]->setString(type);
                if (s < listBgTypeCard.size() && listBgTypeCard[s] != nullptr) listBgTypeCard[s]->setVisible(true);
            });
        }
    }
    // Steps of this game: a new game or a snapshot stops them by tag, and
    // one that still fires after its game has moved on does nothing.
    const uint32_t round = roundSteps.round();
    for (auto& [delay, step] : timed) {
        engine::Action* a = at(delay, [this, round, step = std::move(step)] {
            if (roundSteps.isCurrent(round)) step();
        });
        a->setTag(kFinishStepTag);
        runAction(a);
    }
    // The winning cards are copied into the step because the results do not outlive this call. Six
    // piles still fit in the time: the last leaves at 14.5 s and lands at 15.3 s.
    roundSteps.later(this, 15.5f, kFinishTag, [this, winCards, winAmount] { resetAfterFinish(winCards, winAmount); });
    // Tells startGame that an ending may still be running and has to be cut off.
    stateFinish = 1;
    isFirstOption = true;
}

// Called by the timer of finishGame, or early by dealRecordedCards, which passes no cards and so
// gets the cleared table without a chat line.
void ShowView::resetAfterFinish(std::vector<int> winCards, long long winAmount) {
    clearAllCard();
    if (nodeCard != nullptr) nodeCard->removeAllChildren();
    potValue = 0;
    setPot(0);
    for (auto& box : listBoxBet)
        if (box != nullptr) box->setVisible(false);
    for (auto& ribbon : listBgTypeCard)
        if (ribbon != nullptr) ribbon->setVisible(false);
    for (auto* labels : {&listLbChipReturnOdd, &listLbChipReturnEven})
        for (auto& l : *labels)
            if (l != nullptr) l->setVisible(false);
    for (auto& mark : listIconState)
        if (mark != nullptr) mark->setVisible(false);
    for (Player* seat : players) setState(0, slotOf(seat));
    if (nodeChip != nullptr) nodeChip->removeAllChildren();
    // Piles still in the air never land: their winners' labels catch up.
    for (Player* seat : players) seat->updateMoney(seat->money, false);
    releaseSeatLayout();
    if (!winCards.empty() && chatHistory != nullptr)
        chatHistory->addChatWithCards(fmt("vevi2_you_win", {winAmount}), winCards, false);
}
