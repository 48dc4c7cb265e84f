/*
 * Shows the shared friend list from GameConfigManager as rows and sends unfollow and search
 * requests. initView builds the frame and the empty list, then initListFriendLand fills it; that
 * method can run again whenever the shared list changes, as it clears and rebuilds the rows. Row
 * handlers keep their own copies of the player data, so they do not depend on the list's later
 * order or content. The search panel is a hidden layer, built once on first use and then shown and
 * hidden.
 */
#include "social/FriendsView.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "social/FriendsProfileView.h"
#include "social/SocialWidgets.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

engine::TreePtr<FriendsView> FriendsView::instance;

namespace {
using engine::Size;
using engine::Vec2;
const engine::Color3B kGrey(166, 166, 166);
}  // namespace

FriendsView* FriendsView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<FriendsView>(effect);
}

void FriendsView::onRelease() { forgetInstance(this); }

// The list closes first and takes the callback with it; the profile, if one is open, closes with
// an empty callback, so the caller's function is passed on once.
void FriendsView::onBack(std::function<void()> callback) {
    BasePopup::onBack(std::move(callback));
    if (FriendsProfileView* profile = FriendsProfileView::getInstance()) profile->onBack({});
}

void FriendsView::fillAvatar(Avatar* avatar, const FriendData& record) {
    if (avatar == nullptr) return;
    // Both conditions are needed: avatar 999 with fid 0 still goes to buildAvatarWithID with 999,
    // and avatar 5 stays a built-in picture even when fid is known.
    if ((record.avatar == 0 || record.avatar == 999) && record.fid > 0)
        GameUIManager::getInstance()->buildAvatar(avatar, Util::buildFBAvatar(std::to_string(record.fid)));
    else
        GameUIManager::getInstance()->buildAvatarWithID(avatar, record.avatar);
}

bool FriendsView::initView() {
    setName("FriendsView");
    TrackingManager::SendTracking(ClickFriend, "");
    setTitle(social::text("friend"));
    setPopupFull(false, false);
    social::nameControls(bgPopup, btnClose, "Friends");
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    const Size win = social::window();
    engine::ui::Button* add = social::button(res::IMG_POPUPS_FRIEND_BTN_ADD_FRIEND_PNG, Size(), "", 0.f,
                                             [this](engine::Ref* s) { onShowSearchFriends(s); });
    const Size a = add->getContentSize();
    add->setPosition(Vec2(win.width - a.width, win.height - 0.7f * a.height));
    add->setName("btnAddFriend");
    bgPopup->addChild(add);
    engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LISTVIEW_PNG);
    // In a window of 1280 x 720 the background is 1152 x 612 and rests on the bottom edge. The
    // list inside is 1122 x 592, and its width becomes the width of every row, so it must be sized
    // before the rows are built.
    const Size b(win.width * 0.9f, win.height * 0.85f);
    bg->setContentSize(b);
    bg->setPosition(win.width / 2.f, b.height / 2.f);
    bgPopup->addChild(bg);
    listViewFriend = social::listView(Size(b.width - 30.f, b.height - 20.f));
    listViewFriend->setAnchorPoint(Vec2(0.5f, 0.5f));
    listViewFriend->setScrollBarColor(engine::Color3B(255, 255, 255));
    listViewFriend->setPosition(Vec2(b.width / 2.f, b.height / 2.f));
    listViewFriend->setName("list_friend");
    bg->addChild(listViewFriend);
    // The search panel is built when first shown.
    initListFriendLand();
    return true;
}

void FriendsView::initListFriendLand() {
    UiCallLog::record("FriendsView::initListFriendLand()");
    if (listViewFriend == nullptr) return;
    listViewFriend->removeAllItems();
    auto& friends = GameConfigManager::getInstance()->listFriendData;
    // Sorts the shared list itself, so an index kept from before this call may point to another
    // player. std::sort is not stable: the order among players with the same online state is not
    // guaranteed.
    std::sort(friends.begin(), friends.end(),
              [](const FriendData& a, const FriendData& b) { return !a.isOnline && b.isOnline; });
    const float w = listViewFriend->getContentSize().width;
    float delay = 0.f;
    for (size_t i = 0; i < friends.size(); ++i) {
        // A copy, because the profile and chat handlers below capture it and run long after the
        // loop, when the shared list may have been sorted or shortened.
        const FriendData f = friends[i];
        // Rows unfold one after another: the third waits 0.3 seconds and is fully open at 0.4.
        delay += 0.1f;
        engine::ui::Button* bg =
            social::button(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG, Size(), "", 0.f,
                           [f](engine::Ref*) { GameUIManager::getInstance()->addPopupFriendProfileView(f); });
        // The row background is twice as high as its picture, and the row adds 10 as spacing: a
        // picture 60 high gives a background of 120 in a row of 130.
        const float h = bg->getContentSize().height * 2.f;
        bg->setScale9Enabled(true);
        bg->setContentSize(Size(w, h));
        // Lets touches through to the list as well, so a drag that starts on a row can still
        // scroll.
        bg->setSwallowTouches(false);
        bg->setName("bgRow");
        if (!f.isOnline) bg->setColor(kGrey);
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(Size(w, h + 10.f));
        // The tag is the player's index at the time of this build; removing a row does not
        // renumber the others.
        row->setTag(static_cast<int>(i));
        bg->setPosition(Vec2(w / 2.f, (h + 10.f) / 2.f));
        row->addChild(bg);

        float avatarWidth = 100.f;
        if (Avatar* avatar = Avatar::createWithClip(res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG, 1)) {
            fillAvatar(avatar, f);
            avatar->setScale(0.55f);
            if (avatar->getContentSize().width > 0.f) avatarWidth = avatar->getContentSize().width;
            avatar->setPosition(0.05f * w, h / 2.f);
            bg->addChild(avatar);
        }
        // The content size ignores the scale of 0.55: for a width of 100 the avatar is drawn 55
        // wide, and the text starts 45 to the right of its position. The fallback of 100 keeps the
        // text in place when there is no avatar or it has no width.
        const float x = 0.05f * w + 0.45f * avatarWidth;
        engine::Label* name = social::label(!f.nameLQ.empty() ? f.nameLQ : f.friendName, 30.f);
        name->setAnchorPoint(Vec2(0.f, 0.5f));
        name->setPosition(x, 0.75f * h);
        // The limit of 0.3 of the row width keeps a long name clear of the chip column at the
        // middle.
        StringUtil::cutLabel(name, 0.3f * w);
        name->setName("name");
        bg->addChild(name);
        if (engine::Sprite* icon = engine::Sprite::create(res::IMG_GAMELISTNEW_ICON_LEVEL_PNG)) {
            icon->setScale(0.9f);
            icon->setAnchorPoint(Vec2(0.f, 0.5f));
            icon->setPosition(x, 0.25f * h);
            bg->addChild(icon);
            engine::Label* level = social::label("Lv." + std::to_string(f.level), 30.f);
            level->setAnchorPoint(Vec2(0.f, 0.5f));
            level->setPosition(x + 1.2f * icon->getContentSize().width, 0.25f * h);
            bg->addChild(level);
        }
        // Without the chip picture the amount starts at the middle of the row; with one it moves
        // right by the full picture width.
        float chipX = 0.5f * w;
        if (engine::Sprite* chip = engine::Sprite::create(res::IMG_GAMELISTNEW_ICON_CHIP_PNG)) {
            chip->setPosition(0.5f * w, h / 2.f);
            bg->addChild(chip);
            chipX += chip->getContentSize().width;
        }
        engine::Label* gold = social::label(StringUtil::formatNumber(f.currentGold, 3), 32.f);
        gold->setAnchorPoint(Vec2(0.f, 0.5f));
        gold->setPosition(chipX, h / 2.f);
        bg->addChild(gold);
        engine::ui::Button* chat = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(),
                                                  social::text("friend_message"), 28.f, [f](engine::Ref*) {
                                                      social::playClick();
                                                      GameUIManager::getInstance()->addPopupChatFriend(f);
                                                  });
        chat->setScale9Enabled(true);
        // Kept clear of the unfollow button, however wide the picture is.
        chat->setContentSize(
            Size(std::min(chat->getContentSize().width * 1.6f, 0.16f * w), chat->getContentSize().height));
        chat->setPosition(Vec2(0.83f * w, h / 2.f));
        chat->setName("btnChat");
        bg->addChild(chat);
        // The handler keeps the row itself and not its index, because indexes shift when rows
        // above it are removed.
        engine::TreePtr<engine::Node> rowRef(row);
        const std::string id = f.friendId;
        engine::ui::Button* unfollow = social::button(res::IMG_POPUPS_FRIEND_BTN_CHOOSE_DELETE_PNG, Size(), "", 0.f,
                                                      [this, id, rowRef](engine::Ref*) { onUnfollow(id, rowRef); });
        // Chat reaches at most from 0.75 to 0.91 of the row width, and this limit keeps unfollow
        // between 0.91 and 0.99, so the two touch at most. A picture 120 wide in a row of 1000 is
        // scaled to 80.
        if (unfollow->getContentSize().width > 0.08f * w)
            unfollow->setScale(0.08f * w / unfollow->getContentSize().width);
        unfollow->setPosition(Vec2(0.95f * w, h / 2.f));
        unfollow->setName(f.friendId);
        bg->addChild(unfollow);

        listViewFriend->pushBackCustomItem(row);
        // Only the background starts flat. The row around it keeps its full height, so the list
        // can be laid out now and does not shift while the rows unfold.
        bg->setScaleY(0.f);
        bg->runAction(
            engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.f, 1.f)));
    }
    social::layout(listViewFriend);
}

// Takes away only the row. The shared list is left as it is here, and a new follow list is
// requested at the end.
void FriendsView::onUnfollow(const std::string& friendId, engine::Node* row) {
    social::playClick();
    // Sent before the row is removed: when called from a row, friendId refers to the string held
    // by that row's click handler, which may be destroyed with it. Do not use friendId after the
    // removal.
    SocketSend::sendUnfollow(friendId);
    GameUIManager::getInstance()->showToast(social::text("friend_remove_success"));
    if (row != nullptr && listViewFriend != nullptr) {
        const auto at = listViewFriend->getIndex(dynamic_cast<engine::ui::Widget*>(row));
        // A row that is no longer in the list has a negative index and is left alone.
        if (at >= 0) listViewFriend->removeItem(at);
        social::layout(listViewFriend);
    }
    SocketSend::sendListFollowRequest();
}

void FriendsView::initFindFriend() {
    const Size win = social::window();
    // The dark layer fills the window and has no click action of its own; the order of 100 puts it
    // above the list and the add button.
    layerSearch = social::button(res::IMG_BKG_BLACK_PNG, win, "", 0.f, nullptr);
    layerSearch->setPosition(Vec2(bgPopup->getContentSize().width / 2.f, bgPopup->getContentSize().height / 2.f));
    layerSearch->setOpacity(200);
    layerSearch->setName("layerSearch");
    bgPopup->addChild(layerSearch, 100);
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    const Size p(win.width * 0.55f, win.height * 0.55f);
    panel->setContentSize(p);
    panel->setPosition(win.width / 2.f, win.height / 2.f);
    layerSearch->addChild(panel);
    engine::Label* title = social::label(social::text("friend_search"), 35.f);
    title->setPosition(p.width / 2.f, 0.9f * p.height);
    panel->addChild(title);
    engine::ui::Button* close =
        social::button(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG, Size(), "", 0.f, [this](engine::Ref* s) { onClose(s); });
    // The offset is measured on the popup's own close button when there is one, so both crosses
    // sit alike. With a size of 60 the centre lies 12 inside the panel's corner.
    const Size c = btnClose != nullptr ? btnClose->getContentSize() : close->getContentSize();
    close->setPosition(Vec2(p.width - 0.2f * c.width, p.height - 0.2f * c.height));
    close->setName("btnCloseSearch");
    panel->addChild(close);
    edtSearch = social::editBox(Size(0.9f * p.width, 80.f), social::text("enter_id"), true, 200);
    edtSearch->setPosition(Vec2(p.width / 2.f, 0.6f * p.height));
    edtSearch->setName("edtSearch");
    panel->addChild(edtSearch);
    engine::ui::Button* search = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), social::text("txt_search"),
                                                30.f, [this](engine::Ref* s) { onSearchFriends(s); });
    search->setScale9Enabled(true);
    search->setContentSize(Size(search->getContentSize().width * 2.f, search->getContentSize().height));
    search->setPosition(Vec2(p.width / 2.f, 0.2f * p.height));
    search->setName("btnSearch");
    panel->addChild(search);
}

// A null sender means a call from code, which plays no click sound; onClose and onSearchFriends
// follow the same rule.
void FriendsView::onShowSearchFriends(engine::Ref* sender) {
    if (sender != nullptr) social::playClick();
    if (layerSearch == nullptr) initFindFriend();
    if (layerSearch != nullptr) layerSearch->setVisible(true);
}

void FriendsView::onClose(engine::Ref* sender) {
    if (sender != nullptr) social::playClick();
    if (layerSearch != nullptr) layerSearch->setVisible(false);
}

void FriendsView::onSearchFriends(engine::Ref* sender) {
    if (sender != nullptr) social::playClick();
    // The text must be read before the box is cleared. Clearing here leaves the box empty for the
    // next search, since the panel is reused.
    const std::string id = edtSearch != nullptr ? edtSearch->getText() : "";
    if (edtSearch != nullptr) edtSearch->setText("");
    if (!id.empty())
        SocketSend::sendSearchFriendRequest(id);
    else
        GameUIManager::getInstance()->showConfirmDialog(social::text("error_empty"), false);
    // The panel closes after an empty entry too, and null avoids a second click sound.
    onClose(nullptr);
}

void FriendsView::onClickSendGift(engine::Ref*) { GameUIManager::getInstance()->addPopupSendGiftFriend(""); }
