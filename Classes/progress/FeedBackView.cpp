/*
 * Builds a popup with one large text box and a send button, and hands the typed text to the
 * server. initView lays out both parts and keeps the box in edtFeedback; a tap on the button runs
 * onSend, which reads that box. An empty text leads to a dialog and leaves the popup open, while
 * other text is sent, cleared from the box and followed by closing.
 */
#include "progress/FeedBackView.h"

#include "core/ConfigLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "messages/SocketSend.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "ui/GameUIManager.h"

namespace {

std::string cfs(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

}  // namespace

engine::TreePtr<FeedBackView> FeedBackView::instance;

FeedBackView* FeedBackView::create(EFFECT_TYPE effect) { return createInstance<FeedBackView>(effect); }

void FeedBackView::onRelease() { forgetInstance(this); }

bool FeedBackView::initView() {
    setName("FeedBackView");
    if (btnClose != nullptr) btnClose->setName("btnClosePopup");
    TrackingManager::SendTracking(ClickFeedback, "");
    setTitle(cfs("gop_y"));
    // Only the close button closes this popup.
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float fw = bgPopup->getContentSize().width;
    const float fh = bgPopup->getContentSize().height;
    engine::ui::Button* send = engine::ui::Button::create("img/popups/base/btn_blue.png");
    float sendHeight = 0.f;
    if (send != nullptr) {
        send->setScale9Enabled(true);
        sendHeight = send->getContentSize().height;
        send->setContentSize(engine::Size(win.width * 200.f / 1280.f, sendHeight));
        send->setPosition(engine::Vec2(fw / 2.f, 0.f));
        send->setName("btnSendFeedback");
        Util::addButtonName(send, cfs("txt_send"), 30, "fonts/Zawgyi_One.ttf");
        send->addClickEventListener([this](engine::Ref*) { onSend(); });
        bgPopup->addChild(send, 2);
    }
    // The box fills what is left after 75 px at the top, the button height and two 10 px gaps.
    // With fh = 600 and an 80 px button it is 425 high and, centred at 302.5, spans 90 to 515. If
    // the button could not be created, sendHeight stays 0 and the box takes that room.
    const engine::Size size(fw - 20.f, fh - 75.f - 20.f - sendHeight);
    engine::ui::EditBox* box = engine::ui::EditBox::create(size, "img/popups/base/bkg_popup_dark.png");
    if (box == nullptr) return false;
    box->setPlaceHolder(cfs("friend_message"));
    box->setFontName("fonts/Zawgyi_One.ttf");
    box->setPlaceholderFontName("fonts/Zawgyi_One.ttf");
    box->setFontColor(engine::Color3B::WHITE);
    box->setFontSize(35.f);
    box->setPlaceholderFontSize(35.f);
    // The character limit is derived from the box width in pixels: a width of 800 gives 720.
    box->setMaxLength(static_cast<int>(0.9f * size.width));
    box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setPosition(engine::Vec2(fw / 2.f, fh - size.height / 2.f - 75.f - 10.f));
    box->setName("edtFeedback");
    bgPopup->addChild(box);
    edtFeedback = box;
    return true;
}

void FeedBackView::onSend() {
    // Once closing has begun, a further tap sends nothing.
    if (edtFeedback == nullptr || isClosing()) return;
    const std::string message = edtFeedback->getText();
    if (message.empty()) {
        GameUIManager::getInstance()->showConfirmDialog(cfs("error_empty"), false);
        return;
    }
    SocketSend::sendFeedBack(cfs("txt_admin"), message);
    edtFeedback->setText("");
    onBack({});
}
