/*
 * Runs the dialog that sends gold to a player ID. The ID comes from the caller, from typing or
 * from a tap in the friend list, while the amount field passes through editBoxTextChanged, which
 * keeps the capped number in valueGold. onClickSend works from that number and not from the shown
 * text, checks it with the ID, and sends. initView must run first, since it sets the fee
 * percentage that both the fee label and the cap use.
 */
#include "social/SendGift.h"

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "frontend/KetDataConfig.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "social/SocialRules.h"
#include "social/SocialWidgets.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

engine::TreePtr<SendGift> SendGift::instance;

namespace {
using engine::Size;
using engine::Vec2;
void refuse(const std::string& key) { GameUIManager::getInstance()->showConfirmDialog(social::text(key), false); }
}  // namespace

// An open dialog is returned as it is, and the new userId is then ignored. For a new one the ID is
// stored before initView, which writes it into the ID field.
SendGift* SendGift::create(const std::string& userId, EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new SendGift();
    view->userId = userId;
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void SendGift::onRelease() {
    if (instance == this) instance = nullptr;
}

bool SendGift::initView() {
    setName("SendGift");
    social::nameControls(nullptr, btnClose, "SendGift");
    setTitle(social::text("txt_gift_title"));
    User* user = GamePlayManager::getInstance()->user;
    feePercent = SocialRules::feePercent(GameConfigManager::getInstance()->ketDataConfig->listFee, user->vip);
    const Size frame = bgPopup->getContentSize();

    engine::ui::Button* search = social::button(res::IMG_POPUPS_SEND_GIFT_BTN_SEARCH_PNG, Size(), "", 0.f,
                                                [this](engine::Ref* s) { onClickSearch(s); });
    const Size sb = search->getContentSize();
    engine::Scale9Sprite* idRow = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    // The row takes the height of the search button, or 70 when its picture has no size.
    const Size r(frame.width * 0.86f, sb.height > 0.f ? sb.height : 70.f);
    idRow->setContentSize(r);
    idRow->setPosition(frame.width * 0.5f, frame.height * 0.6f);
    bgPopup->addChild(idRow);
    search->setName("btnSearch");
    search->setPosition(Vec2(r.width - sb.width / 2.f, r.height / 2.f));
    idRow->addChild(search);
    // The field fills what the button leaves: in a row 860 wide with a button of 160 it is 700
    // wide and centred at 350.
    const Size idSize(r.width - sb.width, r.height * 0.97f);
    edtId = social::editBox(idSize, social::text("txt_search_id_friend"), true, static_cast<int>(idSize.width));
    edtId->setPlaceholderFontColor(engine::Color3B(255, 255, 0));
    edtId->setPosition(Vec2(idSize.width / 2.f, r.height / 2.f));
    if (edtId->getBackground() != nullptr) edtId->getBackground()->setOpacity(0);
    edtId->setName("edtId");
    idRow->addChild(edtId);

    engine::Scale9Sprite* amountRow = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    const Size a(frame.width * 0.68f, frame.height * 0.16f);
    amountRow->setContentSize(a);
    amountRow->setPosition(frame.width * 0.42f, frame.height * 0.35f);
    bgPopup->addChild(amountRow);
    engine::Scale9Sprite* feeBox = engine::Scale9Sprite::create(res::IMG_POPUPS_SEND_GIFT_BOX_TEXT_PNG);
    const Size f(frame.width * 0.18f, frame.height * 0.17f);
    feeBox->setContentSize(f);
    feeBox->setPosition(a.width * 0.12f, a.height / 2.f);
    amountRow->addChild(feeBox);
    engine::Label* transfering = social::label(social::text("transfering"), 26.f);
    transfering->setPosition(f.width / 2.f, f.height * 0.67f);
    feeBox->addChild(transfering);
    // The percent sign is passed as a value, so it needs no escaping in the format. The cast
    // matches %lld.
    engine::Label* fee = social::label(
        StringUtil::formatValues("%s %lld%s", {social::text("fee"), static_cast<long long>(feePercent), "%"}), 24.f,
        engine::Color3B(255, 255, 0));
    fee->setPosition(f.width / 2.f, f.height * 0.3f);
    fee->setName("lbFee");
    feeBox->addChild(fee);
    const Size v(a.width * 0.75f, a.height * 0.98f);
    edtValue = social::editBox(v, social::text("txt_tap_to_type"), true, static_cast<int>(v.width));
    edtValue->setPosition(Vec2(a.width * 0.625f, a.height / 2.f));
    // Typing in this field reaches editBoxTextChanged through the delegate. Without it valueGold
    // would stay 0 and sending would be refused.
    edtValue->setDelegate(this);
    edtValue->setName("edtValue");
    amountRow->addChild(edtValue);

    engine::ui::Button* send =
        social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(frame.width * 0.16f, frame.height * 0.16f),
                       social::text("txt_send"), 26.f, [this](engine::Ref* s) { onClickSend(s); });
    send->setName("btnSend");
    send->setPosition(Vec2(frame.width * 0.86f, frame.height * 0.35f));
    bgPopup->addChild(send);
    if (!userId.empty()) edtId->setText(userId);
    return true;
}

// Keeps the digits and drops everything else, so the separators the method itself writes do no
// harm on the next key press: "12,500" is read as 12500. Text without a digit sets the amount to 0
// and is left as typed.
void SendGift::editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) {
    if (box != edtValue) return;
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) {
        valueGold = 0;
        return;
    }
    valueGold = SocialRules::amountOf(digits);
    if (valueGold < 1) valueGold = 0;
    const int64_t cap = SocialRules::amountCap(GamePlayManager::getInstance()->user->chipbank, feePercent);
    // Too large an amount is lowered, not refused: with a cap of 9000, typing 12000 gives 9000,
    // and the field is rewritten to show it.
    if (valueGold > cap) valueGold = cap;
    box->setText(StringUtil::formatNumber(valueGold, 3));
}

// Each check stops with its own message, and nothing is sent until all have passed.
void SendGift::onClickSend(engine::Ref*) {
    social::playClick();
    User* user = GamePlayManager::getInstance()->user;
    if (valueGold <= 0) return refuse("transfer_gold_note");
    // Tested again because the balance may have dropped since the amount was typed and capped.
    if (valueGold > user->chipbank) return refuse("msg_warrning_send");
    const std::string idText = edtId != nullptr ? edtId->getText() : "";
    // An ID of spaces alone counts as empty.
    if (StringUtil::trim(idText, " ").empty()) return refuse("error_empty");
    int64_t toId = 0;
    if (!SocialRules::parsePlayerId(idText, toId)) return refuse("txt_id_invalid");
    if (toId == user->pid) return refuse("not_allow_self_gold_trans");
    SocketSend::sendGoldWithID(toId, valueGold);
    edtId->setText("");
    if (edtValue != nullptr) edtValue->setText("");
    // A second tap now fails the first check instead of sending the same gift again.
    valueGold = 0;
}

// Sends the text as typed, without the number check that sending gold makes.
void SendGift::onClickSearch(engine::Ref*) {
    social::playClick();
    const std::string idText = edtId != nullptr ? edtId->getText() : "";
    if (idText.empty()) return refuse("error_empty");
    SocketSend::sendSearchFriendRequest(idText);
}

// Lays the friends from the config over the dialog. A tap on a row copies that friend's ID into
// the ID field and closes the list; a tap beside the list just closes it.
void SendGift::showListFriends() {
    const Size win = social::window();
    engine::ui::Button* overlay =
        social::button(res::IMG_BKG_BLACK_PNG, Size(win.width * 2.f, win.height * 2.f), "", 0.f, nullptr);
    engine::TreePtr<engine::Node> overlayRef(overlay);
    engine::TreePtr<engine::ui::Button> closeRef(btnClose);
    // Both ways of closing must use this, because it also brings back the dialog's close button,
    // hidden below.
    auto closeOverlay = [overlayRef, closeRef] {
        if (closeRef != nullptr) closeRef->setVisible(true);
        if (overlayRef != nullptr) overlayRef->removeFromParent();
    };
    // Set after creation because the closure needs the overlay itself.
    overlay->addClickEventListener([closeOverlay](engine::Ref*) { closeOverlay(); });
    overlay->setOpacity(180);
    overlay->setName("layerFriends");
    addChild(overlay, 100);
    if (btnClose != nullptr) btnClose->setVisible(false);
    engine::ui::ListView* list = social::listView(Size(win.width * 0.6f, win.height * 0.6f));
    // Centres the list by its lower left corner: in a window 1280 wide the overlay's middle is
    // 1280, so the list runs from 896 to 1664.
    list->setPosition(Vec2(overlay->getContentSize().width / 2.f - win.width * 0.3f,
                           overlay->getContentSize().height / 2.f - win.height * 0.3f));
    overlay->addChild(list);
    const float w = list->getContentSize().width;
    for (const FriendData& f : GameConfigManager::getInstance()->listFriendData) {
        // The row keeps its own copy of the ID, so a tap still works if the friend list is
        // replaced while the overlay is open.
        const std::string id = f.friendId;
        engine::TreePtr<engine::ui::EditBox> idBox(edtId);
        engine::ui::Button* row = social::button(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG, Size(w, 100.f), "", 0.f,
                                                 [idBox, id, closeOverlay](engine::Ref*) {
                                                     if (idBox != nullptr) idBox->setText(id);
                                                     closeOverlay();
                                                 });
        // Lets the list receive the touch too, so dragging on a row scrolls it.
        row->setSwallowTouches(false);
        if (Avatar* avatar = Avatar::createWithClip("", 0)) {
            GameUIManager::getInstance()->buildAvatarWithID(avatar, f.avatar);
            avatar->setScale(0.6f);
            avatar->setPosition(60.f, 50.f);
            row->addChild(avatar);
        }
        engine::Label* vip = social::label(social::text("txt_v") + std::to_string(f.vip), 25.f);
        vip->setPosition(150.f, 50.f);
        row->addChild(vip);
        engine::Label* name = social::label(f.friendName, 28.f, engine::Color3B(2, 0, 96));
        // Cut to 300 so that a long name, starting at 200, ends by 500 and keeps clear of the
        // money on the right.
        StringUtil::cutLabel(name, 300.f);
        name->setAnchorPoint(Vec2(0.f, 0.5f));
        name->setPosition(200.f, 50.f);
        row->addChild(name);
        engine::Label* money = social::label(StringUtil::formatMoneyNumber(static_cast<double>(f.currentGold)), 25.f,
                                             engine::Color3B(255, 255, 0));
        money->setPosition(w - 100.f, 50.f);
        row->addChild(money);
        list->pushBackCustomItem(row);
    }
    // Runs after the last row is in, so the layout covers them all.
    social::layout(list);
}
