/*
 * Builds a message box over the visible area and runs the pressed button's action before the box
 * leaves its parent. create and init make the touch blocker, the dimming and the panel; setType
 * then adds the buttons and starts the opening animation, so it must come before setTimeCountDown,
 * which needs a button and its label. Clicks and the countdown meet in pressButton, go through
 * that button's handler and end in press, which runs the action and then onClose. The corner
 * button goes straight to onClose.
 */
#include "ui/DialogUtil.h"

#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"

// The dialog comes back autoreleased, so the caller adds it to a parent or retains it before the
// pool drains. Null when init fails, for example without the panel picture.
DialogUtil* DialogUtil::create() {
    auto* dialog = new DialogUtil();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool DialogUtil::init() {
    if (!engine::Node::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size win = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Takes every touch around the panel.
    engine::ui::Layout* blocker = engine::ui::Layout::create();
    blocker->setContentSize(win);
    blocker->setPosition(origin);
    blocker->setTouchEnabled(true);
    addChild(blocker);

    // Starts fully clear and darkens to opacity 120 of 255 in 0.3 s; if the layer cannot be made,
    // only the dimming is lost.
    if (engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height)) {
        dim->setPosition(origin);
        addChild(dim);
        dim->runAction(engine::FadeTo::create(0.3f, 120));
    }

    _background = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    // The panel carries the message and the buttons, so the dialog fails without it, while a
    // missing message label is tolerated.
    if (_background == nullptr) return false;
    _background->setContentSize(engine::Size(kWidth, kHeight));
    _background->setPosition(origin.x + win.width / 2.f, origin.y + win.height / 2.f);
    addChild(_background);

    _messageLabel = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    if (_messageLabel != nullptr) {
        _messageLabel->setColor(engine::Color3B::WHITE);
        _messageLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        // Lines wrap at 580 of the panel's 660 units, which leaves 40 on either side of the
        // centred label.
        _messageLabel->setMaxLineWidth(580.f);
        _messageLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _messageLabel->setPosition(kWidth / 2.f, kHeight * 0.65f);
        _background->addChild(_messageLabel);
    }
    return true;
}

void DialogUtil::setMessage(const std::string& text) {
    _message = text;
    if (_messageLabel != nullptr) _messageLabel->setString(text);
}

int DialogUtil::getButtonCount() const {
    // _type starts at -1, so before setType the count is 0 and the three click handlers do
    // nothing.
    if (_type < 0 || _type > 2) return 0;
    return _type + 1;
}

void DialogUtil::setType(DIALOG_TYPE type, const std::string& text1, const std::string& text2,
                         const std::string& text3) {
    _type = type;
    const std::string texts[3] = {text1, text2, text3};
    const int count = getButtonCount();
    static const std::string* const kImages[3][3] = {
        {&res::IMG_POPUPS_BASE_BTN_BLUE_PNG, nullptr, nullptr},
        {&res::IMG_POPUPS_BASE_BTN_BLUE_PNG, &res::IMG_POPUPS_BASE_BTN_ORANGE_PNG, nullptr},
        {&res::IMG_POPUPS_BASE_BTN_GREEN_PNG, &res::IMG_POPUPS_BASE_BTN_BLUE_PNG, &res::IMG_POPUPS_BASE_BTN_ORANGE_PNG},
    };
    // 200 units at a visible width of 1280 and in proportion otherwise: 1600 gives 250.
    const float bw = engine::Director::getInstance()->getVisibleSize().width * 200.f / 1280.f;
    engine::Size size;
    for (int i = 0; i < 3; ++i) {
        _text[i] = i < count ? texts[i] : std::string();
        // This test comes before kImages is read: an out-of-range type has count 0 and never
        // indexes the table, and the null entries lie past the count.
        if (i >= count || _background == nullptr) continue;
        engine::ui::Button* button = engine::ui::Button::create(*kImages[type][i]);
        if (button == nullptr) continue;
        // The row shares one size: the scaled width and the height of the first button's picture.
        if (i == 0) size = engine::Size(bw, button->getContentSize().height);
        button->setScale9Enabled(true);
        button->setContentSize(size);
        button->setName("dialog_button_" + std::to_string(i + 1));
        button->addClickEventListener([this, i](engine::Ref* sender) { pressButton(i, sender); });
        _background->addChild(button);
        _button[i] = button;
        _label[i] = Util::addButtonName(button, _text[i], 30, res::FONTS_ZAWGYI_ONE_TTF, engine::Color3B::WHITE);
    }
    // With bw 200 and the middle at 330, two buttons stand at 220 and 440, 20 apart, and three at
    // 120, 330 and 540, 10 apart.
    const float middle = kWidth * 0.5f;
    if (count == 1 && _button[0] != nullptr) {
        _button[0]->setPosition(middle, kHeight * 0.15f);
    } else if (count == 2) {
        if (_button[0] != nullptr) _button[0]->setPosition(middle - bw * 0.5f - 10.f, kHeight * 0.25f);
        if (_button[1] != nullptr) _button[1]->setPosition(middle + bw * 0.5f + 10.f, kHeight * 0.25f);
    } else if (count == 3) {
        if (_button[1] != nullptr) _button[1]->setPosition(middle, kHeight * 0.15f);
        if (_button[0] != nullptr) _button[0]->setPosition(middle - bw - 10.f, kHeight * 0.15f);
        if (_button[2] != nullptr) _button[2]->setPosition(middle + bw + 10.f, kHeight * 0.15f);
    }
    if (_background != nullptr) {
        // The opacity must cascade, or the buttons and the message would show at full strength
        // while the panel fades in.
        _background->setCascadeOpacityEnabled(true);
        _background->setScale(0.f);
        _background->setOpacity(0);
        _background->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.f)),
                                                     engine::FadeIn::create(0.2f)));
    }
}

std::string DialogUtil::getButtonText(int index) const {
    if (index < 1 || index > getButtonCount()) return std::string();
    return _text[index - 1];
}

engine::ui::Button* DialogUtil::getButton(int index) const {
    if (index < 1 || index > 3) return nullptr;
    return _button[index - 1];
}

engine::Label* DialogUtil::getButtonLabel(int index) const {
    if (index < 1 || index > 3) return nullptr;
    return _label[index - 1];
}

void DialogUtil::setTimeCountDown(int seconds, DIALOG_TYPE which) {
    if (which < 0 || which > 2 || _button[which] == nullptr || _label[which] == nullptr) return;
    engine::Label* label = _label[which];
    _countDown = seconds;
    // The plain caption is kept so that a tick formats from it and not from a text already
    // numbered: "OK" with 3 shows OK (3), OK (2), OK (1), then comes the press.
    _countDownText = label->getString();
    label->setString(StringUtil::formatValues("%s (%d)", {_countDownText, _countDown}));
    // Zero or less shows the number but starts no timer; the test also keeps a negative value from
    // becoming a huge repeat count in the cast.
    if (seconds <= 0) return;
    label->runAction(
        engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(1.f),
                                                        engine::CallFunc::create([this, which] { tick(which); })),
                               static_cast<unsigned int>(seconds)));
}

void DialogUtil::tick(int index) {
    --_countDown;
    if (_countDown > 0) {
        if (_label[index] != nullptr)
            _label[index]->setString(StringUtil::formatValues("%s (%d)", {_countDownText, _countDown}));
        return;
    }
    if (_countDown == 0) pressButton(index, nullptr);
}

void DialogUtil::addButtonClose() {
    if (_background == nullptr) return;
    engine::ui::Button* button = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    if (button == nullptr) return;
    const engine::Size size = button->getContentSize();
    // The centre lies a quarter of the button's size inside the corner, so a quarter sticks out: a
    // 60 unit button is centred at 645 and reaches 675 on the 660 wide panel.
    button->setPosition(kWidth - 0.25f * size.width, kHeight - 0.25f * size.height);
    button->setName("dialog_close");
    button->addClickEventListener([this](engine::Ref*) {
        SoundManager::playSFX(res::SOUNDS_CLOSE_POPUP_MP3.c_str(), false);
        onClose();
    });
    _background->addChild(button);
    _closeButton = button;
}

void DialogUtil::press(const std::function<void()>& callback) {
    // Kept alive until the action and the close are done.
    retain();
    // A copy is run because the action may set another callback on this dialog, which would
    // replace the function during its own call.
    std::function<void()> action = callback;
    if (action) action();
    // The action may have closed the dialog already; onClose then finds no parent and does
    // nothing. No member may be used after release, which can free the dialog.
    onClose();
    release();
}

void DialogUtil::pressButton(int index, engine::Ref* sender) {
    if (index == 0)
        onBtn1Click(sender);
    else if (index == 1)
        onBtn2Click(sender);
    else
        onBtn3Click(sender);
}

void DialogUtil::onBtn1Click(engine::Ref*) {
    if (getButtonCount() >= 1) press(_callback1);
}

void DialogUtil::onBtn2Click(engine::Ref*) {
    // The layout decides: a call for a button beyond the count neither runs an action nor closes
    // the dialog.
    if (getButtonCount() >= 2) press(_callback2);
}

void DialogUtil::onBtn3Click(engine::Ref*) {
    if (getButtonCount() >= 3) press(_callback3);
}

void DialogUtil::onClose() {
    if (getParent() != nullptr) removeFromParent();
}
