/*
 * Builds and runs the single popup for a tapped seat, whose content depends on whether the seat's
 * name is the local user's. Creation sizes the window, wires both ways of closing it and fills it
 * with either the emoticon grid or the profile with its friend buttons and item shelf. Taps are
 * turned into socket messages: choosing an emoticon or an item also closes the popup, while the
 * friend buttons leave it open. The static instance keeps a second popup from opening and has to
 * be cleared on closing, or create() would go on returning the old one.
 */
#include "table/InfoUserView.h"

#include <utility>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "table/Player.h"
#include "table/rules/EmoteCodes.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"

engine::TreePtr<InfoUserView> InfoUserView::instance;

namespace {

// Centres of the shelf's items as fractions of its width, 0.166 apart. A larger kItemCount needs
// more entries here, since missing ones would be 0 and pile up at the left edge.
const float kItemX[EmoteCodes::kItemCount] = {0.082f, 0.248f, 0.414f, 0.580f, 0.746f, 0.912f};
// Together with the rows this gives 4 times 3, or 12 places. An emoticon numbered above 12 would
// index past kEmoRows.
const float kEmoColumns[4] = {0.10f, 0.36f, 0.62f, 0.90f};
const float kEmoRows[3] = {0.80f, 0.50f, 0.20f};

std::string me() { return GamePlayManager::getInstance()->user->username; }
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// A field of the profile: the info picture 0.38 w wide and 1.1 times its
// own height, centred at (x, y) of the window.
engine::Scale9Sprite* addField(engine::Node* window, float x, float y) {
    engine::Scale9Sprite* field = engine::Scale9Sprite::create("img/gamelistnew/bg_info.png");
    const engine::Size own = field->getContentSize();
    field->setContentSize(engine::Size(0.38f * window->getContentSize().width, 1.1f * own.height));
    field->setPosition(engine::Vec2(x, y));
    window->addChild(field);
    return field;
}

// Both friend buttons are built at the same spot and start hidden; showProfile() then shows one of
// them.
engine::ui::Button* addFriendButton(engine::Node* window, const std::string& image, const std::string& caption,
                                    const char* name) {
    engine::ui::Button* button = engine::ui::Button::create(image);
    const float height = button->getContentSize().height;
    // The width is 200 on a screen 1280 wide and grows with it: 250 at 1600. The height stays that
    // of the picture, so it is read before the size is changed.
    const float width = 200.f * windowSize().width / 1280.f;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, height));
    const engine::Size w = window->getContentSize();
    // Leaves 50 between the button and the window's right edge. On a screen 1280 wide the window
    // is 896 and the button 200, so the centre is at 746 and the right edge at 846.
    button->setPosition(engine::Vec2(w.width - width / 2.f - 50.f, 0.63f * w.height));
    button->setName(name);
    button->setVisible(false);
    Util::addButtonName(button, caption, 30, res::FONTS_ZAWGYI_ONE_TTF);
    window->addChild(button);
    return button;
}

}  // namespace

InfoUserView* InfoUserView::create(Player* seat) {
    // An open popup is returned whatever seat is passed, so tapping another seat does not change
    // what it shows.
    if (instance != nullptr) return instance.get();
    if (seat == nullptr) {
        engine::log("player info popup: no seat to show");
        return nullptr;
    }
    auto* view = new InfoUserView();
    if (!view->init(EFFECT_NONE) || !view->initView(seat)) {
        // Deleted directly because autorelease() has not been called yet. The instance is not set
        // either, so a failed view cannot be returned later.
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void InfoUserView::onRelease() {
    // The comparison keeps a popup that is already closed from clearing the instance of one opened
    // after it.
    if (instance == this) instance = nullptr;
}

void InfoUserView::onClose(engine::Ref*) {
    // Holds the popup through its own removal: leaving the parent may drop the last other
    // reference, and viewAfterClose() is still called on this object afterwards.
    retain();
    // The instance is cleared before the removal, so create() can already build a new popup from
    // here on.
    onRelease();
    if (getParent() != nullptr) removeFromParent();
    GamePlayManager::getInstance()->setCurView(viewAfterClose());
    release();
}

std::string InfoUserView::seatUserId() const { return player ? std::to_string(player->userId) : ""; }

bool InfoUserView::initView(Player* seat) {
    player = seat;
    setName("InfoUserView");
    const engine::Size win = windowSize();
    // On a screen of 1280 by 720 this gives a window of 896 by about 446. The positions below are
    // fractions of that window, so the size has to be set before it is read.
    setSizeBg(0.7f * win.width, 0.619f * win.height);
    if (bgPopup == nullptr) return false;
    const engine::Size w = bgPopup->getContentSize();
    if (btnOutside != nullptr) btnOutside->addClickEventListener([this](engine::Ref* s) { onClose(s); });
    if (btnClose != nullptr) {
        btnClose->setPosition(engine::Vec2(w.width, w.height));
        btnClose->addClickEventListener([this](engine::Ref* s) { onClose(s); });
    }
    // The local player's seat is recognised by name, not by user id.
    if (seat->name == me())
        showChatEmo();
    else
        showProfile();
    return true;
}

void InfoUserView::showProfile() {
    engine::Node* window = bgPopup.get();
    const engine::Size w = window->getContentSize();

    if (bgTitle != nullptr) {
        bgTitle->setContentSize(engine::Size(w.width, 0.15f * w.height));
        bgTitle->setPosition(engine::Vec2(w.width / 2.f, w.height - bgTitle->getContentSize().height / 2.f));
    }
    if (lbTitle != nullptr) {
        lbTitle->setString(text("profile"));
        lbTitle->setFontSize(45.f);
        // The label takes its place from the title bar, so the bar has to be placed first.
        if (bgTitle != nullptr) lbTitle->setPosition(bgTitle->getPosition());
    }

    engine::Scale9Sprite* shelf = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    // Centred at 0.23 with a height of 0.37, the shelf covers the window from 0.045 to 0.415 of
    // its height, below the money field at 0.5.
    shelf->setContentSize(engine::Size(0.95f * w.width, 0.37f * w.height));
    shelf->setPosition(engine::Vec2(0.5f * w.width, 0.23f * w.height));
    shelf->setName("InfoUserShelf");
    window->addChild(shelf);

    if (Avatar* avatar = Avatar::createWithClip("img/gamelistnew/default_avatar.png", 0)) {
        avatar->setPosition(engine::Vec2(0.124f * w.width, 0.63f * w.height));
        window->addChild(avatar);
        const std::string url = player->avatarUrl;
        // A picture address takes precedence; without one the avatar is chosen by its number.
        if (!url.empty())
            GameUIManager::getInstance()->buildAvatar(avatar, url);
        else
            GameUIManager::getInstance()->buildAvatarWithID(avatar, player->avatarId);
    }

    engine::Scale9Sprite* nameField = addField(window, 0.45f * w.width, 0.76f * w.height);
    const engine::Size field = nameField->getContentSize();
    engine::Scale9Sprite* badge = engine::Scale9Sprite::create("img/popups/profile/bgr_info_vippoint.png");
    // The badge fills the left quarter of the field: a width of one fourth centred at one eighth.
    // The name starts at 0.3, just clear of it.
    badge->setContentSize(engine::Size(field.width / 4.f, field.height));
    badge->setPosition(engine::Vec2(field.width / 8.f, field.height / 2.f));
    nameField->addChild(badge);
    Util::addButtonName(badge, text("txt_lv") + std::to_string(player->level), 25, res::FONTS_ZAWGYI_ONE_TTF,
                        engine::Color3B(2, 0, 96));
    if (engine::Label* name = engine::Label::createWithTTF(player->name, res::FONTS_ZAWGYI_ONE_TTF, 30.f)) {
        name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        name->setPosition(engine::Vec2(0.3f * field.width, 0.45f * field.height));
        name->setName("InfoUserName");
        nameField->addChild(name);
        // The cut appends ".." after measuring; leave room for it so a cut
        // name still fits the field.
        const float room = 0.6f * field.width;
        if (name->getContentSize().width * name->getScaleX() > room)
            StringUtil::cutLabel(name, room - StringUtil::labelTextWidth("..", 30.f, name->getScaleX()));
    }

    engine::Scale9Sprite* idField = addField(window, nameField->getPositionX(), 0.63f * w.height);
    Util::addButtonName(idField, "ID: " + seatUserId(), 30, res::FONTS_ZAWGYI_ONE_TTF);

    engine::Scale9Sprite* moneyField = addField(window, nameField->getPositionX(), 0.5f * w.height);
    if (engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        chip->setPosition(engine::Vec2(chip->getContentSize().width / 2.f, moneyField->getContentSize().height / 2.f));
        moneyField->addChild(chip);
    }
    Util::addButtonName(moneyField, StringUtil::formatNumber(player->money), 30, res::FONTS_ZAWGYI_ONE_TTF,
                        engine::Color3B::YELLOW);

    btnAddFriend = addFriendButton(window, "img/popups/base/btn_green.png", text("friend_add"), "InfoUserAddFriend");
    btnUnFriend =
        addFriendButton(window, "img/popups/base/btn_orange.png", text("friend_unfriend"), "InfoUserUnFriend");
    btnAddFriend->addClickEventListener([this](engine::Ref* s) { onAddFriendClick(s); });
    btnUnFriend->addClickEventListener([this](engine::Ref* s) { onUnFriendClick(s); });
    bool isFriend = false;
    const std::string id = seatUserId();
    // The friend list keeps ids as text, so the seat's number is compared in its decimal form.
    for (const FriendData& record : GameConfigManager::getInstance()->listFriendData)
        if (record.friendId == id) isFriend = true;
    // The two visibilities are opposites, so exactly one button shows at their common place.
    btnUnFriend->setVisible(isFriend);
    btnAddFriend->setVisible(!isFriend);

    const engine::Size shelfSize = shelf->getContentSize();
    for (int n = 0; n < EmoteCodes::kItemCount; ++n) {
        engine::ui::Button* item = engine::ui::Button::create("img/game/info_user/bkg_icon.png");
        item->setScale(1.2f);
        // The tag is what onClickIcon() turns back into an item code. Items count from 0, whereas
        // the emoticons count from 1.
        item->setTag(n);
        item->setName("InfoUserItem");
        item->setPosition(engine::Vec2(kItemX[n] * shelfSize.width, shelfSize.height / 2.f));
        if (engine::Sprite* icon = engine::Sprite::create(EmoteCodes::itemIcon(n))) {
            icon->setPosition(engine::Vec2(item->getContentSize().width / 2.f, item->getContentSize().height / 2.f));
            item->addChild(icon);
        }
        item->addClickEventListener([this](engine::Ref* s) { onClickIcon(s); });
        shelf->addChild(item);
    }

    // The window starts at nothing and grows to full size in kOpenSeconds, going slightly past it
    // before settling. The emoticon grid opens without this movement.
    window->setScale(0.f);
    window->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kOpenSeconds, 1.f)));
}

void InfoUserView::showChatEmo() {
    engine::Node* window = bgPopup.get();
    const engine::Size w = window->getContentSize();
    if (bgTitle != nullptr) bgTitle->setVisible(false);
    if (lbTitle != nullptr) lbTitle->setVisible(false);
    for (int n = 1; n <= EmoteCodes::kEmoticonCount; ++n) {
        // Numbers start at 1, so 1 is taken off before dividing. Emoticon 7 gives row 1 and column
        // 2, which is the place 0.62, 0.50.
        const int row = (n - 1) / 4;
        const int column = (n - 1) % 4;
        engine::ui::Button* button = engine::ui::Button::create(EmoteCodes::emoticonPicture(n));
        // The button's own picture is made invisible, but its size still gives the centre for the
        // animation.
        button->setOpacity(0);
        button->setTag(n);
        button->setName("InfoUserEmoticon");
        button->setPosition(engine::Vec2(kEmoColumns[column] * w.width, kEmoRows[row] * w.height));
        if (engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(
                EmoteCodes::emoticonSkeleton(n), EmoteCodes::emoticonAtlas(n), 1.f)) {
            anim->setPosition(
                engine::Vec2(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f));
            anim->setAnimation(0, "animation", true);
            button->addChild(anim);
        }
        const std::string code = EmoteCodes::emoticonCode(n);
        button->addClickEventListener([this, code](engine::Ref* s) {
            // Sent before closing, because onClose() removes the popup that holds this button and
            // its listener. The empty second argument stands where an item has the target's name.
            SocketSend::sendChatEmo(me(), "", code);
            onClose(s);
        });
        window->addChild(button);
    }
}

void InfoUserView::updateBtnFrieend() {
    if (btnUnFriend != nullptr) btnUnFriend->setVisible(true);
    if (btnAddFriend != nullptr) btnAddFriend->setVisible(false);
}

void InfoUserView::onAddFriendClick(engine::Ref*) {
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    if (!player) return;
    // Only the request goes out; neither the buttons nor the friend list change here.
    // updateBtnFrieend() is what switches the buttons.
    SocketSend::sendFollow(player->name, seatUserId());
}

void InfoUserView::onUnFriendClick(engine::Ref*) {
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    const std::string id = seatUserId();
    std::vector<FriendData>& friends = GameConfigManager::getInstance()->listFriendData;
    for (auto it = friends.begin(); it != friends.end(); ++it) {
        if (it->friendId == id) {
            friends.erase(it);
            // Erasing invalidates the iterator, so the loop has to stop here. Only the first
            // record with this id is removed.
            break;
        }
    }
    SocketSend::sendUnfollow(id);
    // The buttons switch at once, without waiting for an answer, and the local list has already
    // lost the record.
    if (btnUnFriend != nullptr) btnUnFriend->setVisible(false);
    if (btnAddFriend != nullptr) btnAddFriend->setVisible(true);
}

void InfoUserView::onClickIcon(engine::Ref* sender) {
    if (!player || player->name.empty()) return;
    // The cast gives null for a missing sender, which leads to an empty code and no action. These
    // checks come before the sound, so an ignored tap is silent.
    auto* button = dynamic_cast<engine::Node*>(sender);
    const std::string code = button != nullptr ? EmoteCodes::itemCode(button->getTag()) : "";
    if (code.empty()) return;
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    SocketSend::sendChatEmo(me(), player->name, code);
    onClose(nullptr);
}
