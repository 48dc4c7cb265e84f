/*
 * Builds a popup from a copied player record and lets the user follow, unfollow or send chips to
 * that player. create stores the record before initView runs, because the layout and the follow
 * state are read from it. That state is looked up in the shared friend list once, at opening;
 * later changes reach the buttons through handleFollow. Following only sends a request, while
 * unfollowing also updates the buttons, the shared list and the open FriendsView and TopgameView
 * at once.
 */
#include "social/FriendsProfileView.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "progress/TopgameView.h"
#include "social/FriendsView.h"
#include "social/SocialRules.h"
#include "social/SocialWidgets.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

engine::TreePtr<FriendsProfileView> FriendsProfileView::instance;

namespace {
using engine::Size;
using engine::Vec2;
}  // namespace

// The new view becomes the instance only after both init steps succeed, so a failed build leaves
// no pointer to a deleted object. The failure path deletes directly because autorelease has not
// run yet.
FriendsProfileView* FriendsProfileView::create(const FriendData& friendData, EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    auto* view = new FriendsProfileView();
    view->friendData = friendData;
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void FriendsProfileView::onRelease() {
    // The check keeps the release of any other view from clearing the live one.
    if (instance == this) instance = nullptr;
}

bool FriendsProfileView::showsPlayer(const std::string& friendId, const std::string& friendName) const {
    // A known id decides alone and the name is ignored: a shown record with id "12" and name "Ann"
    // does not match an answer for "15" and "Ann". Without an id, "Ann" matches "ann", and a
    // record with neither matches nothing.
    if (!friendData.friendId.empty()) return friendData.friendId == friendId;
    return !friendData.friendName.empty() && SocialRules::sameName(friendData.friendName, friendName);
}

bool FriendsProfileView::initView() {
    setName("FriendsProfileView");
    social::nameControls(nullptr, btnClose, "Profile");
    const Size win = social::window();
    setSizeBg(0.7f * win.width, 0.55f * win.height);
    setTitle(social::text("profile"));
    const Size frame = bgPopup->getContentSize();
    if (bgContent != nullptr) {
        bgContent->setVisible(true);
        bgContent->setTexture(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
        // Leaves 40 of the width and 115 of the height to the frame: a frame of 896 x 396 gives a
        // content area of 856 x 281.
        bgContent->setContentSize(Size(frame.width - 40.f, frame.height - 75.f - 40.f));
    }
    // Without a content panel the parts go straight onto the popup background, and the fractions
    // below are then taken from its size.
    engine::Node* inner = bgContent != nullptr ? static_cast<engine::Node*>(bgContent.get()) : bgPopup.get();
    const Size in = inner->getContentSize();
    const auto& friends = GameConfigManager::getInstance()->listFriendData;
    const bool followed = std::any_of(friends.begin(), friends.end(),
                                      [this](const FriendData& f) { return f.friendId == friendData.friendId; });

    if (Avatar* avatar = Avatar::createWithClip("", 0)) {
        FriendsView::fillAvatar(avatar, friendData);
        avatar->setScale(1.2f);
        avatar->setPosition(0.15f * in.width, 0.6f * in.height);
        inner->addChild(avatar);
    }
    engine::Scale9Sprite* levelBox = engine::Scale9Sprite::create(res::IMG_GAMELISTNEW_BG_INFO_PNG);
    // Box heights from their picture, within a row's reach.
    levelBox->setContentSize(Size(0.15f * in.width, std::min(levelBox->getContentSize().height, 50.f)));
    levelBox->setPosition(0.15f * in.width, 0.2f * in.height);
    inner->addChild(levelBox);
    const Size lb = levelBox->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::create(res::IMG_GAMELISTNEW_ICON_LEVEL_PNG)) {
        icon->setScale(1.2f);
        icon->setPosition(0.f, lb.height / 2.f);
        levelBox->addChild(icon);
    }
    engine::Label* level = social::label(social::text("txt_lv") + std::to_string(friendData.level), 25.f);
    level->setPosition(0.55f * lb.width, 0.48f * lb.height);
    levelBox->addChild(level);

    // The three info boxes share one picture, one width and one height rule: a picture 60 high is
    // capped at 50, then enlarged to 60. That is why nb, measured on the name box, also places the
    // contents of the id and chip boxes.
    auto infoBox = [&](float y) {
        engine::Scale9Sprite* box = engine::Scale9Sprite::create(res::IMG_GAMELISTNEW_BG_INFO_PNG);
        box->setContentSize(Size(0.3f * frame.width, 1.2f * std::min(box->getContentSize().height, 50.f)));
        box->setPosition(0.47f * in.width, y);
        inner->addChild(box);
        return box;
    };
    engine::Scale9Sprite* nameBox = infoBox(0.75f * in.height);
    const Size nb = nameBox->getContentSize();
    engine::Scale9Sprite* badge = engine::Scale9Sprite::create(res::IMG_POPUPS_PROFILE_BGR_INFO_VIPPOINT_PNG);
    badge->setContentSize(Size(0.25f * nb.width, nb.height));
    // Centred at an eighth of the width with a quarter of the width, the badge sits flush with the
    // left edge. The name starts at 0.3 and is cut to 0.65, so it ends by 0.95 of the box.
    badge->setPosition(0.125f * nb.width, nb.height / 2.f);
    nameBox->addChild(badge);
    engine::Label* vip =
        social::label(social::text("txt_v") + std::to_string(friendData.vip), 25.f, engine::Color3B(2, 0, 96));
    vip->setPosition(badge->getContentSize().width / 2.f, nb.height / 2.f);
    badge->addChild(vip);
    engine::Label* name = social::label(!friendData.nameLQ.empty() ? friendData.nameLQ : friendData.friendName, 30.f);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(0.3f * nb.width, nb.height / 2.f);
    StringUtil::cutLabel(name, 0.65f * nb.width);
    name->setName("name");
    nameBox->addChild(name);
    engine::Scale9Sprite* idBox = infoBox(0.5f * in.height);
    engine::Label* id = social::label("ID: " + friendData.friendId, 28.f);
    id->setPosition(nb.width / 2.f, nb.height / 2.f);
    id->setName("id");
    idBox->addChild(id);
    engine::Scale9Sprite* chipBox = infoBox(0.25f * in.height);
    if (engine::Sprite* chip = engine::Sprite::create(res::IMG_GAMELISTNEW_ICON_CHIP_PNG)) {
        chip->setScale(1.3f);
        chip->setPosition(chip->getContentSize().width / 2.f, nb.height / 2.f);
        chipBox->addChild(chip);
    }
    engine::Label* gold =
        social::label(StringUtil::formatNumber(friendData.currentGold, 3), 30.f, engine::Color3B(255, 255, 0));
    gold->setPosition(0.55f * nb.width, nb.height / 2.f);
    chipBox->addChild(gold);

    // Button width follows the window: 200 at a width of 1280, 300 at 1920.
    const float bw = win.width * 200.f / 1280.f;
    // The click handler copies act, since the reference is to a temporary function object that is
    // gone once this lambda returns. Each button starts at mid height; the callers move it where
    // needed.
    auto actionButton = [&](const std::string& image, const char* key, const std::function<void()>& act) {
        engine::ui::Button* b = social::button(image, Size(), social::text(key), 30.f, [act](engine::Ref*) {
            social::playClick();
            act();
        });
        b->setScale9Enabled(true);
        b->setContentSize(Size(bw, b->getContentSize().height));
        b->setPosition(Vec2(0.8f * in.width, 0.5f * in.height));
        inner->addChild(b);
        return b;
    };
    btnFollow = actionButton(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, "friend_add", [this] { onFollow(); });
    btnFollow->setName("btnFollow");
    btnUnfollow = actionButton(res::IMG_POPUPS_BASE_BTN_ORANGE_PNG, "friend_unfriend", [this] { onUnfollow(); });
    btnUnfollow->setName("btnUnfollow");
    // Both buttons share one place, so exactly one of them may be visible at a time.
    btnFollow->setVisible(!followed);
    btnUnfollow->setVisible(followed);
    // With the gift button present, the follow pair moves up to 0.7 of the height to make room.
    // Below the level btnSendGift stays null, so code that uses it must check.
    if (GamePlayManager::getInstance()->user->vip >= GameConfigManager::getInstance()->vipWellplayShow) {
        btnSendGift = actionButton(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, "friend_send_gift", [this] { onSendGift(); });
        btnSendGift->setName("btnSendGift");
        btnSendGift->setPositionY(0.3f * in.height);
        btnFollow->setPositionY(0.7f * in.height);
        btnUnfollow->setPositionY(0.7f * in.height);
    }
    return true;
}

void FriendsProfileView::handleFollow(bool following) {
    UiCallLog::record(std::string("FriendsProfileView::handleFollow(") + (following ? "true" : "false") + ")");
    if (btnFollow != nullptr) btnFollow->setVisible(!following);
    if (btnUnfollow != nullptr) btnUnfollow->setVisible(following);
}

// The buttons keep their state here; handleFollow(true) has to be called separately to show
// unfollow.
void FriendsProfileView::onFollow() {
    if (!friendData.friendId.empty())
        SocketSend::sendFollow(friendData.friendName, friendData.friendId);
    else
        SocketSend::sendFollowByName(friendData.friendName);
}

// Does not wait for an answer: the toast and the follow button come right after the request is
// sent.
void FriendsProfileView::onUnfollow() {
    SocketSend::sendUnfollow(friendData.friendId);
    GameUIManager::getInstance()->showToast(social::text("friend_remove_success"));
    handleFollow(false);
    auto& friends = GameConfigManager::getInstance()->listFriendData;
    const std::string id = friendData.friendId;
    auto it = std::find_if(friends.begin(), friends.end(), [&id](const FriendData& f) { return f.friendId == id; });
    // The entry has to go before initListFriendLand, which rebuilds its rows from this same list
    // and would otherwise show the player again. A player not in the list skips only the erase;
    // the open views are still updated.
    if (it != friends.end()) friends.erase(it);
    if (FriendsView* list = FriendsView::getInstance()) list->initListFriendLand();
    if (TopgameView* top = TopgameView::getInstance()) top->deleteItemInlist(friendData.friendName);
}

void FriendsProfileView::onSendGift() {
    const std::string id = friendData.friendId;
    // The gift popup is opened with the id before this profile starts to close.
    GameUIManager::getInstance()->addPopupSendGiftFriend(id);
    onBack({});
}
