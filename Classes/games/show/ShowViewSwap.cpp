// Cards after the opening deal, the swap phase at the fourth card and the
// first bet of a betting round.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/show/NodeBet.h"
#include "games/show/ShowView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/Card.h"
#include "table/Player.h"
#include "table/rules/MoneyMath.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr int kArrowFirst = 101;
constexpr int kArrowFourth = 102;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

// Closes the turn for the whole table, rebuilds the pot, then picks a path by how many cards the
// receiver held before this one: three leads into the swap phase, four is either the reveal of a
// card already on the table or a fifth card, and other counts are a plain deal.
void ShowView::addCard(std::string name, int code) {
    Player* receiver = getPlayer(name);
    if (receiver == nullptr) {
        engine::log("show bc for %s skipped: no such seat", name.c_str());
        return;
    }
    const int receiverSlot = slotOf(receiver);
    // A card ends every turn, and with it the automatic raise.
    stopAllActionsByTag(kTurnRaiseTag);
    for (Player* seat : players) {
        seat->endTurn();
        if (!receiver->isFold && receiver->money > 0) setState(0, receiverSlot);
    }
    // The pot is summed afresh from what each seat has bet in the game rather than added to, so a
    // second card in the same round does not count a bet twice. Bets of 100, 100 and 50 give 250.
    int64_t sum = 0;
    for (Player* seat : players) sum = money::addSaturated(sum, gameBet(seat));
    potValue = sum;
    for (Player* seat : players) collectChips(seat);

    // In state 2 the card is dealt with its code at once and no swap phase starts. The size test
    // keeps a hand at five cards when a card comes in for a seat that already has them.
    if (gameState == 2) {
        engine::log("on view and add card");
        if (receiver->listCard.size() <= 4) dealCard(receiver, code);
        return;
    }
    const bool mine = isLocal(receiver);
    const bool iFolded = myPlayer == nullptr || myPlayer->isFold;
    // Taken before any deal, because dealCard may lengthen the list and the branches below must
    // judge the hand as it was.
    const size_t held = receiver->listCard.size();
    if (held == 3) {
        if (mine) {
            dealCard(receiver, code);
            // A card he holds already is not dealt: no fourth card, no swap.
            if (receiver->listCard.size() == held) return;
            // Kept for the swap button, whose click handler passes it to soldSwapCard to check
            // that the fourth card on the table is the expected one.
            myFourthCode = code;
            // The other seats still playing get their fourth card now, with code 0 in place of a
            // real one. The swapCount of 1 marks it, so the next addCard for that seat sets the
            // code on this card instead of dealing a fifth.
            for (Player* seat : players) {
                if (seat == receiver || seat->isFold) continue;
                dealCard(seat, 0);
                seat->swapCount = 1;
            }
        } else if (iFolded) {
            // A local player who has folded or has no seat sees each fourth card dealt as its own
            // message arrives. If he is still in, another seat's message deals nothing here, since
            // his own fourth card deals to them all.
            dealCard(receiver, 0);
            if (!receiver->listCard.empty() && receiver->listCard.size() == 4) {
                engine::RefPtr<Card> card = receiver->listCard.back();
                // The code is shown 2.8 s after the deal. For the card that opens the phase this
                // falls inside the 4 s the phase lasts for such a viewer, so the ready animation
                // plays before endSwapPhase hides it. The captured RefPtr keeps the card alive
                // until then.
                card->runAction(engine::Sequence::create(
                    engine::DelayTime::create(2.8f), engine::CallFunc::create([this, card, code, receiverSlot] {
                        card->setTextureWithCode(code);
                        engine::log("index finish swap: %d", receiverSlot);
                        // Animations are stored from slot 1 on, so slot 3 uses entry 2 and slot 0
                        // has none.
                        if (receiverSlot > 0 && static_cast<size_t>(receiverSlot - 1) < listAnimReady.size() &&
                            listAnimReady[static_cast<size_t>(receiverSlot - 1)] != nullptr)
                            listAnimReady[static_cast<size_t>(receiverSlot - 1)]->setAnimation(0, "ready", true);
                    })));
            }
        }
        // Only the first fourth card starts the countdown, as endSwapPhase leaves isSwapStarted
        // set. This must come before buildSwapControls, which copies the swapSerial raised here;
        // with the old number its buttons would never be shown.
        if (!isSwapStarted) startSwapPhase();
        if (!iFolded && gameState == 1 && mine) buildSwapControls();
        return;
    }
    if (held == 4) {
        // A nonzero swapCount means the last card in the hand stands in for this one, so it only
        // takes the code. Clearing the count afterwards lets the next card through as the fifth.
        if (receiver->swapCount != 0) {
            if (receiver->listCard.back().get() != nullptr) receiver->listCard.back().get()->setTextureWithCode(code);
            engine::log("index finish swap: %d", receiverSlot);
            if (receiverSlot > 0 && static_cast<size_t>(receiverSlot - 1) < listAnimReady.size() &&
                listAnimReady[static_cast<size_t>(receiverSlot - 1)] != nullptr)
                listAnimReady[static_cast<size_t>(receiverSlot - 1)]->setAnimation(0, "ready", true);
            receiver->swapCount = 0;
        } else {
            dealCard(receiver, code);
        }
        return;
    }
    dealCard(receiver, code);
}

void ShowView::startSwapPhase() {
    isSwapStarted = true;
    // Each phase gets its own number, and its delayed end carries a copy. An end left over from
    // phase 3 does nothing once the counter is at 4, so it cannot cut the new phase short.
    const uint32_t serial = ++swapSerial;
    for (auto& anim : listAnimReady)
        if (anim != nullptr) anim->setAnimation(0, "waiting", true);
    // All animations were reset to waiting above, but only those of seats still in the game are
    // made visible.
    for (Player* seat : players) {
        const int slot = slotOf(seat);
        if (slot > 0 && !seat->isFold && static_cast<size_t>(slot - 1) < listAnimReady.size() &&
            listAnimReady[static_cast<size_t>(slot - 1)] != nullptr)
            listAnimReady[static_cast<size_t>(slot - 1)]->setVisible(true);
    }
    const engine::Size win = window();
    if (nodeSwap != nullptr) {
        if (engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/game/maubinh/start_time.png")) {
            panel->setName("show.swapPanel");
            // Sized by the window: 1280 x 720 gives a panel of about 294 x 144. The labels are
            // children of the panel, so their positions are fractions of its size, not of the
            // window.
            panel->setContentSize(engine::Size(0.23f * win.width, 0.2f * win.height));
            panel->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f + 50.f));
            nodeSwap->addChild(panel);
            const engine::Size ps = panel->getContentSize();
            if (engine::Label* title = engine::Label::createWithTTF("Swap Time", kFont, 30)) {
                title->setPosition(engine::Vec2(ps.width / 2.f, ps.height * 0.82f - 5.f));
                panel->addChild(title);
            }
            if (engine::Label* time = engine::Label::createWithTTF("08", "fonts/digital.ttf", 70)) {
                time->setName("show.swapTime");
                time->setColor(engine::Color3B(255, 255, 0));
                time->setPosition(engine::Vec2(ps.width / 2.f, ps.height * 0.36f));
                panel->addChild(time);
                lbTimeSwap = time;
            }
        }
    }
    if (lbGameName != nullptr) lbGameName->setVisible(false);
    if (lbTableInfo != nullptr) lbTableInfo->setVisible(false);
    // Matches the "08" the label starts with. The tick runs once a second, and for a player still
    // in the game the end at 7.8 s removes it before an eighth tick.
    timeSwap = 8;
    schedule([this](float dt) { updateTimeSwap(dt); }, 1.0f, kSwapTick);
    const bool iFolded = myPlayer == nullptr || myPlayer->isFold;
    engine::Action* end = engine::Sequence::create(engine::DelayTime::create(iFolded ? 4.0f : 7.8f),
                                                   engine::CallFunc::create([this, serial] { endSwapPhase(serial); }));
    end->setTag(kSwapEndTag);
    runAction(end);
}

void ShowView::endSwapPhase(uint32_t serial) {
    if (serial != swapSerial) return;
    unschedule(kSwapTick);
    // A swap click still waiting for its card is cancelled with the phase.
    stopAllActionsByTag(kSwapRetryTag);
    if (lbGameName != nullptr) lbGameName->setVisible(true);
    if (lbTableInfo != nullptr) lbTableInfo->setVisible(true);
    for (auto& anim : listAnimReady)
        if (anim != nullptr) anim->setVisible(false);
    removeArrows();
    if (nodeSwap != nullptr) nodeSwap->removeAllChildren();
    // These point at children of nodeSwap that have just been removed. The click handlers and the
    // delayed reveal test them for null, so they must be cleared together with the node.
    lbTimeSwap = nullptr;
    btnSwap = nullptr;
    btnCancelSwap = nullptr;
}

// Looks the arrows up by tag, so it can be called from either button and again from endSwapPhase
// whether or not they are still there.
void ShowView::removeArrows() {
    if (nodeSwap == nullptr) return;
    if (engine::Node* a = nodeSwap->getChildByTag(kArrowFirst)) a->removeFromParent();
    if (engine::Node* b = nodeSwap->getChildByTag(kArrowFourth)) b->removeFromParent();
}

// Builds both buttons hidden and reveals them after 0.85 s, while the arrows over the first and
// fourth cards appear at once. The betting buttons are hidden even when there is no nodeSwap to
// build on.
void ShowView::buildSwapControls() {
    if (nodeBet != nullptr) nodeBet->setVisibleAllButtonBet(false);
    if (nodeSwap == nullptr) return;
    const engine::Size win = window();
    const uint32_t serial = swapSerial;
    auto makeButton = [&](const char* name, const char* image, const char* key) -> engine::ui::Button* {
        engine::ui::Button* b = engine::ui::Button::create(image);
        if (b == nullptr) return nullptr;
        b->setName(name);
        b->setScale9Enabled(true);
        // The width follows the window, 200 at 1280 and 300 at 1920, while the height stays that
        // of the image.
        b->setContentSize(engine::Size(win.width * 200.f / 1280.f, b->getContentSize().height));
        if (engine::Label* t = engine::Label::createWithTTF(text(key), kFont, 30)) {
            t->setPosition(engine::Vec2(b->getContentSize().width / 2.f, b->getContentSize().height / 2.f));
            b->addChild(t);
        }
        b->setVisible(false);
        nodeSwap->addChild(b);
        return b;
    };
    engine::ui::Button* swap = makeButton("show.swap", "img/popups/base/btn_blue.png", "show_swap");
    engine::ui::Button* cancel = makeButton("show.cancelSwap", "img/popups/base/btn_orange.png", "show_lb_cancel");
    btnSwap = swap;
    btnCancelSwap = cancel;
    if (swap != nullptr) {
        const engine::Size s = swap->getContentSize();
        // At a window width of 1280 the swap button sits at x = 965 and the cancel button at 1175:
        // 210 apart for a width of 200, which leaves a gap of 10.
        swap->setPosition(engine::Vec2(win.width - 1.5f * s.width - 15.f, s.height / 2.f + 15.f));
        swap->addClickEventListener([this](engine::Ref*) {
            soldSwapCard(myFourthCode);
            if (btnSwap != nullptr) btnSwap->setVisible(false);
            if (btnCancelSwap != nullptr) btnCancelSwap->setVisible(false);
            SoundManager::playSFX("sounds/click.mp3");
            removeArrows();
        });
    }
    if (cancel != nullptr) {
        const engine::Size s = cancel->getContentSize();
        cancel->setPosition(engine::Vec2(win.width - s.width / 2.f - 5.f, s.height / 2.f + 15.f));
        cancel->addClickEventListener([this](engine::Ref*) {
            removeArrows();
            if (btnSwap != nullptr) btnSwap->setVisible(false);
            if (btnCancelSwap != nullptr) btnCancelSwap->setVisible(false);
            SoundManager::playSFX("sounds/click.mp3");
            if (isSwapStarted) SocketSend::sendSwapRequestShow("false");
            engine::log("on click cancel swap between card 1-4");
        });
    }
    roundSteps.later(this, 0.85f, kSwapButtonsTag, [this, serial] {
        // The serial drops a reveal that belongs to an earlier phase. It does not change when a
        // phase ends, so the null tests cover a phase that is already over.
        if (serial != swapSerial) return;
        if (btnSwap != nullptr) btnSwap->setVisible(true);
        if (btnCancelSwap != nullptr) btnCancelSwap->setVisible(true);
        engine::log("on active btn swap");
    });
    engine::Vec2 first;
    if (myPlayer != nullptr && !myPlayer->listCard.empty() && myPlayer->listCard[0].get() != nullptr)
        first = myPlayer->listCard[0].get()->getPosition();
    for (int i = 0; i < 2; ++i) {
        if (engine::Scale9Sprite* arrow = engine::Scale9Sprite::create("img/game/show/narrow.png")) {
            arrow->setTag(i == 0 ? kArrowFirst : kArrowFourth);
            // The offsets are -30 and 150 from the first card: with that card at (400, 100) the
            // arrows stand at (370, 190) and (550, 190).
            arrow->setPosition(first + engine::Vec2(-30.f + 180.f * static_cast<float>(i), 90.f));
            nodeSwap->addChild(arrow);
        }
    }
}

// Exchanges the codes shown by the first and fourth cards, then tells the server. The cards keep
// their places in listCard. If the hand does not yet have the expected fourth card, it tries again
// every 0.1 s until endSwapPhase stops the retry by its tag.
void ShowView::soldSwapCard(int code) {
    // Only while this game's swap phase runs: a late retry never swaps the
    // cards of the next game nor sends for a game that has ended.
    if (!isSwapStarted) return;
    Player* me = myPlayer;
    if (me != nullptr && me->listCard.size() == 4 && me->listCard[0].get() != nullptr &&
        me->listCard[3].get() != nullptr && me->listCard[3].get()->encodeCard() == code && code > 0) {
        // Read before either card changes, or the first card's code would be lost.
        const int f = me->listCard[0].get()->encodeCard();
        me->listCard[3].get()->setTextureWithCode(f);
        me->listCard[0].get()->setTextureWithCode(code);
        SocketSend::sendSwapRequestShow("true");
        engine::log("on click swap between card 1-4");
        return;
    }
    engine::Action* retry = engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                     engine::CallFunc::create([this, code] { soldSwapCard(code); }));
    retry->setTag(kSwapRetryTag);
    runAction(retry);
}

void ShowView::playerBet(std::string name, long long amount) {
    engine::log("on firtsbet ok, name bet : %s", name.c_str());
    if (players.empty()) return;
    Player* seat = getPlayer(name);
    if (seat == nullptr || seat->playerView == nullptr) return;
    SoundManager::playSFX("sounds/bet.mp3");
    // Fills the round bet only while it is 0; the game total below grows by the amount in either
    // case.
    if (seat->betMoney == 0) seat->betMoney = amount;
    gameBet(seat) = money::addSaturated(gameBet(seat), amount);
    seat->updateMoney(money::subSaturated(seat->money, amount), false);
    const int slot = slotOf(seat);
    if (slot >= 0 && listBoxBet[static_cast<size_t>(slot)] != nullptr)
        listBoxBet[static_cast<size_t>(slot)]->setValue(amount);
    maxBetRound = std::max<int64_t>(maxBetRound, seat->betMoney);
    if (isLocal(seat) && nodeBet != nullptr) {
        myBetRound = seat->betMoney;
        // The raise cap is what remains after matching the highest bet. With 900 left, 100 already
        // bet and a highest bet of 300, it is 900 + 100 - 300 = 700.
        nodeBet->setValue(stake, money::subSaturated(money::addSaturated(seat->money, myBetRound), maxBetRound));
    }
}
