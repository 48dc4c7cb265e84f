/*
 * Builds a popup with one input box and a send button, and sends the typed text as a gift code.
 * create hands out the live popup or makes one, and initView fills it in. setInfoGift may follow
 * to change its texts and to move a code waiting in the key-value store into the box. The button
 * leads to onSend, which reads the box again at that moment.
 */
#include "frontend/JoinTable.h"

#include "core/ConfigLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "ui/GameUIManager.h"

engine::TreePtr<JoinTable> JoinTable::instance;

namespace {
constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr float kTitleBar = 75.f;
}  // namespace

JoinTable* JoinTable::create(EFFECT_TYPE effect) {
    // With a popup already live the effect argument is ignored.
    if (JoinTable* live = instance) return live;
    return createInstance<JoinTable>(effect);
}

void JoinTable::onRelease() { forgetInstance(this); }

bool JoinTable::initView() {
    setName("JoinTable");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size(0.5f * win.width, 0.5f * win.height);
    setSizeBg(size.width, size.height);
    setTitle(ConfigLoader::getInstance()->CFS("txt_code"));
    // A tap outside the popup leaves it open.
    if (engine::ui::Button* outside = btnOutside) outside->addClickEventListener([](engine::Ref*) {});
    // Without a popup background the view still counts as built, but edtCode and btnSend stay
    // null; that is why setInfoGift and onSend test edtCode.
    if (bgPopup == nullptr) return true;

    engine::ui::Button* send = engine::ui::Button::create("img/popups/base/btn_blue.png");
    send->setName("btnSendCode");
    send->setScale9Enabled(true);
    // The width scales from a 1280-wide layout, so a 1920-wide window gives 300; the height stays
    // that of the image.
    send->setContentSize(engine::Size(win.width * 200.f / 1280.f, send->getContentSize().height));
    send->setPosition(engine::Vec2(size.width / 2.f, 0.f));
    send->addClickEventListener([this](engine::Ref*) { onSend(); });
    bgPopup->addChild(send, 1);
    btnSend = send;
    engine::Label* label = engine::Label::createWithTTF(ConfigLoader::getInstance()->CFS("txt_send"), kFont, 30);
    label->setPosition(engine::Vec2(send->getContentSize().width / 2.f, send->getContentSize().height / 2.f));
    send->addChild(label);

    const float innerWidth = bgContent != nullptr ? bgContent->getContentSize().width : size.width;
    // The box gets what the title bar, a margin of 20 and the button leave over: a popup 360 high
    // with a button of 60 gives 360 - 75 - 20 - 60 = 205.
    const engine::Size boxSize(innerWidth - 20.f, size.height - kTitleBar - 20.f - send->getContentSize().height);
    engine::ui::EditBox* box = engine::ui::EditBox::create(boxSize, "img/popups/base/bkg_popup_dark.png");
    box->setName("edtCode");
    box->setPosition(engine::Vec2(size.width / 2.f, size.height - boxSize.height / 2.f - 85.f));
    box->setFontColor(engine::Color3B::WHITE);
    box->setFont(kFont, 35);
    box->setPlaceholderFont(kFont, 35);
    // The character limit follows the box width: a width of 400 allows 360.
    box->setMaxLength(static_cast<int>(boxSize.width * 0.9f));
    box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setDelegate(this);
    bgPopup->addChild(box, 1);
    edtCode = box;
    return true;
}

// Call it after create, since initView sets the plain title that this replaces.
void JoinTable::setInfoGift() {
    _giftCode = true;
    ConfigLoader* texts = ConfigLoader::getInstance();
    setTitle(StringUtil::formatText("%s %s", {texts->CFS("txt_gift_title"), texts->CFS("txt_code")}));
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string waiting = store->getStringForKey("giftcodenoti", "");
    if (!waiting.empty()) {
        if (edtCode != nullptr) edtCode->setText(waiting);
        // The waiting code is used once: its key goes as soon as it is taken over, and the
        // notification ids are reset both in the shell and in the store, so the same tap is not
        // handled again from them.
        store->deleteValueForKey("giftcodenoti");
        GameUIManager* shell = GameUIManager::getInstance();
        shell->idClickNotification = -1;
        shell->idClickNotificationInApp = -1;
        store->deleteValueForKey("idClickNotification");
        store->deleteValueForKey("idClickNotificationInApp");
    }
    if (edtCode != nullptr) edtCode->setPlaceHolder(texts->CFS("txt_gift_code"));
}

void JoinTable::onSend() {
    const std::string code = edtCode != nullptr ? edtCode->getText() : std::string();
    if (code.empty()) {
        GameUIManager::getInstance()->showConfirmDialog(ConfigLoader::getInstance()->CFS("error_empty"), false);
        return;
    }
    // The popup goes back right after sending; no reply is awaited here.
    SocketSend::sendGiftCode(code);
    onBack(nullptr);
}
