/*
 * Shows three ranked player lists in one popup and lets the user follow a player or open a
 * profile. A tab tap sets tabIndex, requests rows or builds them from the friend list, and ends in
 * updateList, which sorts where needed and has reloadListView rebuild the rows. The three vectors
 * own the TopData records, while follow buttons keep bare pointers to them, so a record must not
 * be deleted unless its row goes too. Later changes to a row find it by player name and reach its
 * follow button through the user objects set in createLayoutItem.
 */
#include "progress/TopgameView.h"

#include <algorithm>
#include <cstdio>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "progress/PopupParts.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

namespace {

constexpr float kRowHeight = 100.f;

void click() { SoundManager::playSFX("sounds/click.mp3"); }

// Follow buttons on screen may still point at these records, so a caller has to rebuild the rows
// straight afterwards or be on its way out itself.
void clearOwned(std::vector<TopData*>& list) {
    for (TopData* row : list) delete row;
    list.clear();
}

std::string cfs(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

}  // namespace

engine::TreePtr<TopgameView> TopgameView::instance;

TopgameView* TopgameView::create(EFFECT_TYPE effect) {
    // While a popup is live the effect argument is ignored and no second one is built.
    if (instance != nullptr) return instance;
    return createInstance<TopgameView>(effect);
}

void TopgameView::onRelease() { forgetInstance(this); }

// The vectors hold bare pointers and would not free the records themselves.
TopgameView::~TopgameView() {
    clearOwned(listTopRich);
    clearOwned(listFollow);
    clearOwned(listTopVip);
}

bool TopgameView::initView() {
    setName("TopgameView");
    if (btnClose != nullptr) btnClose->setName("btnClosePopup");
    setTitle(cfs("txt_top_game"));
    initTab();
    initListView();
    // Has to follow both init calls: the tap handler ends in reloadListView, which does nothing
    // while listViewTop is null. Going through the handler also plays the click sound and sends
    // the request for a list that is still empty.
    if (!listBtnTab.empty() && listBtnTab[0] != nullptr) onClickTab(listBtnTab[0].get());
    return true;
}

// Lays the tabs out side by side on a horizontal strip and then turns the whole strip, so widths
// in here become heights on the screen.
void TopgameView::initTab() {
    const engine::Size frame = bgPopup->getContentSize();
    const float fh = frame.height;
    engine::Node* strip = engine::Node::create();
    // The strip's length comes from the frame's height because it ends up standing. A frame 600
    // high gives a strip of 525 by 70, centred at y = (600 - 115) / 2 + 20 = 262.5.
    strip->setContentSize(engine::Size(fh - 75.f, 70.f));
    strip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Beside the content panel's centre (the panel keeps the base's place).
    const float panelY = (fh - 115.f) / 2.f + 20.f;
    strip->setPosition(-35.f, panelY);
    bgPopup->addChild(strip);
    nodeTab = strip;
    const char* keys[] = {"top_rich", "top_vip", "top_follow"};
    // Three tabs of 0.35 take 1.05 of the strip's length, slightly more than the strip itself.
    const engine::Size size(0.35f * strip->getContentSize().width, strip->getContentSize().height);
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* tab = engine::ui::Button::create("img/popups/shop/tab_normal.png");
        if (tab == nullptr) continue;
        tab->setScale9Enabled(true);
        tab->setContentSize(size);
        // onClickTab copies this tag into tabIndex. The position in listBtnTab can't serve for
        // that, since a tab whose button could not be created is skipped.
        tab->setTag(i);
        tab->setName("topTab" + std::to_string(i));
        // Counts down so that tab 0 gets the largest x, which is the upper end once the strip is
        // turned. With tabs 180 wide the centres are 470, 290 and 110.
        tab->setPosition(engine::Vec2((2.f - static_cast<float>(i) + 0.5f) * size.width + 20.f, size.height / 2.f));
        tab->addClickEventListener([this](engine::Ref* sender) { onClickTab(sender); });
        Util::addButtonName(tab, cfs(keys[i]), 26, "fonts/Zawgyi_One.ttf", engine::Color3B::WHITE,
                            engine::Vec2(size.width / 2.f, size.height / 2.f));
        strip->addChild(tab);
        listBtnTab.emplace_back(tab);
    }
    strip->setRotation(-90.f);
}

void TopgameView::initListView() {
    const engine::Size frame = bgPopup->getContentSize();
    // The height and the centre set below repeat the 115 and 20 used for panelY in initTab; change
    // them together or the tabs drift away from the panel.
    const engine::Size size(frame.width - 40.f, frame.height - 115.f);
    engine::Scale9Sprite* panel = popupparts::showContent(this, "img/popups/base/bkg_popup_dark.png", size,
                                                          engine::Vec2(frame.width / 2.f, size.height / 2.f + 20.f));
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setContentSize(size);
    list->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
    list->setName("listViewTop");
    if (panel != nullptr) panel->addChild(list);
    listViewTop = list;
}

// Switches the tab and redraws it. A sender that is not a button changes nothing beyond the click
// sound.
void TopgameView::onClickTab(engine::Ref* sender) {
    click();
    auto* tapped = dynamic_cast<engine::ui::Button*>(sender);
    if (tapped == nullptr) return;
    for (auto& tab : listBtnTab)
        if (tab != nullptr)
            showNormalPicture(tab,
                              tab.get() == tapped ? "img/popups/shop/tab_active.png" : "img/popups/shop/tab_normal.png");
    tabIndex = tapped->getTag();
    if (tabIndex == 0) {
        // Rows already held are shown again without a new request. With an empty list the request
        // goes out and updateList below simply draws no rows for now.
        if (listTopRich.empty()) SocketSend::sendTopRichRequest();
    } else if (tabIndex == 1) {
        if (listTopVip.empty()) SocketSend::sendTopVipRequest();
    } else if (tabIndex == 2) {
        // Rebuilt on each tap, so the tab follows changes in the friend list. If this tab was
        // already open, its rows point at the records deleted here until updateList removes them
        // at the end of this same call.
        clearOwned(listFollow);
        for (const FriendData& f : GameConfigManager::getInstance()->listFriendData) {
            auto* row = new TopData();
            row->name = f.friendName;
            row->money = f.currentGold;
            row->avatar = f.avatar;
            row->vip = f.vip;
            row->id = StringUtil::stringtoLong(f.friendId);
            row->fid = f.fid;
            row->level = f.level;
            row->status = f.status.empty() ? "..." : f.status;
            listFollow.push_back(row);
        }
        // Sorted here because updateList leaves this list as it is. The comparison must stay
        // strict: std::sort requires that equal elements do not compare as less, so >= would be
        // undefined behaviour.
        std::sort(listFollow.begin(), listFollow.end(), [](const TopData* a, const TopData* b) { return a->money > b->money; });
    }
    updateList();
}

// The two sorted lists are public and may have changed since the last call, hence the sort each
// time. A tabIndex other than 0 or 1 falls through to the followed players.
void TopgameView::updateList() {
    UiCallLog::record("TopgameView::updateList()");
    if (tabIndex == 0) {
        std::sort(listTopRich.begin(), listTopRich.end(),
                  [](const TopData* a, const TopData* b) { return a->money > b->money; });
        reloadListView(listTopRich);
    } else if (tabIndex == 1) {
        std::sort(listTopVip.begin(), listTopVip.end(), [](const TopData* a, const TopData* b) { return a->vip > b->vip; });
        reloadListView(listTopVip);
    } else {
        reloadListView(listFollow);
    }
}

// Replaces all rows and unfolds them one after another. The vector is a copy, but its pointers
// still lead to the owned records.
void TopgameView::reloadListView(std::vector<TopData*> list) {
    if (listViewTop == nullptr) return;
    listViewTop->removeAllItems();
    float delay = 0.f;
    int place = 0;
    for (TopData* record : list) {
        // Row 1 starts to unfold after 0.1 s and row 5 after 0.5 s, each taking 0.1 s. A null
        // record still uses up its delay and its place number.
        delay += 0.1f;
        engine::ui::Widget* row = createLayoutItem(record, ++place);
        if (row == nullptr) continue;
        listViewTop->pushBackCustomItem(row);
        // Only the holder inside the row is squashed and scaled; the row keeps its full height, so
        // the list's layout does not move during the animation.
        if (auto* bg = dynamic_cast<engine::Node*>(row->getUserObject())) {
            bg->setScaleY(0.f);
            bg->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.f)));
        }
    }
    listViewTop->jumpToTop();
}

// Builds one row for a place counted from 1. A null record gives null; listViewTop must exist,
// which reloadListView has checked. Pictures that fail to load are left out and the rest of the
// row is still built.
engine::ui::Widget* TopgameView::createLayoutItem(TopData* record, int place) {
    if (record == nullptr) return nullptr;
    const float w = listViewTop->getContentSize().width;
    const float h = kRowHeight;
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize(engine::Size(w, h));
    row->setTag(place);
    // rowNamed searches by this name, so two players with the same name can't be told apart and
    // the first row wins.
    row->setName(record->name);
    // Everything of the row sits on the holder, which unfolds.
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(w, h));
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->setPosition(w / 2.f, h / 2.f);
    row->addChild(holder);
    // First link of the chain row, holder, follow button that updateItemInlist walks;
    // reloadListView uses it too.
    row->setUserObject(holder);

    // Places 1 to 3 get a medal picture, for instance ico_top2.png for place 2; from 4 on the
    // number is written out.
    if (place > 3) {
        engine::Label* number = popupparts::text(std::to_string(place), 30.f);
        number->setPosition(0.03f * w, h / 2.f);
        holder->addChild(number);
    } else {
        char path[64];
        std::snprintf(path, sizeof path, "img/popups/rank/ico_top%d.png", place);
        if (engine::Sprite* medal = engine::Sprite::create(path)) {
            medal->setPosition(0.03f * w, h / 2.f);
            holder->addChild(medal);
        }
    }
    Avatar* avatar = Avatar::createWithClip("", 0);
    engine::Size avatarSize(0.f, 0.f);
    if (avatar != nullptr) {
        avatar->setScale(0.6f);
        avatar->setPosition(0.12f * w, h / 2.f);
        holder->addChild(avatar);
        avatarSize = avatar->getContentSize() * 0.6f;
        // The fid decides the picture only when the avatar number is 0 or 999. A player with fid
        // 12 and avatar 5 is still drawn from number 5.
        if (record->fid > 0 && (record->avatar == 0 || record->avatar == 999))
            GameUIManager::getInstance()->buildAvatar(avatar, Util::buildFBAvatar(std::to_string(record->fid)));
        else
            GameUIManager::getInstance()->buildAvatarWithID(avatar, record->avatar);
    }
    engine::Label* name = popupparts::text(record->name, 30.f);
    name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    StringUtil::cutLabel(name, 0.2f * w);
    // avatarSize is already scaled and stays zero without an avatar. In a row 1000 wide an avatar
    // of 100 gives 60, so the name starts at 120 + 18 + 20 = 158; without one it starts at 140.
    const float nameX = 0.12f * w + 0.3f * avatarSize.width + 20.f;
    const float nameY = h / 2.f + 0.3f * avatarSize.height - 0.3f * name->getContentSize().height;
    name->setPosition(nameX, nameY);
    holder->addChild(name);

    // Read while the row is built, so the rows have to be rebuilt after tabIndex changes to swap
    // between VIP and level.
    const bool vipTab = tabIndex == 1;
    if (engine::Sprite* icon =
            engine::Sprite::create(vipTab ? "img/gamelistnew/icon_vip.png" : "img/gamelistnew/icon_level.png")) {
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        icon->setPosition(nameX, nameY - name->getContentSize().height / 2.f - icon->getContentSize().height / 2.f);
        engine::Label* value = popupparts::text(
            StringUtil::formatText("%s%d", {cfs(vipTab ? "txt_v" : "txt_lv"),
                                            std::to_string(vipTab ? record->vip : record->level)}),
            30.f);
        value->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        value->setPosition(icon->getContentSize().width + 4.f, icon->getContentSize().height / 2.f);
        icon->addChild(value);
        holder->addChild(icon);
    }
    if (engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        chip->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        chip->setPosition(0.45f * w, h / 2.f);
        engine::Label* money = popupparts::text(StringUtil::formatNumber(record->money, 3), 30.f, engine::Color3B::YELLOW);
        money->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        money->setPosition(chip->getContentSize().width + 4.f, chip->getContentSize().height / 2.f);
        chip->addChild(money);
        holder->addChild(chip);
    }
    const bool followed = checkFollowed(record->name);
    engine::ui::Button* follow =
        engine::ui::Button::create(followed ? "img/popups/rank/btn_added.png" : "img/popups/rank/btn_add_friend.png");
    engine::ui::Button* more = engine::ui::Button::create("img/popups/rank/btn_view_more.png");
    // Both buttons or neither, because the follow button's place is worked out from the other's
    // width. With w = 1000 and a width of 80 the centres are 940 and 840.
    if (follow != nullptr && more != nullptr) {
        const float moreWidth = more->getContentSize().width;
        more->setPosition(engine::Vec2(w - 0.5f * moreWidth - 20.f, h / 2.f));
        follow->setPosition(engine::Vec2(w - 1.5f * moreWidth - 40.f, h / 2.f));
        // A bare pointer that onClickAddFriends reads on a tap, so the record has to live as long
        // as this row.
        follow->setUserData(record);
        follow->setName("btnFollow");
        follow->setTouchEnabled(!followed);
        follow->addClickEventListener([this](engine::Ref* sender) { onClickAddFriends(sender); });
        holder->addChild(follow);
        holder->setUserObject(follow);
        more->setUserData(record);
        more->setTag(place);
        more->setName("btnProfile");
        if (avatar != nullptr) more->setUserObject(avatar);
        // The lambda keeps its own copy of the player, so opening a profile does not depend on the
        // record.
        const FriendData player = playerOf(*record);
        more->addClickEventListener([this, player](engine::Ref*) { onClickItem(player); });
        holder->addChild(more);
    }
    // Added to the row and not to the holder, so the line is there at once while the rest unfolds.
    if (engine::Scale9Sprite* line = engine::Scale9Sprite::create("img/popups/setting/line_blue_bgr.png")) {
        const float lh = line->getContentSize().height;
        line->setContentSize(engine::Size(w, lh));
        line->setPosition(w / 2.f, lh / 2.f);
        row->addChild(line);
    }
    return row;
}

// Compares names exactly and ignores ids; the whole friend list may be walked once per row.
bool TopgameView::checkFollowed(std::string name) {
    for (const FriendData& f : GameConfigManager::getInstance()->listFriendData)
        if (f.friendName == name) return true;
    return false;
}

// Turns the numeric id back into text, the reverse of the conversion in onClickTab. The status is
// not carried over.
FriendData TopgameView::playerOf(const TopData& record) {
    FriendData player;
    player.friendId = std::to_string(record.id);
    player.friendName = record.name;
    player.vip = record.vip;
    player.currentGold = record.money;
    player.avatar = record.avatar;
    player.fid = record.fid;
    player.level = record.level;
    return player;
}

// Only sends the request; the button keeps its look and stays tappable until updateItemInlist is
// called for that name.
void TopgameView::onClickAddFriends(engine::Ref* sender) {
    click();
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    auto* record = static_cast<TopData*>(button->getUserData());
    if (record == nullptr) return;
    // Without a positive id the name is all there is to send: id 0 goes by name, id 42 goes as the
    // name plus "42".
    if (record->id <= 0)
        SocketSend::sendFollowByName(record->name);
    else
        SocketSend::sendFollow(record->name, std::to_string(record->id));
}

void TopgameView::onClickItem(FriendData player) {
    click();
    GameUIManager::getInstance()->addPopupFriendProfileView(player);
}

namespace {

// Looks only at rows now in the list, so a player from another tab gives null, as does a missing
// list.
engine::ui::Widget* rowNamed(engine::ui::ListView* list, const std::string& name) {
    if (list == nullptr) return nullptr;
    for (engine::ui::Widget* row : list->getItems())
        if (row != nullptr && row->getName() == name) return row;
    return nullptr;
}

}  // namespace

// Changes just the button on screen and ends quietly if a link of the chain is missing. After a
// rebuild the look depends on checkFollowed again, so the friend list must hold the name by then.
void TopgameView::updateItemInlist(std::string name) {
    UiCallLog::record("TopgameView::updateItemInlist(" + name + ")");
    engine::ui::Widget* row = rowNamed(listViewTop, name);
    if (row == nullptr) return;
    auto* holder = dynamic_cast<engine::Node*>(row->getUserObject());
    auto* follow = holder != nullptr ? dynamic_cast<engine::ui::Button*>(holder->getUserObject()) : nullptr;
    if (follow == nullptr) return;
    follow->loadTextureNormal("img/popups/rank/btn_added.png");
    follow->setTouchEnabled(false);
}

// The remaining rows keep their place numbers and medals until the next reload, which also brings
// the row back if its record is still listed.
void TopgameView::deleteItemInlist(std::string name) {
    engine::ui::Widget* row = rowNamed(listViewTop, name);
    if (row == nullptr) return;
    listViewTop->removeItem(listViewTop->getIndex(row));
}
