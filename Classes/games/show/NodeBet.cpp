/*
 * Builds the betting row and the raise panel, then turns each press into a socket message or into
 * a choice held for later. The table's numbers come in through setValue, updatePotValue and
 * updateStatusButton; the first two belong before the third, which hands minBet and maxBet to
 * ShowRules to pick the visible buttons. isMyTurn decides what fold, check and call do: send at
 * once, or toggle one of the isHold flags. updateStatusButton reads those flags when the turn
 * arrives and runs the same click handlers, so a held choice and a live press share one sending
 * path. Bet and raise only open the panel; the amount set there goes out on confirm, while its pot
 * and all-in keys send directly.
 */
#include "games/show/NodeBet.h"

#include <algorithm>
#include <string>

#include "core/ConfigLoader.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "games/show/rules/ShowRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/rules/MoneyMath.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr const char* kClick = "sounds/click.mp3";
constexpr const char* kBoxEmpty = "img/game/show/cb_not.png";
constexpr const char* kBoxTicked = "img/game/show/cb_ok.png";

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }

// Accepts null because a button or box whose picture failed to load leaves its member empty, and
// the callers pass members unchecked.
void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void tick(engine::Sprite* box, bool ticked) {
    if (box != nullptr) box->setTexture(ticked ? kBoxTicked : kBoxEmpty);
}

engine::Label* label(const std::string& s, float size) { return engine::Label::createWithTTF(s, kFont, size); }

}  // namespace

// Two-step creation: autorelease comes only after both steps succeed, because a panel already
// handed to the release pool must not be deleted here.
NodeBet* NodeBet::create() {
    auto* panel = new NodeBet();
    if (!panel->init() || !panel->build()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// Widgets come first, since the hiding below works on the members they fill. Everything starts
// hidden, and the row appears once updateStatusButton or setVisibleAllButtonBet shows it.
bool NodeBet::build() {
    buildSlidePanel();
    buildButtons();
    isMyTurn = false;
    clearHolds();
    for (engine::ui::Button* b : {btnFold.get(), btnCheckFold.get(), btnCall.get(), btnCheck.get(), btnBet.get(),
                                  btnConfirm.get(), btnRaise.get(), btnAllIn.get(), btnCallAny.get()})
        show(b, false);
    show(nodeSlide, false);
    return true;
}

// All positions are fractions of the panel, so w and h are read only after its size is set. In a
// 1280 x 720 window the panel is 384 wide and 720 high, and with its lower right corner at (1280,
// -60) it reaches from y -60 to 660.
void NodeBet::buildSlidePanel() {
    const engine::Size win = window();
    engine::ui::Button* panel =
        engine::ui::Button::create("img/game/show/bg.png", "img/game/show/bg.png", "img/game/show/bg.png");
    if (panel == nullptr) return;
    panel->setName("show.raisePanel");
    panel->setScale9Enabled(true);
    panel->setContentSize(engine::Size(0.3f * win.width, win.height));
    panel->setAnchorPoint(engine::Vec2(1.f, 0.f));
    panel->setPosition(engine::Vec2(win.width, -60.f));
    addChild(panel);
    nodeSlide = panel;
    const float w = panel->getContentSize().width;
    const float h = panel->getContentSize().height;

    if (engine::ui::Slider* bar = engine::ui::Slider::create()) {
        bar->setName("show.slider");
        bar->loadBarTexture("img/game/show/bg_slide.png");
        bar->setScale9Enabled(true);
        // The bar is turned a quarter below, so its width runs along the panel's height: with h =
        // 720 and w = 384 it is 468 long and about 104 thick.
        bar->setContentSize(engine::Size(0.65f * h, 0.27f * w));
        bar->setRotation(-90.f);
        bar->setPosition(engine::Vec2(0.75f * w, 0.5f * h));
        // 2 is the lowest resting position, the counterpart of the 98 that means all-in; setValue,
        // onBetClick and percentChangedEvent put the slider back to it.
        bar->setPercent(2);
        // The event type travels as an int because the header only forward-declares Slider and
        // cannot name its nested enum.
        bar->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) {
            percentChangedEvent(sender, static_cast<int>(type));
        });
        panel->addChild(bar);
        slider = bar;
    }

    // One line per key of the panel, y being a fraction of its height. sized marks the keys
    // stretched to a common width, 150 in a 1280 wide window; the plus and minus pictures keep
    // their own size.
    struct Key {
        const char* name;
        const char* image;
        std::string title;
        float y;
        bool sized;
        void (NodeBet::*handler)(engine::Ref*);
    };
    const Key keys[] = {
        {"show.panelAllIn", "img/popups/base/btn_blue.png", text("show_lb_allin"), 0.75f, true, &NodeBet::onAllInClick},
        {"show.pot", "img/popups/base/btn_blue.png", "Pot", 0.61f, true, &NodeBet::on1PotClick},
        {"show.halfPot", "img/popups/base/btn_blue.png", "1/2 Pot", 0.47f, true, &NodeBet::on1per2Click},
        {"show.plus", "img/game/show/btn_add.png", "", 0.33f, false, &NodeBet::onAdd2MarkClick},
        {"show.minus", "img/game/show/btn_sub.png", "", 0.19f, false, &NodeBet::onSub2MarkClick},
    };
    for (const Key& k : keys) {
        engine::ui::Button* b = engine::ui::Button::create(k.image);
        if (b == nullptr) continue;
        b->setName(k.name);
        if (k.sized) {
            b->setScale9Enabled(true);
            b->setContentSize(engine::Size(win.width * 150.f / 1280.f, 0.95f * b->getContentSize().height));
        }
        b->setPosition(engine::Vec2(0.35f * w, k.y * h));
        if (!k.title.empty()) {
            if (engine::Label* t = label(k.title, 27)) {
                t->setPosition(engine::Vec2(b->getContentSize().width / 2.f, b->getContentSize().height / 2.f));
                b->addChild(t);
            }
        }
        // Copied out because the lambda outlives this function while the keys array does not;
        // capturing k by reference would leave it dangling at the first press.
        auto handler = k.handler;
        b->addClickEventListener([this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        panel->addChild(b);
    }

    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::create("img/game/show/bg_chip.png")) {
        plate->setContentSize(engine::Size(0.81f * w, 0.1f * win.height));
        plate->setPosition(engine::Vec2(0.55f * w, 0.92f * h));
        panel->addChild(plate);
        if (engine::Label* value = label("", 40)) {
            value->setName("show.betValue");
            value->setPosition(engine::Vec2(plate->getContentSize().width / 2.f, plate->getContentSize().height / 2.f));
            plate->addChild(value);
            lbBetValue = value;
        }
    }

    // The chips form an upright pile, each 0.22 of a chip's length above the one before: with a
    // length of 100, chip 0 stands at y 125 and chip 3 at 191. The content width serves as that
    // length because the picture is turned a quarter.
    listChip.clear();
    for (int i = 0; i < kChips; ++i) {
        engine::Scale9Sprite* chip = engine::Scale9Sprite::create("img/game/show/ic_chip.png");
        if (chip != nullptr) {
            chip->setRotation(-90.f);
            chip->setPosition(
                engine::Vec2(0.75f * w, chip->getContentSize().width * static_cast<float>(i) * 0.22f + 125.f));
            chip->setVisible(i == 0);
            panel->addChild(chip);
        }
        // Stored even when null, so that the index stays the chip's place in the pile and the
        // list's size stays kChips, which percentChangedEvent passes to chipCount.
        listChip.emplace_back(chip);
    }
    // Must follow the creation of lbBetValue, otherwise the label stays blank. With both limits
    // still 0, the test 0 >= 0 makes it show the all-in text until setValue brings real limits.
    setCurrentBet(minBet);
}

// Nine buttons share three columns, so those in one column lie on top of each other and only
// visibility tells them apart. Two passes are needed: the second gives every button the size of
// btnBet, which the first pass creates only as its fifth row.
void NodeBet::buildButtons() {
    const engine::Size win = window();
    struct Row {
        engine::TreePtr<engine::ui::Button>* button;
        engine::TreePtr<engine::Label>* title;
        engine::TreePtr<engine::Sprite>* box;
        const char* name;
        const char* image;
        const char* key;
        float fontSize;
        int column;  // 0 left, 1 middle, 2 right
        void (NodeBet::*handler)(engine::Ref*);
    };
    const Row rows[] = {
        {&btnFold, &lbFold, &cbFold, "show.fold", "img/popups/base/btn_red.png", "show_lb_fold", 27, 0,
         &NodeBet::onFordClick},
        {&btnCheckFold, &lbCheckFold, &cbCheckFold, "show.checkFold", "img/popups/base/btn_red.png",
         "show_lb_fold_check", 25, 0, &NodeBet::onCheckFordClick},
        {&btnCall, &lbCall, &cbCall, "show.call", "img/popups/base/btn_orange.png", "show_lb_call", 27, 1,
         &NodeBet::onCallClick},
        {&btnCheck, &lbCheck, &cbCheck, "show.check", "img/popups/base/btn_orange.png", "show_lb_check", 27, 1,
         &NodeBet::onCheckClick},
        {&btnBet, &lbBet, nullptr, "show.bet", "img/popups/base/btn_blue.png", "show_lb_bet", 27, 2,
         &NodeBet::onBetClick},
        {&btnConfirm, &lbConfirm, nullptr, "show.confirm", "img/popups/base/btn_blue.png", "show_lb_confirm", 27, 2,
         &NodeBet::onConfirmClick},
        {&btnRaise, &lbRaise, nullptr, "show.raise", "img/popups/base/btn_blue.png", "show_lb_raise", 27, 2,
         &NodeBet::onBetClick},
        {&btnAllIn, &lbAllIn, nullptr, "show.allIn", "img/popups/base/btn_blue.png", "show_lb_allin", 27, 2,
         &NodeBet::onAllInClick},
        {&btnCallAny, &lbCallAny, &cbCallAny, "show.callAny", "img/popups/base/btn_blue.png", "show_lb_callany", 27, 2,
         &NodeBet::onCallAnyClick},
    };
    const float width = win.width * 200.f / 1280.f;
    for (const Row& r : rows) {
        engine::ui::Button* b = engine::ui::Button::create(r.image);
        if (b == nullptr) continue;
        b->setName(r.name);
        b->setScale9Enabled(true);
        b->setContentSize(engine::Size(width, b->getContentSize().height));
        auto handler = r.handler;
        b->addClickEventListener([this, handler](engine::Ref* sender) { (this->*handler)(sender); });
        addChild(b);
        *r.button = b;
    }
    // Every button has the bet button's size.
    const engine::Size size = btnBet != nullptr ? btnBet->getContentSize() : engine::Size(width, 0.f);
    const float W = size.width;
    const float Wc = btnCheck != nullptr ? btnCheck->getContentSize().width : W;
    // Centres counted back from the right edge, with 5 between neighbours and 5 at the edge. For a
    // window 1280 wide and buttons of 200 they are 765, 970 and 1175.
    const float xs[] = {win.width - W / 2.f - 2.f * Wc - 15.f, win.width - W / 2.f - Wc - 10.f,
                        win.width - W / 2.f - 5.f};
    for (const Row& r : rows) {
        engine::ui::Button* b = r.button->get();
        if (b == nullptr) continue;
        b->setContentSize(size);
        b->setPosition(engine::Vec2(xs[r.column], size.height / 2.f - 50.f));
        engine::Node* holder = b;
        // Confirm is drawn by a looping skeleton, so its own plate is made transparent and the
        // button serves as the touch area. The title then hangs on the skeleton, which sits at the
        // button's centre; that is why its position below starts from zero instead of half the
        // size.
        if (r.button == &btnConfirm) {
            b->setOpacity(0);
            engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(
                "img/game/show/btn_confirm/button_confirm.json", "img/game/show/btn_confirm/button_confirm.atlas", 1.f);
            if (anim != nullptr) {
                anim->setAnimation(0, "animation", true);
                anim->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
                b->addChild(anim);
                animConfirm = anim;
                holder = anim;
            }
        }
        if (engine::Label* t = label(text(r.key), r.fontSize)) {
            const engine::Vec2 centre =
                holder == b ? engine::Vec2(size.width / 2.f, size.height / 2.f) : engine::Vec2::ZERO;
            // Titles with a tick box move 10 to the right to leave room for the box near the left
            // edge.
            t->setPosition(centre + engine::Vec2(r.box != nullptr ? 10.f : 0.f, 0.f));
            holder->addChild(t);
            *r.title = t;
        }
        if (r.box != nullptr) {
            if (engine::Sprite* box = engine::Sprite::create(kBoxEmpty)) {
                box->setPosition(engine::Vec2(0.18f * W, size.height / 2.f + 5.f));
                b->addChild(box);
                *r.box = box;
            }
        }
    }
}

// The limits are stored before setCurrentBet runs, because that compares the bet with maxBet to
// choose the label's text.
void NodeBet::setValue(long long min, long long max) {
    minBet = min;
    maxBet = max;
    setCurrentBet(min);
    if (slider != nullptr) slider->setPercent(2);
}

void NodeBet::updatePotValue(long long pot) { potValue = pot; }

// Stores the bet as given, without clamping it to the limits. Only the label depends on maxBet:
// with maxBet 1000, a bet of 999 is shown as money and 1000 as the all-in text.
void NodeBet::setCurrentBet(long long bet) {
    currentBet = bet;
    if (lbBetValue == nullptr) return;
    lbBetValue->setString(bet >= maxBet ? text("show_lb_allin")
                                        : StringUtil::formatMoneyNumber(static_cast<double>(bet)));
}

int NodeBet::visibleChips() const {
    int n = 0;
    for (const auto& chip : listChip)
        if (chip != nullptr && chip->isVisible()) ++n;
    return n;
}

// Shows the first count chips and hides the rest; 0 hides the whole pile, and a count above the
// list's size shows all of it.
void NodeBet::showChips(int count) {
    for (size_t i = 0; i < listChip.size(); ++i)
        if (listChip[i] != nullptr) listChip[i]->setVisible(static_cast<int>(i) < count);
}

// Other slider events only set isClick; the bet changes on a percentage change alone. The slider
// is kept between 2 and 98: at 99 it is put back to 98 and the bet becomes maxBet, whatever
// sliderBet would have given. onConfirmClick relies on that 98 to tell an all-in from a raise.
void NodeBet::percentChangedEvent(engine::Ref*, int eventType) {
    isClick = true;
    if (eventType != static_cast<int>(engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) || slider == nullptr)
        return;
    const int p = slider->getPercent();
    showChips(ShowRules::chipCount(p, static_cast<int>(listChip.size())));
    if (p >= 98) {
        slider->setPercent(98);
        currentBet = maxBet;
        if (lbBetValue != nullptr) lbBetValue->setString(text("show_lb_allin"));
        return;
    }
    // Only the knob is moved back; the bet is still worked out from the percentage read before, so
    // a drag to 0 passes 0 to sliderBet.
    if (p < 2) slider->setPercent(2);
    setCurrentBet(ShowRules::sliderBet(p, minBet, maxBet));
}

// Any value of up other than 1 steps down. The slider has to follow the new bet, because
// onConfirmClick looks at its position and not just at currentBet. The closing setCurrentBet
// refreshes the label.
void NodeBet::calculator_chip_addsub(int up) {
    isClick = true;
    currentBet = ShowRules::stepBet(currentBet, minBet, maxBet, up == 1);
    if (slider != nullptr) slider->setPercent(ShowRules::sliderPercentAfterStep(currentBet, maxBet));
    setCurrentBet(currentBet);
}

void NodeBet::onAdd2MarkClick(engine::Ref*) { calculator_chip_addsub(1); }
void NodeBet::onSub2MarkClick(engine::Ref*) { calculator_chip_addsub(0); }

// Serves both the bet and the raise button. Nothing is sent yet: confirm takes their place in the
// right column, and pile, bet and slider all go back to the minimum so that an amount from an
// earlier opening does not carry over.
void NodeBet::onBetClick(engine::Ref*) {
    isClick = true;
    show(nodeSlide, true);
    show(btnBet, false);
    show(btnRaise, false);
    show(btnConfirm, true);
    showChips(1);
    setCurrentBet(minBet);
    if (slider != nullptr) slider->setPercent(2);
    SoundManager::playSFX(kClick);
}

// A negative bet sends nothing and leaves the raise panel open. Otherwise the slider's position
// chooses the message: at 98 or above the all-in message without an amount, below that a raise of
// currentBet.
void NodeBet::onConfirmClick(engine::Ref*) {
    isClick = false;
    if (currentBet < 0) return;
    if (slider != nullptr && slider->getPercent() >= 98) {
        SocketSend::sendAllinShow();
    } else {
        SocketSend::sendRaiseShow(currentBet);
    }
    show(nodeSlide, false);
    SoundManager::playSFX(kClick);
}

void NodeBet::onAllInClick(engine::Ref*) {
    isClick = false;
    SocketSend::sendRaiseShow(allInValue);
    show(nodeSlide, false);
}

// Sends at once, past the slider and confirm: the amount comes from the last updatePotValue and
// maxBet, and currentBet stays as it was.
void NodeBet::on1PotClick(engine::Ref*) {
    isClick = false;
    SocketSend::sendRaiseShow(ShowRules::potRaise(potValue, maxBet));
    show(nodeSlide, false);
}

void NodeBet::on1per2Click(engine::Ref*) {
    isClick = false;
    SocketSend::sendRaiseShow(ShowRules::halfPotRaise(potValue, maxBet));
    show(nodeSlide, false);
}

// Every advance choice passes through here before it is set, which keeps at most one hold flag
// true; updateViewBtnWhenHold and updateStatusButton test the flags one after another on that
// basis.
void NodeBet::clearHolds() { isHoldCheck = isHoldCheckFold = isHoldFold = isHoldCall = isHoldCallAny = false; }

// Ends the lock that a live press puts on its button, so one turn's action is not sent twice by a
// quick second tap. The delay runs as an action of this panel, and the pointer is tested again
// when it fires half a second later.
void NodeBet::reenableLater(engine::ui::Button* button) {
    if (button == nullptr) return;
    engine::TreePtr<engine::ui::Button> held(button);
    engine::Action* a = engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([held] {
                                                     if (held != nullptr) held->setEnabled(true);
                                                 }));
    runAction(a);
}

// In turn it sends and drops the two holds that can lead here, so a choice once carried out is not
// repeated next turn. Out of turn it only toggles the hold.
void NodeBet::onCheckClick(engine::Ref*) {
    isClick = false;
    if (isMyTurn) {
        if (btnCheck != nullptr) btnCheck->setEnabled(false);
        isHoldCheck = isHoldCheckFold = false;
        SocketSend::sendCheckShow();
    } else {
        // Read before clearHolds wipes it. With check already held, next is false and nothing
        // stays held; with fold held, next is true, fold is dropped and check takes over.
        const bool next = !isHoldCheck;
        clearHolds();
        isHoldCheck = next;
    }
    updateViewBtnWhenHold();
    show(nodeSlide, false);
    SoundManager::playSFX(kClick);
    reenableLater(btnCheck);
}

void NodeBet::onFordClick(engine::Ref*) {
    isClick = false;
    if (isMyTurn) {
        if (btnFold != nullptr) btnFold->setEnabled(false);
        // Both flags go because a held check-or-fold also ends in a fold when there is a bet to
        // match.
        isHoldFold = isHoldCheckFold = false;
        SocketSend::sendFoldShow();
    } else {
        const bool next = !isHoldFold;
        clearHolds();
        isHoldFold = next;
    }
    updateViewBtnWhenHold();
    show(nodeSlide, false);
    SoundManager::playSFX(kClick);
    reenableLater(btnFold);
}

void NodeBet::onCallClick(engine::Ref*) {
    isClick = false;
    if (isMyTurn) {
        if (btnCall != nullptr) btnCall->setEnabled(false);
        // updateStatusButton reaches this handler from either call hold, so both are used up here.
        isHoldCall = isHoldCallAny = false;
        SocketSend::sendCallShow();
    } else {
        const bool next = !isHoldCall;
        clearHolds();
        isHoldCall = next;
    }
    updateViewBtnWhenHold();
    show(nodeSlide, false);
    SoundManager::playSFX(kClick);
    reenableLater(btnCall);
}

// Has no turn branch and never sends: it only toggles the hold, and updateStatusButton later
// settles whether that becomes a check or a fold.
void NodeBet::onCheckFordClick(engine::Ref*) {
    isClick = false;
    const bool next = !isHoldCheckFold;
    clearHolds();
    isHoldCheckFold = next;
    updateViewBtnWhenHold();
    show(nodeSlide, false);
    SoundManager::playSFX(kClick);
}

void NodeBet::onCallAnyClick(engine::Ref*) {
    isClick = false;
    const bool next = !isHoldCallAny;
    clearHolds();
    isHoldCallAny = next;
    updateViewBtnWhenHold();
    SoundManager::playSFX(kClick);
}

// Redraws from the flags alone: all boxes are emptied first, so a choice that was replaced or
// dropped loses its tick.
void NodeBet::updateViewBtnWhenHold() {
    for (engine::Sprite* box : {cbCheck.get(), cbFold.get(), cbCheckFold.get(), cbCall.get(), cbCallAny.get()})
        tick(box, false);
    if (isHoldCheck) {
        tick(cbCheck, true);
    } else if (isHoldFold) {
        tick(cbFold, true);
    } else if (isHoldCheckFold) {
        tick(cbCheckFold, true);
    } else if (isHoldCall) {
        tick(cbCall, true);
    } else if (isHoldCallAny) {
        tick(cbCallAny, true);
    }
}

// Dropping the holds first means a choice made in advance does not survive the row being hidden;
// updateStatusButton relies on this when the game is not playing.
void NodeBet::setVisibleAllButtonBet(bool visible) {
    clearHolds();
    for (engine::ui::Button* b : {btnFold.get(), btnCheckFold.get(), btnCall.get(), btnCheck.get(), btnBet.get(),
                                  btnConfirm.get(), btnRaise.get(), btnAllIn.get(), btnCallAny.get()})
        show(b, visible);
    show(nodeSlide, false);
}

// The boxes are children of their buttons, so one that is switched on here still appears only
// while its button is visible.
void NodeBet::setVisibleCheckbox(bool visible) {
    for (engine::Sprite* box : {cbCheck.get(), cbFold.get(), cbCheckFold.get(), cbCall.get(), cbCallAny.get()})
        show(box, visible);
}

// The order matters: isMyTurn is stored before any click handler runs, and the holds are adjusted
// to the new bets before one is carried out. Button visibility is set last, from ShowRules.
void NodeBet::updateStatusButton(bool isPlaying, long long bigBet, long long myBet, bool myTurn, int) {
    isClick = false;
    setVisibleCheckbox(!myTurn);
    isMyTurn = myTurn;
    // Someone has bet more than the player, so checking is no longer possible. With bigBet 500 and
    // myBet 200 a held check is dropped, while a held check-or-fold becomes a plain fold, and the
    // redraw below moves its tick to the fold box.
    if (myBet < bigBet) {
        isHoldCheck = false;
        if (isHoldCheckFold) {
            isHoldCheckFold = false;
            isHoldFold = true;
        }
    }
    updateViewBtnWhenHold();
    if (!isPlaying) {
        setVisibleAllButtonBet(false);
        return;
    }
    const long long toCall = money::subSaturated(bigBet, myBet);
    const ShowRules::CallInfo call = ShowRules::callFor(toCall, maxBet);
    if (lbCall != nullptr) {
        const std::string callText = text("show_lb_call");
        switch (call.text) {
            case ShowRules::CallText::Call:
                lbCall->setString(callText);
                break;
            case ShowRules::CallText::Check:
                lbCall->setString(text("show_lb_check"));
                break;
            case ShowRules::CallText::CallSpaced:
                lbCall->setString(callText + " (" + StringUtil::formatMoneyNumber(static_cast<double>(call.shown)) +
                                  ")");
                break;
            case ShowRules::CallText::CallTight:
                lbCall->setString(callText + "(" + StringUtil::formatMoneyNumber(static_cast<double>(call.shown)) +
                                  ")");
                break;
        }
        // Length is counted in code points, not bytes, since translated texts may take several
        // bytes per character. A text of 11 keeps size 27, one of 12 drops to 24.
        if (call.sized) lbCall->setSystemFontSize(StringUtil::codePointCount(lbCall->getString()) > 11 ? 24.f : 27.f);
    }
    // A held call stands only for the price it was made at. If lastCallValue is 200 and the call
    // now costs 500, the hold is dropped and 500 becomes the new mark; a held call-any is left
    // alone.
    if (lastCallValue < call.amount) {
        isHoldCall = false;
        lastCallValue = call.amount;
    }
    show(nodeSlide, false);
    const ShowRules::TurnButtons row = ShowRules::buttonsFor(myTurn, bigBet, myBet, minBet, maxBet);
    // The handlers see isMyTurn as true here, so they send instead of toggling a hold; they ignore
    // their sender, which is why null will do.
    if (myTurn) {
        // The held choice goes out at once; the row is then laid out anyway.
        if (isHoldCheck) {
            onCheckClick(nullptr);
        } else if (isHoldFold) {
            onFordClick(nullptr);
        } else if (isHoldCheckFold) {
            if (myBet < bigBet) {
                onFordClick(nullptr);
            } else {
                onCheckClick(nullptr);
            }
        } else if (isHoldCallAny) {
            onCallClick(nullptr);
        } else if (isHoldCall) {
            // Reached only when the price test above has let the held call stand.
            onCallClick(nullptr);
        }
        show(btnConfirm, false);
    } else {
        show(btnConfirm, false);
    }
    // Runs after the held choice, so the row follows ShowRules whether or not a handler was
    // called.
    show(btnFold, row.fold);
    show(btnCheckFold, row.checkFold);
    show(btnCall, row.call);
    show(btnCheck, row.check);
    show(btnBet, row.bet);
    show(btnRaise, row.raise);
    show(btnAllIn, row.allIn);
    show(btnCallAny, row.callAny);
}
