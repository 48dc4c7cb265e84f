// The bet row and the bet slider of the Vevi2 table.
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "games/vevi2/Vevi2View.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "table/BetRow.h"
#include "table/ChatHistory.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
// Five stake buttons at index 0 to 4 and Max Bet at index 5.
constexpr int kRowButtons = 6;
// Each fourth line carries an amount: i = 0, 4, 8, 12 and 16, which makes five labels.
constexpr int kSlideLines = 17;

// Read from the user each time and never cached, because onFinish changes this value after a
// round.
int64_t localMoney() { return GamePlayManager::getInstance()->user->ag; }

engine::ui::Button* rowButton(const std::string& picture, float width, const std::string& caption) {
    return BetRow::makeButton(picture, width, caption);
}

void playClick() { SoundManager::playSFX("sounds/click.mp3"); }

}  // namespace

// Tries to bring the existing row back to its freshly built state. The checks come first and the
// changes after, so a false result leaves the row untouched for createListBetBtn to replace.
bool Vevi2View::resetListBetBtn(float screenWidth) {
    if (bgBet == nullptr || screenWidth != builtBetWidth || listBetValue != builtBetValues) return false;
    const engine::Node* row = bgBet.get();
    // A button whose picture failed to load is not in the list, so an incomplete row is rebuilt
    // rather than reused.
    if (listBtnBet.size() != static_cast<size_t>(kRowButtons)) return false;
    for (engine::ui::Button* button : listBtnBet)
        if (button == nullptr || button->getParent() != row) return false;
    // Each part must still hang where initNodeSlide put it. The label count is (17 + 3) / 4 = 5,
    // one for each fourth line including the first.
    if (btnBetOpen == nullptr || btnBetOpen->getParent() != row || nodeSlide == nullptr ||
        nodeSlide->getParent() != row || bgSlide == nullptr || bgSlide->getParent() != nodeSlide.get() ||
        sliderBet == nullptr || btnSlideConfirm == nullptr ||
        listSlideLabel.size() != static_cast<size_t>((kSlideLines + 3) / 4))
        return false;
    // The amount shown on the slider's ball, when its picture was there.
    if (lbSlideValue != nullptr) {
        // The amount sits in a box on the ball, or on the slider itself when there is no ball, so
        // the parents are climbed until the slider is met. Running out of parents means the label
        // belongs to something else.
        const engine::Node* up = lbSlideValue->getParent();
        while (up != nullptr && up != sliderBet.get()) up = up->getParent();
        if (up == nullptr) return false;
    }
    for (engine::Label* label : listSlideLabel)
        if (label == nullptr) return false;
    // As built: the amounts hidden and bound to nothing, the slider closed at
    // rest with its first texts, Confirm enabled. A press still down on any of
    // them ends as a cancel, as it would on a row built again.
    for (engine::ui::Button* button : listBtnBet) {
        button->setVisible(false);
        // Drops the amount bound for an earlier round; updateListBetBtn binds a new one before the
        // button is shown again.
        button->addClickEventListener(nullptr);
        button->yieldTouchToScroll();
    }
    for (engine::ui::Widget* widget :
         {static_cast<engine::ui::Widget*>(btnBetOpen.get()), static_cast<engine::ui::Widget*>(bgSlide.get()),
          static_cast<engine::ui::Widget*>(sliderBet.get()), static_cast<engine::ui::Widget*>(btnSlideConfirm.get())})
        widget->yieldTouchToScroll();
    nodeSlide->setVisible(false);
    sliderBet->setPercent(Vevi2BetRules::kRestPercent);
    if (lbSlideValue != nullptr) lbSlideValue->setString("100");
    for (engine::Label* label : listSlideLabel) label->setString("100K");
    btnSlideConfirm->setEnabled(true);
    btnSlideConfirm->setBright(true);
    return true;
}

// Either reuses the row or removes it and builds it anew. Buttons start hidden and without an
// amount; updateListBetBtn supplies both later.
void Vevi2View::createListBetBtn() {
    const float W = engine::Director::getInstance()->getVisibleSize().width;
    // A snapshot at the same stake finds the row it would build.
    if (resetListBetBtn(W)) return;
    // No real width is negative, so if building stops early the next call cannot mistake the
    // remains for a finished row.
    builtBetWidth = -1.f;
    for (engine::ui::Button* old : listBtnBet)
        if (old != nullptr) old->removeFromParent();
    listBtnBet.clear();
    if (btnBetOpen != nullptr) btnBetOpen->removeFromParent();
    if (nodeSlide != nullptr) nodeSlide->removeFromParent();
    if (bgBet == nullptr) return;
    // 200 units on a 1280 wide screen, scaled along: at 1920 a button is 300 wide.
    const float width = 200.f / 1280.f * W;
    for (int k = 0; k < kRowButtons; ++k) {
        int64_t amount = 0;
        // A short list repeats its last value: with three stakes the five buttons read 1st, 2nd,
        // 3rd, 3rd, 3rd. An empty list gives 0.
        if (!listBetValue.empty()) amount = listBetValue[std::min<size_t>(static_cast<size_t>(k), listBetValue.size() - 1)];
        const bool maxBet = k == kRowButtons - 1;
        engine::ui::Button* button =
            rowButton(maxBet ? "img/popups/base/btn_green.png" : "img/popups/base/btn_brown.png", width,
                      maxBet ? std::string("Max Bet") : StringUtil::formatMoneyNumber(static_cast<double>(amount)));
        if (button == nullptr) continue;
        button->setPosition(BetRow::place(k, maxBet, W, button->getContentSize()));
        // updateListBetBtn recognises the button by this tag, as a stake index or as Max Bet, and
        // not by its place in the list, which can have gaps.
        button->setTag(maxBet ? Vevi2BetRules::kMaxBetTag : k);
        button->setName(maxBet ? "btnMaxBet" : "btnBet" + std::to_string(k));
        button->setVisible(false);
        bgBet->addChild(button);
        listBtnBet.emplace_back(button);
    }
    // Added after Max Bet at its place: it lies on top and takes the taps.
    if (engine::ui::Button* open = rowButton("img/popups/base/btn_green.png", width, "Bet")) {
        const engine::Size s = open->getContentSize();
        open->setPosition(engine::Vec2(W - s.width / 2.f - 10.f, s.height / 2.f));
        open->setName("btnBetOpen");
        open->addClickEventListener([this](engine::Ref*) { showNodeSlide(); });
        bgBet->addChild(open);
        btnBetOpen = open;
    }
    initNodeSlide();
    // Recorded after the row is built; resetListBetBtn compares both values to decide whether it
    // can be kept.
    builtBetValues = listBetValue;
    builtBetWidth = W;
}

// Recomputes amount and visibility of each button from the present money and stake. Call it again
// whenever either changes while the row is in use.
void Vevi2View::updateListBetBtn() {
    const int64_t money = localMoney();
    for (engine::ui::Button* button : listBtnBet) {
        if (button == nullptr) continue;
        const int tag = button->getTag();
        const int64_t amount = Vevi2BetRules::buttonAmount(tag, listBetValue, money, stake);
        button->setVisible(Vevi2BetRules::buttonShown(tag, amount, money, stake));
        // The amount is captured by value: a tap sends what was worked out when the button was
        // shown. The watching state is asked at the tap, since it may have changed since then.
        button->addClickEventListener([this, amount](engine::Ref*) {
            if (isWatcher()) return;
            SocketSend::sendRaise(amount);
            playClick();
            resetBkgBet(true);
        });
    }
    updateSlideStatus();
}

// Builds group, panel, then slider, Confirm and scale lines inside the panel. Without the panel
// picture it stops with an empty group, and the users of the missing parts test for null.
void Vevi2View::initNodeSlide() {
    if (bgBet == nullptr) return;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    auto* group = engine::Node::create();
    group->setName("nodeSlide");
    group->setVisible(false);
    bgBet->addChild(group);
    nodeSlide = group;
    // The old labels went with the previous group, so the list must not keep them.
    listSlideLabel.clear();

    engine::ui::Button* panel = engine::ui::Button::create("img/game/vevi2/slide_new/bg.png",
                                                           "img/game/vevi2/slide_new/bg.png",
                                                           "img/game/vevi2/slide_new/bg.png");
    if (panel == nullptr) return;
    panel->setScale9Enabled(true);
    panel->setContentSize(engine::Size(0.11f * win.width, 0.83f * win.height));
    const engine::Size ps = panel->getContentSize();
    // The panel's centre lies 0.77 of its width from the right edge, which leaves a gap of 0.27 of
    // that width.
    panel->setPosition(engine::Vec2(win.width - 0.77f * ps.width, ps.height / 2.f));
    panel->setName("bgSlide");
    group->addChild(panel);
    bgSlide = panel;

    if (engine::ui::Slider* slider = engine::ui::Slider::create()) {
        slider->loadBarTexture("img/game/vevi2/slide_new/bg_bot.png");
        slider->loadSlidBallTextures("img/game/vevi2/slide_new/slide.png");
        slider->loadProgressBarTexture("img/game/vevi2/slide_new/bg_top.png");
        slider->setScale9Enabled(true);
        // Length and thickness are swapped on purpose, because the slider is turned upright below.
        // On 1280 x 720 the panel is about 141 x 598, so the slider is about 478 long and 113
        // thick.
        slider->setContentSize(engine::Size(0.8f * ps.height, 0.8f * ps.width));
        slider->setPercent(Vevi2BetRules::kRestPercent);
        slider->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) {
            percentChangedEvent(sender, static_cast<int>(type));
        });
        slider->setPosition(engine::Vec2(0.5f * ps.width, 0.56f * ps.height));
        slider->setRotation(-90.f);
        slider->setName("sliderBet");
        panel->addChild(slider);
        sliderBet = slider;
        engine::Node* ball = slider->getSlidBallRenderer();
        if (engine::Sprite* box = engine::Sprite::create("img/game/vevi2/slide_new/box.png")) {
            // The box is a child of the ball so that it travels with it; with no ball it stays
            // fixed on the slider.
            const engine::Vec2 at = ball != nullptr ? ball->getPosition() : engine::Vec2::ZERO;
            box->setPosition(at + engine::Vec2(10.f, 4.f * box->getContentSize().width - 10.f));
            (ball != nullptr ? ball : static_cast<engine::Node*>(slider))->addChild(box);
            if (engine::Label* value = engine::Label::createWithTTF("100", kFont, 30)) {
                const engine::Size bs = box->getContentSize();
                value->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f));
                // Undoes the slider's turn of -90 degrees, so the amount reads upright.
                value->setRotation(90.f);
                value->setName("lbSlideValue");
                box->addChild(value);
                lbSlideValue = value;
            }
        }
    }

    if (engine::ui::Button* confirm = rowButton("img/popups/base/btn_green.png", 200.f / 1280.f * win.width, "Confirm")) {
        confirm->setPosition(engine::Vec2(ps.width / 2.f, confirm->getContentSize().height / 2.f));
        confirm->setName("btnSlideConfirm");
        confirm->addClickEventListener([this](engine::Ref*) { onConfirmSlide(); });
        panel->addChild(confirm, 1);
        btnSlideConfirm = confirm;
    }

    for (int i = 0; i < kSlideLines; ++i) {
        // Lines run downwards from 0.93 of the panel height to 0.93 - 16 * 0.047 = 0.178.
        const engine::Vec2 at(ps.width / 2.f, ps.height * (0.93f - i * 0.047f));
        engine::Sprite* line = engine::Sprite::create("img/game/vevi2/slide_new/line.png");
        if (line != nullptr) {
            line->setPosition(at);
            panel->addChild(line);
        }
        if (i % 4 != 0) continue;
        // Where an amount is written it replaces the line. The labels are added from top to
        // bottom, and updateSlideStatus fills them from listSlideValue in that same order.
        if (line != nullptr) line->setVisible(false);
        if (engine::Label* label = engine::Label::createWithTTF("100K", kFont, 26)) {
            label->setPosition(at + engine::Vec2(0.f, 5.f));
            panel->addChild(label, 2);
            listSlideLabel.emplace_back(label);
        }
    }
}

// Derives limits, scale and Confirm from stake, banker's pot and local money. It also returns the
// choice to the minimum, so a call during a drag discards what the player had picked.
void Vevi2View::updateSlideStatus() {
    slideBounds = Vevi2BetRules::bounds(stake, bankerPot, localMoney());
    minBet = slideBounds.min;
    maxBet = slideBounds.max;
    setCurrentBet(minBet);
    if (sliderBet != nullptr) sliderBet->setPercent(Vevi2BetRules::kRestPercent);
    listSlideValue.assign(slideBounds.ticks.begin(), slideBounds.ticks.end());
    // Stops at the shorter list, so a missing label or value leaves the others correct.
    for (size_t i = 0; i < listSlideLabel.size() && i < listSlideValue.size(); ++i)
        if (listSlideLabel[i] != nullptr)
            listSlideLabel[i]->setString(StringUtil::formatMoneyNumber(static_cast<double>(listSlideValue[i])));
    if (btnSlideConfirm != nullptr) {
        btnSlideConfirm->setEnabled(slideBounds.canConfirm);
        btnSlideConfirm->setBright(slideBounds.canConfirm);
    }
}

// Reacts to changes of the percentage and ignores the slider's other events, such as press and
// release.
void Vevi2View::percentChangedEvent(engine::Ref*, int eventType) {
    if (eventType != static_cast<int>(engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)) return;
    if (sliderBet == nullptr) return;
    const int p = sliderBet->getPercent();
    if (p >= Vevi2BetRules::kTopPercent) sliderBet->setPercent(Vevi2BetRules::kTopPercent);
    // A percentage of 0, 1 or 2 moves the ball back to rest. The amount below is still worked out
    // from p as it was read, before the ball was moved.
    if (p < 3) sliderBet->setPercent(Vevi2BetRules::kRestPercent);
    setCurrentBet(Vevi2BetRules::amountAt(p, slideBounds));
}

// Field and text are changed together here, so the amount on the ball is the one onConfirmSlide
// sends.
void Vevi2View::setCurrentBet(int64_t amount) {
    currentBet = amount;
    if (lbSlideValue != nullptr) lbSlideValue->setString(StringUtil::formatMoneyNumber(static_cast<double>(amount)));
}

// Puts the panel away after a bet and brings the chat back. The choice returns to minBet, so a
// later opening does not start from the last amount.
void Vevi2View::resetBkgBet(bool) {
    if (bgBet != nullptr) bgBet->setVisible(false);
    if (chatHistory != nullptr) chatHistory->setVisible(true);
    setCurrentBet(minBet);
    if (sliderBet != nullptr) sliderBet->setPercent(Vevi2BetRules::kRestPercent);
    if (nodeSlide != nullptr) nodeSlide->setVisible(false);
}

// The slider is inside bgBet, so this has a visible effect just while the bet panel itself is
// shown.
void Vevi2View::showNodeSlide() {
    if (nodeSlide != nullptr) nodeSlide->setVisible(true);
}

void Vevi2View::onConfirmSlide() {
    if (isWatcher()) return;
    // Tests the limits once more, independent of the button's state. With limits of 100..1000 a
    // bet of 1200 is logged and not sent, and the panel stays open for another choice.
    if (!slideBounds.canConfirm || currentBet < slideBounds.min || currentBet > slideBounds.max) {
        engine::log("bet of %lld not sent: outside %lld..%lld", static_cast<long long>(currentBet),
                    static_cast<long long>(slideBounds.min), static_cast<long long>(slideBounds.max));
        return;
    }
    // Must be sent before resetBkgBet, which sets currentBet back to minBet.
    SocketSend::sendRaise(currentBet);
    playClick();
    resetBkgBet(true);
}
