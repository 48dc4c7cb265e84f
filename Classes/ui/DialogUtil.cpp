#include "ui/DialogUtil.h"

#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"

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
    _messageLabel = engine::Label::createWithTTF("", res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    if (_messageLabel != nullptr) addChild(_messageLabel);
    return true;
}

void DialogUtil::setMessage(const std::string& text) {
    _message = text;
    if (_messageLabel != nullptr) _messageLabel->setString(text);
}

int DialogUtil::getButtonCount() const {
    if (_type < 0 || _type > 2) return 0;
    return _type + 1;
}

void DialogUtil::setType(DIALOG_TYPE type, const std::string& text1, const std::string& text2,
                         const std::string& text3) {
    _type = type;
    const std::string texts[3] = {text1, text2, text3};
    for (int i = 0; i < 3; ++i) {
        _text[i] = i < getButtonCount() ? texts[i] : std::string();
        if (i < getButtonCount()) {
            engine::Label* caption = engine::Label::createWithTTF(_text[i], res::FONTS_ZAWGYI_ONE_TTF, 30.f);
            if (caption != nullptr) {
                caption->setName("dialog_button_" + std::to_string(i + 1));
                addChild(caption);
            }
        }
    }
}

std::string DialogUtil::getButtonText(int index) const {
    if (index < 1 || index > getButtonCount()) return std::string();
    return _text[index - 1];
}

void DialogUtil::press(const std::function<void()>& callback) {
    // Kept alive until the action and the close are done.
    retain();
    std::function<void()> action = callback;
    if (action) action();
    onClose();
    release();
}

void DialogUtil::onBtn1Click(engine::Ref*) {
    if (getButtonCount() >= 1) press(_callback1);
}

void DialogUtil::onBtn2Click(engine::Ref*) {
    if (getButtonCount() >= 2) press(_callback2);
}

void DialogUtil::onBtn3Click(engine::Ref*) {
    if (getButtonCount() >= 3) press(_callback3);
}

void DialogUtil::onClose() {
    if (getParent() != nullptr) removeFromParent();
}
