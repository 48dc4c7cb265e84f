// The comparisons, the result and settlement of a Vevi2 round, the hand
// display of a seat and the old banker's payout.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "games/vevi2/Vevi2View.h"
#include "games/vevi2/rules/Vevi2RoundRules.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/ChipFlight.h"
#include "table/PlayerView.h"
#include "table/rules/MoneyMath.h"
#include "ui/GameUIManager.h"

namespace {

// Kept apart from kResultTag so that scheduleFinish can replace a waiting finish without stopping
// the steps of a comparison already under way.
constexpr int kFinishStepTag = 0x7611;
// Besides marking actions, this tag makes later() register the step with the view, which lets
// settleResultNow run it early.
constexpr int kResultTag = 0x7612;

// Gives null for a negative slot, one past the end, or an empty entry, so callers can pass the
// result of slotOf unchecked and test one pointer.
template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// One result or comparison entry, read once through the checked accessors.
struct Entry {
    std::string name;
    std::vector<int> codes;
    int rate = 0;
    int score = 0;
    std::string cardType;
    // In a comparison, true means the amount is charged to the seat at once; see revealCompared.
    bool isShowMoney = false;
    // Signed: below zero the seat loses and the pot grows, above zero the pot pays.
    int64_t chipWin = 0;
    // The seat's money after settlement, not the change. onFinish assigns it as it stands.
    int64_t ag = 0;
    // Set together with a chipWin of 0 and an empty pot, it marks a winner who could not be paid.
    bool winStatus = false;
    // Distinguishes a level that was sent from the default 0, so a message without one leaves the
    // seat's level alone.
    bool hasLevel = false;
    int level = 0;
};

// Entries that are not objects are dropped, so positions in the result can differ from those in
// the message. Indices from walkOrder refer to this vector.
std::vector<Entry> entriesOf(const rapidjson::Value& list) {
    std::vector<Entry> out;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const rapidjson::Value* item = JsonUtil::at(list, i);
        if (item == nullptr || !item->IsObject()) {
            engine::log("vevi2 result entry %zu skipped: not an object", i);
            continue;
        }
        Entry e;
        e.name = JsonUtil::getString(item, "userName");
        const rapidjson::Value* codes = JsonUtil::getArray(item, "arr");
        for (size_t k = 0; k < JsonUtil::size(codes); ++k) e.codes.push_back(JsonUtil::asInt(JsonUtil::at(codes, k)));
        e.rate = JsonUtil::getInt(item, "rate");
        e.score = JsonUtil::getInt(item, "score");
        e.cardType = JsonUtil::getString(item, "cardType");
        e.isShowMoney = JsonUtil::getBool(item, "isShowMoney");
        e.chipWin = JsonUtil::getInt64(item, "chipWin");
        e.ag = JsonUtil::getInt64(item, "ag");
        e.winStatus = JsonUtil::getBool(item, "winStatus");
        e.hasLevel = JsonUtil::isNumber(item, "level");
        e.level = JsonUtil::getInt(item, "level");
        out.push_back(std::move(e));
    }
    return out;
}

// The visit order of the entries, clockwise from the banker; entries that
// name nobody seated are logged and left out.
std::vector<int> walkOrder(Vevi2View* view, const std::vector<Entry>& entries) {
    // Slots without a player keep an empty name.
    std::array<std::string, Vevi2RoundRules::kSlots> seated;
    for (Player* seat : view->players) {
        const int slot = view->slotOf(seat);
        if (slot >= 0) seated[static_cast<size_t>(slot)] = seat->name;
    }
    std::vector<std::string> names;
    for (const Entry& e : entries) names.push_back(e.name);
    const int bankerSlot = view->slotOf(view->getPlayer(view->bankerName));
    const auto walk = Vevi2RoundRules::clockwiseOrder(bankerSlot, seated, names);
    for (int skipped : walk.skipped)
        engine::log("result entry for %s skipped: not seated", entries[static_cast<size_t>(skipped)].name.c_str());
    return walk.order;
}

// Keeps the banker's hand in the view, because revealBanker and the tie test need it after the
// entries are gone. With no entry for the banker the values of an earlier comparison remain.
void takeBanker(Vevi2View* view, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (view->bankerName.empty() || e.name != view->bankerName) continue;
        view->bankerCodes = e.codes;
        view->bankerRate = e.rate;
        view->bankerScore = e.score;
        view->bankerCardType = e.cardType;
    }
}

// Unlike a replacing timer, this lets many steps wait under one tag, as a result needs one per
// seat. Steps under kResultTag go through addResultStep; others become plain actions.
void later(Vevi2View* view, float seconds, int tag, std::function<void()> fn) {
    if (tag == kResultTag) {
        view->addResultStep(seconds, std::move(fn));
        return;
    }
    auto* step = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn)));
    step->setTag(tag);
    view->runAction(step);
}

engine::Vec2 potPoint(Vevi2View* view) { return view->potPanel ? view->potPanel->getPosition() : engine::Vec2(); }

// The banker's hand shown at his seat, to a compared player.
void revealBanker(Vevi2View* view) {
    Player* banker = view->getPlayer(view->bankerName);
    if (banker == nullptr) return;
    view->revealHand(banker, view->bankerCodes, false);
    view->setValueResult(view->slotOf(banker), view->bankerScore, view->bankerRate,
                         static_cast<int>(view->bankerCodes.size()), view->bankerCardType);
}

// Shows one compared seat and, for a loser, moves the stake to the pot. It runs at once or after 3
// s, so the seat is looked up again and may be gone by then.
void revealCompared(Vevi2View* view, const Entry& e) {
    Player* seat = view->getPlayer(e.name);
    if (seat == nullptr) return;
    const int slot = view->slotOf(seat);
    if (slot < 0) return;
    const bool isBanker = e.name == view->bankerName;
    // The banker's cards stay covered for a local player who was not compared himself; other
    // compared hands are shown to everybody.
    if (!(isBanker && !view->isMyCompared)) {
        view->revealHand(seat, e.codes, false);
        view->setValueResult(slot, e.score, e.rate, static_cast<int>(e.codes.size()), e.cardType);
    }
    if (seat == view->myPlayer && !view->isLocalBanker()) revealBanker(view);
    // chipWin is negative here for a loss: with money 1000, pot 5000 and chipWin -200 the seat
    // ends at 800 and the pot at 5200.
    if (e.isShowMoney) {
        if (slot == 0) SoundManager::playSFX("sounds/velmarosti/compare_lose.mp3");
        view->showEffectWhenFinish(view->seatPos(slot), e.chipWin);
        seat->updateMoney(money::addSaturated(seat->money, e.chipWin), false);
        view->setWinLose(slot, false);
        view->bankerPot = money::subSaturated(view->bankerPot, e.chipWin);
        if (BoxBetMoney* box = at(view->listBoxBet, slot)) box->setValue(0);
        if (auto* chip = engine::Sprite::create("img/game/vevi2/icChipBet.png")) {
            chip->setPosition(view->betPos(slot));
            view->addChild(chip, 110);
            // bankerPot changed already, but the label follows when the chip lands. It reads the
            // pot at that moment, so several chips landing in turn show the running total.
            chip->runAction(engine::Sequence::create(engine::MoveTo::create(1.0f, potPoint(view)),
                                                     engine::CallFunc::create([view] { view->setPot(view->bankerPot); }),
                                                     engine::RemoveSelf::create()));
        }
    } else if (!isBanker) {
        // A compared seat that is not charged has won the comparison. Its payment comes later, in
        // onFinish.
        if (slot == 0) SoundManager::playSFX("sounds/velmarosti/compare_win.mp3");
        view->setWinLose(slot, true);
        // setWinLose has just lit this; it goes out after a second while the win mark stays.
        engine::TreePtr<engine::SkeletonAnimation> light(at(view->listAnimLight, slot));
        later(view, 1.0f, kResultTag, [light] {
            if (light) light->setVisible(false);
        });
    }
}

// Shows one seat's final result. onFinish queues it for the banker and for seats that no
// comparison settled, since the others were shown already.
void revealResult(Vevi2View* view, const Entry& e) {
    Player* seat = view->getPlayer(e.name);
    if (seat == nullptr) return;
    const int slot = view->slotOf(seat);
    if (slot < 0) return;
    const bool isBanker = e.name == view->bankerName;
    const bool mine = seat == view->myPlayer;
    if (e.chipWin < 0) {
        if (mine) {
            if (view->chatHistory)
                view->chatHistory->addChatWithCards(view->fmt("vevi2_you_lost", {static_cast<long long>(e.chipWin)}),
                                                    view->listCardCode, false);
            SoundManager::playSFX("sounds/velmarosti/compare_lose.mp3");
        }
        if (BoxBetMoney* box = at(view->listBoxBet, slot)) box->setValue(0);
        setShown(at(view->listLose, slot), true);
        view->showEffectWhenFinish(view->seatPos(slot), e.chipWin);
        // Subtracting a negative chipWin adds the lost stake to the pot; the label waits for the
        // chips.
        view->bankerPot = money::subSaturated(view->bankerPot, e.chipWin);
        view->flyThreeChips(view->betPos(slot), potPoint(view), true, 50.f, nullptr, [view] {
            view->setPot(view->bankerPot);
            SoundManager::playSFX("sounds/bet.mp3");
        });
        if (seat->playerView) seat->updateMoney(e.ag, false);
    }
    if (e.chipWin > 0) {
        setShown(at(view->listAnimWin, slot), true);
        setShown(at(view->listAnimLight, slot), true);
    }
    // The rate is taken from seatRound, where onFinish stored it when it queued this step.
    view->setValueResult(slot, e.score, view->seatRound[e.name].rate, static_cast<int>(e.codes.size()), e.cardType);
    // Zero counts as not losing, so such a seat gets the win mark. The banker has no mark of this
    // kind because he plays against each seat.
    if (!isBanker) view->setWinLose(slot, e.chipWin >= 0);
    for (int code : e.codes) engine::log("code card of %s: %d", e.name.c_str(), code);
    // The cards of a losing hand are darkened.
    view->revealHand(seat, e.codes, e.chipWin < 0);
    if (mine && !view->isLocalBanker()) revealBanker(view);
    // Equal score and equal number of cards, say 7 points with two cards each, leave the highest
    // card to tell the hands apart, so it is framed in both.
    if (!isBanker && e.score == view->bankerScore && e.codes.size() == view->bankerCodes.size()) {
        const std::string name = e.name;
        // Captures the name and not the seat, which may be removed during the second of waiting.
        later(view, 1.0f, kResultTag, [view, name] {
            view->showBigestCard(view->getPlayer(name));
            view->showBigestCard(view->getPlayer(view->bankerName));
        });
    }
}

// Moves the chips of one winner from the pot to his seat. The seat's money was already set in
// onFinish, so this is display.
void payWinner(Vevi2View* view, const Entry& e) {
    Player* seat = view->getPlayer(e.name);
    const int slot = view->slotOf(seat);
    if (seat == nullptr || slot < 0) return;
    if (BoxBetMoney* box = at(view->listBoxBet, slot)) box->setValue(0);
    const int64_t amount = e.chipWin;
    const engine::Vec2 to = seat->playerView ? seat->playerView->getPosition() : view->seatPos(slot);
    // A win of 0 passes false for visible, so no chips are seen although the flight is still
    // requested.
    view->flyThreeChips(
        potPoint(view), to, amount != 0, 5.f,
        [view] {
            // Several winners can be paid close together; the flag, cleared in onFinish, lets this
            // sound play once per result.
            if (!view->isChipSoundPlayed) SoundManager::playSFX("sounds/bet.mp3");
            view->isChipSoundPlayed = true;
        },
        [view, slot, amount] {
            view->showEffectWhenFinish(view->seatPos(slot), amount);
            view->setPot(view->potFinish);
            SoundManager::playSFX("sounds/bet.mp3");
        });
}

// Declared ahead because endOfResult calls it and its body follows further down.
void payBanker(Vevi2View* view);

// Closes the hand: removes the seats that left during it and pays an old banker who was waiting.
// From here on isHandOver lets payChipToBanh pay directly.
void endOfResult(Vevi2View* view) {
    view->isHandOver = true;
    view->isReconnected = false;
    // A watcher goes on watching.
    view->gameState = view->isWatching ? 2 : 0;
    if (!view->listPlayerLeave.empty()) {
        for (const engine::RefPtr<Player>& left : view->listPlayerLeave) {
            Player* seat = left.get();
            // The same name may by now belong to another seat object, which must not be removed in
            // place of the one that left.
            if (seat == nullptr || seat == view->myPlayer || view->getPlayer(seat->name) != seat) continue;
            engine::log("check out on finish : %s out", seat->name.c_str());
            // Without cards the seat is not kept among the left seats.
            seat->clearAllCard();
            view->removePlayer(seat->name, true);
        }
        if (!view->bankerName.empty() && view->getPlayer(view->bankerName) != nullptr)
            later(view, 1.0f, kResultTag, [view] { view->placeBankerMarks(); });
    }
    view->listPlayerLeave.clear();
    // Comes last, after the leavers are gone and their list is empty. isPayBank is cleared in
    // payBanker, so the payout happens once.
    if (view->isPayBank) payBanker(view);
}

// The last step of a result. The chat lines read listCardCode and bankerCodes, so the local codes
// are cleared at the very end.
void cleanUp(Vevi2View* view) {
    for (engine::Node* layer : {view->nodeSpare.get(), view->nodeChip.get(), view->nodeCard.get()})
        if (layer != nullptr) layer->removeAllChildren();
    view->listTableSprites.clear();
    if (view->chatHistory) {
        // A loss was written to the chat in revealResult; a win is written here, after the chips
        // have been paid.
        if (view->isMyWin)
            view->chatHistory->addChatWithCards(view->fmt("vevi2_you_win", {static_cast<long long>(view->myWin)}),
                                                view->listCardCode, false);
        view->chatHistory->addChatWithCards(view->text("vevi2_card_ofbank"), view->bankerCodes, true);
        view->trimChat();
    }
    // Goes by slot and not by player, so that marks left at a place whose player has gone are
    // hidden too.
    for (int slot = 0; slot < Vevi2RoundRules::kSlots; ++slot) {
        if (BoxBetMoney* box = at(view->listBoxBet, slot)) box->setVisible(false);
        setShown(at(view->listAnimWin, slot), false);
        setShown(at(view->listAnimLight, slot), false);
        setShown(at(view->listLose, slot), false);
        setShown(at(view->listBonus, slot), false);
        setShown(at(view->listVevi, slot), false);
        setShown(at(view->listBgResult, slot), false);
        // Waiting marks of a seat that never answered end with the round.
        setShown(at(view->listAnimReadyBet, slot), false);
        setShown(at(view->listAnimReadyCard, slot), false);
    }
    for (Player* seat : view->players) {
        seat->setReady(true);
        seat->listCard.clear();
        seat->updateMoney();
    }
    view->listCardCode.clear();
}

// Hands the remaining pot to the banker whose term ended. It is reached from endOfResult, or from
// payChipToBanh when the hand is already over.
void payBanker(Vevi2View* view) {
    // The seat the message named; a new term already shown keeps its
    // banker, plate, games badge and pot.
    const std::string name = view->oldBankerName.empty() ? view->bankerName : view->oldBankerName;
    // If A is paid while B is already shown as banker, this is false and B's plate and pot are
    // left alone.
    const bool termShown = view->bankerName.empty() || view->bankerName == name;
    if (termShown) {
        setShown(view->bgBanker.get(), false);
        view->bankerName.clear();
    }
    Player* seat = view->getPlayer(name);
    engine::log("agPayBank = %lld", static_cast<long long>(view->potPayBank));
    // Name and flag are cleared before the early return, so a payout to a seat that has gone, or
    // of 0, is not tried again later.
    view->oldBankerName.clear();
    view->isPayBank = false;
    const int slot = view->slotOf(seat);
    if (seat == nullptr || slot < 0 || view->potPayBank <= 0) return;
    const int64_t amount = view->potPayBank;
    SoundManager::playSFX("sounds/velmarosti/win_banker.mp3");
    const engine::Vec2 to = seat->playerView ? seat->playerView->getPosition() : view->seatPos(slot);
    view->flyThreeChips(potPoint(view), to, true, 50.f, nullptr, nullptr);
    view->showEffectWhenFinish(view->seatPos(slot), amount);
    seat->updateMoney(view->agOldBanker, false);
    // Needed a second time because the pot must stay on show until the chips have been sent off.
    if (termShown) {
        setShown(view->bgGameRemain.get(), false);
        view->setPot(0);
    }
    if (view->lbBankerWin)
        view->lbBankerWin->setString(view->fmt("txt_dwin_vevi", {name, StringUtil::formatNumber(amount, 3)}));
    if (engine::SkeletonAnimation* banner = view->animBankerWin.get()) {
        banner->setAnimation(0, "animation", false);
        banner->setVisible(true);
        engine::TreePtr<engine::SkeletonAnimation> held(banner);
        // Queued as a result step, so a new round hides the banner at once instead of carrying it
        // along.
        later(view, 2.3f, kResultTag, [held] {
            if (held) held->setVisible(false);
        });
    }
}

}  // namespace

// One flight style for payments in both directions. Callers vary the rise, the visibility and the
// two callbacks, either of which may be null, as in payBanker.
void Vevi2View::flyThreeChips(engine::Vec2 from, engine::Vec2 to, bool visible, float rise,
                              std::function<void()> onFirstDrop, std::function<void()> onFirst) {
    ChipFlightStyle style;
    style.rise = rise;
    style.approachByOffset = false;
    style.approach = engine::Vec2(0.f, 50.f);
    style.landPeriod = 0.3f;
    style.turn = false;
    style.dropChip = 0;
    style.landChip = 0;
    style.visible = visible;
    ChipFlight::flyThree(nodeChip.get(), from, to, style, randomSource, std::move(onFirstDrop), std::move(onFirst));
}

void Vevi2View::revealHand(Player* seat, const std::vector<int>& codes, bool dark) {
    if (seat == nullptr) return;
    const int slot = slotOf(seat);
    if (slot < 0) return;
    // Codes and cards can differ in number: three codes for a hand of two cards turn over two, and
    // no card is created here.
    const size_t n = std::min(codes.size(), seat->listCard.size());
    for (size_t i = 0; i < n; ++i) {
        Card* card = seat->listCard[i].get();
        if (card == nullptr) continue;
        card->setVisible(true);
        card->setTextureWithCode(codes[i]);
        const float fi = static_cast<float>(i);
        if (seat != myPlayer) {
            // Other seats fan their cards 20 apart: the x offsets are -5, 15 and 35 for the first
            // three, each 45 below the seat point.
            card->setPosition(seatPos(slot) - engine::Vec2(5.f - 20.f * fi, 45));
            card->setScale(scaleCardOther, false);
        } else {
            card->setPosition(cardPos(0) + engine::Vec2(20.f * fi, 0));
        }
        // Dark is switched on but not off here, so showing a hand again does not brighten it.
        if (dark) card->setDark(true);
    }
}

// Handles a comparison before the final result. Each seat is settled once and remembered in
// seatRound, which onFinish reads to avoid showing or charging it twice.
void Vevi2View::check3Card(const rapidjson::Value& list) {
    engine::TreePtr<engine::SkeletonAnimation> notice(animNotice.get());
    later(this, 2.0f, kResultTag, [notice] {
        if (notice) notice->setVisible(false);
    });
    isCompareRound1 = true;
    for (Player* seat : players)
        for (auto& card : seat->listCard)
            if (card) card->setVisible(true);
    const std::vector<Entry> entries = entriesOf(list);
    takeBanker(this, entries);
    // Seats settled by an earlier comparison of this round are neither
    // revealed nor charged again (a repeated "finish_opt1").
    std::vector<std::string> settled;
    // Collected before the loop below marks the local player; afterwards his own new entry would
    // look settled and be skipped.
    for (const auto& marks : seatRound)
        if (marks.second.compared) settled.push_back(marks.first);
    const std::string& me = GamePlayManager::getInstance()->user->username;
    // A pass of its own, because revealCompared asks isMyCompared when it reaches the banker, who
    // may come before the local player in the walk.
    for (const Entry& e : entries) {
        if (e.name == me && !isLocalBanker()) {
            isMyCompared = true;
            seatRound[e.name].compared = true;
        }
    }
    // Seats met before the banker's entry wait 3 s; the banker and those after him are shown at
    // once. In the order C, banker, D just C waits. With no banker entry still to settle, they all
    // wait.
    bool atOnce = false;
    for (int index : walkOrder(this, entries)) {
        const Entry& e = entries[static_cast<size_t>(index)];
        Player* seat = getPlayer(e.name);
        if (seat == nullptr) continue;
        if (std::find(settled.begin(), settled.end(), e.name) != settled.end()) {
            engine::log("vevi2 comparison of %s ignored: settled already", e.name.c_str());
            continue;
        }
        if (e.hasLevel) {
            seat->level = e.level;
            seat->updateLevel();
        }
        // Marked now and not when the step runs, so a repeated message within the 3 s finds the
        // seat settled.
        seatRound[e.name].compared = true;
        if (e.name == bankerName) atOnce = true;
        if (atOnce) {
            revealCompared(this, e);
        } else {
            // The entry is copied into the step, since the vector is gone when it runs.
            later(this, 3.0f, kResultTag, [this, e] { revealCompared(this, e); });
        }
    }
}

// Shows either words on a plate or a picture, as resultLabel decides, and on top of that a picture
// for the rate when there is one.
void Vevi2View::setValueResult(int seat, int score, int rate, int cardCount, std::string cardType) {
    if (seat < 0 || seat >= Vevi2RoundRules::kSlots) return;
    // Nothing on the local slot while only watching.
    if (seat == 0 && (isWatcher() || myPlayer == nullptr)) return;
    const Vevi2RoundRules::ResultLabel look = Vevi2RoundRules::resultLabel(score, rate, cardCount, cardType);
    engine::Scale9Sprite* bg = at(listBgResult, seat);
    engine::Scale9Sprite* vevi = at(listVevi, seat);
    engine::Scale9Sprite* bonus = at(listBonus, seat);
    if (bg != nullptr) {
        // A slot can be set more than once in a round, first by a comparison and then by the
        // result, so the old label goes and the three parts are hidden first.
        bg->removeAllChildren();
        bg->setVisible(false);
    }
    setShown(vevi, false);
    setShown(bonus, false);
    if (look.showText) {
        if (bg != nullptr) {
            const std::string words = look.xamco ? text("txt_pok_xam") : std::to_string(score) + " " + text("diem");
            auto* label = engine::Label::createWithTTF(words, "fonts/Zawgyi_One.ttf", 33);
            label->setColor(engine::Color3B(0, 0, 0));
            label->enableBold();
            const engine::Size own = bg->getContentSize();
            // The plate is stretched to the words and keeps its height: a factor of 1.5 and a
            // label 100 wide give 150. The size is read again below, to centre the label on the
            // new width.
            bg->setPreferredSize(engine::Size(look.widthFactor * label->getContentSize().width, own.height));
            const engine::Size size = bg->getContentSize();
            label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            bg->addChild(label);
            bg->setVisible(true);
        }
    } else if (vevi != nullptr) {
        vevi->setTexture(look.veviImage);
        vevi->setVisible(true);
    }
    if (!look.rateImage.empty() && bonus != nullptr) {
        bonus->setTexture(look.rateImage);
        const float n = static_cast<float>(cardCount);
        // The offset grows with the hand so that the picture stays beside the last card. For two
        // cards it is 41 * 2 + 9 = 91 at the local seat and 21 * 2 + 19 = 61 elsewhere.
        bonus->setPosition(seat == 0 ? cardPos(0) + engine::Vec2(41.f * n + 9, 140)
                                     : seatPos(seat) + engine::Vec2(21.f * n + 19, 55));
        bonus->setVisible(true);
    }
}

// Adds a mark without hiding the opposite one; they are cleared together in cleanUp or at the next
// round.
void Vevi2View::setWinLose(int slot, bool win) {
    if (win) {
        if (engine::SkeletonAnimation* anim = at(listAnimWin, slot)) {
            anim->setVisible(true);
            anim->setAnimation(0, "animation", false);
        }
        setShown(at(listAnimLight, slot), true);
    } else {
        setShown(at(listLose, slot), true);
    }
}

void Vevi2View::showBigestCard(Player* seat) {
    if (seat == nullptr) return;
    std::vector<int> codes;
    for (auto& card : seat->listCard) {
        // A missing card is entered as 0 to keep the positions equal to those in listCard, which
        // the returned index is used on.
        codes.push_back(card ? card->code : 0);
        if (card) card->setVisibleBorder(false);
    }
    const int best = Vevi2RoundRules::biggestCardIndex(codes);
    if (best >= 0 && seat->listCard[static_cast<size_t>(best)]) seat->listCard[static_cast<size_t>(best)]->setVisibleBorder(true);
}

// A newer finish replaces one still waiting. The document is shared between the timer and
// pendingFinish, so it lives whichever of the two uses it.
void Vevi2View::scheduleFinish(std::shared_ptr<rapidjson::Document> list, float delay) {
    stopAllActionsByTag(kFinishStepTag);
    pendingFinish = list;
    later(this, delay, kFinishStepTag, [this, list] {
        // Cleared before onFinish, so that settleResultNow cannot run the same finish a second
        // time.
        pendingFinish = nullptr;
        onFinish(*list, potFinish);
        handleFinishGame(3.0f);
    });
}

// The function is kept in resultSteps and the timer knows just its id. That way settleResultNow
// can stop the timers and still run the work.
void Vevi2View::addResultStep(float seconds, std::function<void()> fn) {
    if (isSettling) {
        fn();
        return;
    }
    const uint64_t id = ++resultStepId;
    resultSteps.emplace_back(id, std::move(fn));
    auto* step = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this, id] {
                                              const auto it = std::find_if(
                                                  resultSteps.begin(), resultSteps.end(),
                                                  [id](const auto& s) { return s.first == id; });
                                              // Not found means the step has been run early.
                                              if (it == resultSteps.end()) return;
                                              // Taken out and erased before it runs, because the
                                              // step may add others, and growing the vector would
                                              // invalidate the iterator.
                                              std::function<void()> run = std::move(it->second);
                                              resultSteps.erase(it);
                                              run();
                                          }));
    step->setTag(kResultTag);
    runAction(step);
}

// Brings an unfinished result to its end state at once, for a new round that cannot wait. Without
// a pending finish or steps it does nothing.
void Vevi2View::settleResultNow() {
    if (pendingFinish == nullptr && resultSteps.empty()) return;
    engine::log("vevi2 last result settled at once: %zu steps%s", resultSteps.size(),
                pendingFinish != nullptr ? " and its finish" : "");
    // The timers stop first; otherwise a finish already carried out below would run again when its
    // delay is up.
    stopAllActionsByTag(kFinishStepTag);
    stopAllActionsByTag(kResultTag);
    isSettling = true;
    // The finish comes first, and as isSettling is set its own steps run inside it. The local
    // pointer keeps the document alive meanwhile.
    if (const std::shared_ptr<rapidjson::Document> list = std::move(pendingFinish)) onFinish(*list, potFinish);
    pendingFinish = nullptr;
    // A step may add steps; with isSettling set they run at once.
    std::vector<std::pair<uint64_t, std::function<void()>>> steps = std::move(resultSteps);
    resultSteps.clear();
    // They run in the order they were added, whatever delay each had left.
    for (auto& step : steps) step.second();
    isSettling = false;
}

// Rows go from the front of the list, the oldest first, as long as there are more than kChatRows.
void Vevi2View::trimChat() {
    engine::ui::ListView* list = chatHistory ? chatHistory->listChat.get() : nullptr;
    if (list == nullptr) return;
    while (list->getItems().size() > kChatRows) list->removeItem(0);
}

// Stores the new money at once and queues the display: results after 2 s, the pot after 4.5 s,
// then winners, end and clean-up at the times resultSchedule gives.
void Vevi2View::onFinish(const rapidjson::Value& list, long long) {
    setShown(btnDraw.get(), false);
    setShown(btnNotDraw.get(), false);
    setShown(btnAdvanceDraw.get(), false);
    setShown(btnAdvanceStand.get(), false);
    setShown(animNotice.get(), false);
    isOpenTable = false;
    isBankerInfo = false;
    const std::vector<Entry> entries = entriesOf(list);
    takeBanker(this, entries);
    for (int index : walkOrder(this, entries)) {
        const Entry& e = entries[static_cast<size_t>(index)];
        Player* seat = getPlayer(e.name);
        if (seat == nullptr) continue;
        if (e.hasLevel) {
            seat->level = e.level;
            seat->updateLevel();
        }
        Vevi2SeatRound& marks = seatRound[e.name];
        // Such a seat was already shown and, if it lost, charged. The banker passes even when
        // compared, since his final result is still to be shown.
        if (marks.compared && e.name != bankerName) continue;
        marks.rate = e.rate;
        seat->money = e.ag;
        // The bet limits are worked out from this value, so it must not wait for the animation.
        if (seat == myPlayer) GamePlayManager::getInstance()->user->ag = e.ag;
        later(this, 2.0f, kResultTag, [this, e] { revealResult(this, e); });
    }
    later(this, 4.5f, kResultTag, [this] { setPot(potFinish); });
    isMyWin = false;
    myWin = 0;
    isChipSoundPlayed = false;
    // True when the pot is empty and some entry won but received 0; the toast explains the missing
    // payment.
    bool potRanOut = false;
    if (potFinish == 0)
        for (const Entry& e : entries) potRanOut = potRanOut || (e.chipWin == 0 && e.winStatus);
    if (potRanOut) GameUIManager::getInstance()->showToast(text("txt_pot_not_enough_chip"));
    std::vector<const Entry*> winners;
    for (const Entry& e : entries) {
        Player* seat = getPlayer(e.name);
        // This loop also covers seats settled by a comparison, which the walk above skipped: their
        // winnings are paid here. A chipWin of 0 is kept as well.
        if (e.chipWin < 0 || e.name == bankerName || seat == nullptr) continue;
        if (seat == myPlayer) {
            isMyWin = true;
            myWin = e.chipWin;
        }
        seat->money = e.ag;
        winners.push_back(&e);
    }
    const Vevi2RoundRules::Schedule times =
        Vevi2RoundRules::resultSchedule(static_cast<int>(winners.size()), potRanOut);
    for (size_t i = 0; i < winners.size(); ++i) {
        // The list holds pointers into entries, which end with this function, so each step gets a
        // copy.
        const Entry e = *winners[i];
        later(this, times.winnerAt[i], kResultTag, [this, e] { payWinner(this, e); });
    }
    // Queued before the clean-up, as settleResultNow runs steps in the order they were added.
    later(this, times.endAt, kResultTag, [this] { endOfResult(this); });
    later(this, times.cleanupAt, kResultTag, [this] { cleanUp(this); });
}

void Vevi2View::payChipToBanh() {
    // Otherwise the end of the result pays.
    if (isHandOver && gameState != 1 && !isReconnected) payBanker(this);
}
