/*
 * Shows the mailbox popup with two tabs, admin mail and messages between players, fed from two
 * lists in DataPopupManager. Opening it asks the server for both lists; updateListMail then
 * rebuilds the rows from the store for the current tab. The tab number decides nearly everything
 * else: which list is read, how a mail opens (a text panel or a friend chat), and which delete
 * request is sent. Rows, click handlers and the store share the mail records by shared pointer, so
 * a record outlives its removal from the store while a row still uses it.
 */
#include "social/MailView.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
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
#include "platform/V2Utils.h"
#include "social/ChatFriendView.h"
#include "social/SocialWidgets.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"
#include "ui/UiCallLog.h"

engine::TreePtr<MailView> MailView::instance;

namespace {
using MailPtr = std::shared_ptr<MailData>;
using engine::Size;
using engine::Vec2;

// Drops the milliseconds, so 1700000000999 is formatted as second 1700000000, in the device's time
// zone. The result is empty when the conversion fails or the text does not fit the 64-byte buffer,
// because strftime then returns 0.
std::string localTime(int64_t millis, const char* pattern) {
    const time_t seconds = static_cast<time_t>(millis / 1000);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) return "";
    char out[64];
    return std::string(out, std::strftime(out, sizeof out, pattern, &parts));
}

// Skips null entries and returns the stored record itself, not a copy, so a change made through
// the result shows in the store. Null when no entry has the id.
MailPtr firstWithId(std::vector<MailPtr>& list, int32_t id) {
    for (const MailPtr& m : list)
        if (m != nullptr && m->id == id) return m;
    return nullptr;
}
}  // namespace

// While a mailbox is open the same one is returned, so its setup and its server requests do not
// run again.
MailView* MailView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<MailView>(effect);
}

void MailView::onRelease() { forgetInstance(this); }

bool MailView::initView() {
    setName("MailView");
    TrackingManager::SendTracking(ClickMailBox, "");
    setTitle(StringUtil::upperStr(social::text("hom_thu")));
    setPopupFull(false, false);
    social::nameControls(bgPopup, btnClose, "Mail");
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    // The order matters: initMid takes the width of the left column that intiTab builds, and
    // onClickTab needs both the tab buttons and the list view.
    intiTab();
    initMid();
    onClickTab(0);
    // Emptied after the tab is chosen and before the request, so the answer does not add to old
    // admin mails. Rows already built keep their own shared pointers and are not affected.
    DataPopupManager::getInstance()->listMail.clear();
    SocketSend::getMails(10);
    SocketSend::sendGetMessList();
    return true;
}

// Builds the left column: the two tab buttons in its upper part, and the delete and write buttons
// side by side below them. Without the column picture nothing is built, listTabButton stays empty,
// and initMid counts the column as 0 wide.
void MailView::intiTab() {
    const Size win = social::window();
    bgLeft = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LEFT_PNG);
    if (bgLeft == nullptr) return;
    // A left column, however wide its picture is.
    bgLeft->setContentSize(Size(std::min(bgLeft->getContentSize().width, 0.22f * win.width), win.height));
    bgLeft->setAnchorPoint(Vec2(0.f, 0.5f));
    bgLeft->setPosition(0.f, win.height / 2.f);
    bgPopup->addChild(bgLeft);
    const Size panel = bgLeft->getContentSize();
    const char* keys[] = {"admin", "txt_player"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* tab = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), social::text(keys[i]), 30.f,
                                                 [this, i](engine::Ref*) { onClickTab(i); });
        if (tab == nullptr) continue;
        tab->setScale9Enabled(true);
        tab->setContentSize(Size(panel.width + 20.f, tab->getContentSize().height));
        const Size b = tab->getContentSize();
        // The tab hangs 40 over the left edge: a column 280 wide gives a tab 300 wide with its
        // centre at 110, reaching from -40 to 260. In a column 720 high with tabs 80 high, the
        // centres are at 540 and 440.
        tab->setPosition(Vec2(b.width / 2.f - 40.f, panel.height * 0.75f - i * (b.height + 20.f)));
        tab->setTag(i);
        tab->setName(i == 0 ? "tabAdmin" : "tabPlayer");
        bgLeft->addChild(tab);
        // Position in this list is what onClickTab compares with the tab number, so the buttons
        // must be added in tab order.
        listTabButton.emplace_back(tab);
    }
    btnDeleteAll = social::button(res::IMG_POPUPS_MAIL_BTN_DELETE_ALL_PNG, Size(), "", 0.f,
                                  [this](engine::Ref*) { onClickDeleteAll(); });
    btnWriteMail = social::button(res::IMG_POPUPS_MAIL_BTN_WRITE_MAIL_PNG, Size(), "", 0.f,
                                  [this](engine::Ref*) { onClickFeedback(); });
    // Shrinks a picture that is too wide for half the column and leaves smaller ones alone. In a
    // column 280 wide the limit is 120, so a picture 160 wide is scaled by 0.75.
    for (engine::ui::Button* b : {btnDeleteAll.get(), btnWriteMail.get()})
        if (b != nullptr && b->getContentSize().width > panel.width / 2.f - 20.f)
            b->setScale((panel.width / 2.f - 20.f) / b->getContentSize().width);
    if (btnDeleteAll != nullptr) {
        btnDeleteAll->setName("btnDeleteAll");
        // Uses the bounding box because it includes the scale set above, which the content size
        // does not. In a column 280 wide, a button drawn 120 wide spans 150 to 270 here, and the
        // write button spans 10 to 130.
        btnDeleteAll->setPosition(
            Vec2(panel.width / 2.f + 10.f + btnDeleteAll->getBoundingBox().size.width / 2.f, panel.height * 0.3f));
        bgLeft->addChild(btnDeleteAll);
    }
    if (btnWriteMail != nullptr) {
        btnWriteMail->setName("btnWriteMail");
        btnWriteMail->setPosition(
            Vec2(panel.width / 2.f - 10.f - btnWriteMail->getBoundingBox().size.width / 2.f, panel.height * 0.3f));
        bgLeft->addChild(btnWriteMail);
    }
}

void MailView::initMid() {
    const Size win = social::window();
    const Size frame = bgPopup->getContentSize();
    const float left = bgLeft != nullptr ? bgLeft->getContentSize().width : 0.f;
    engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LISTVIEW_PNG);
    if (bg == nullptr) return;
    // The margins are given for a 1280 by 720 window and scale with it. A frame of that size with
    // a column 280 wide gives a panel of 900 by 620, which spans 330 to 1230 across and 20 to 640
    // upwards.
    const Size size(frame.width - left - win.width * 100.f / 1280.f, frame.height - win.height * 100.f / 720.f);
    bg->setContentSize(size);
    bg->setOpacity(180);
    bg->setPosition(frame.width - size.width / 2.f - 50.f, size.height / 2.f + 20.f);
    bgPopup->addChild(bg);
    listViewMail = social::listView(Size(size.width - 20.f, size.height - 10.f));
    listViewMail->setName("list_mail");
    listViewMail->setPosition(Vec2(10.f, 5.f));
    // The base class is named explicitly to pick the overload that reports scroll events; the list
    // view's own overload hides it and reports item events instead.
    listViewMail->engine::ui::ScrollView::addEventListener(
        [this](engine::Ref*, engine::ui::ScrollView::EventType) { onScrollListMail(); });
    bg->addChild(listViewMail);
}

// Lets a caller choose a tab by number. A number without a button is ignored, so currentTab cannot
// be set out of range from here.
void MailView::onClickTabPlayer(int tab) {
    if (tab < 0 || tab >= static_cast<int>(listTabButton.size())) return;
    onClickTab(tab);
}

void MailView::onClickTab(int tab) {
    social::playClick();
    // A tap on the open tab only plays the sound; the list is not rebuilt and keeps its scroll
    // position.
    if (tab == currentTab) return;
    currentTab = tab;
    for (size_t i = 0; i < listTabButton.size(); ++i)
        if (listTabButton[i] != nullptr)
            showNormalPicture(listTabButton[i], static_cast<int>(i) == tab ? res::IMG_POPUPS_BASE_BTN_GREEN_PNG
                                                                           : res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    DataPopupManager* store = DataPopupManager::getInstance();
    // The rows are filled from what the store holds now, without a new request to the server.
    reloadListMail(tab == 0 ? store->listMail : store->listMailUser);
    if (tab == 1 && btnWriteMail != nullptr) btnWriteMail->setVisible(true);
}

// To be called once the store has changed: it rebuilds the rows of the open tab only, and the
// other tab reads its list when it is chosen.
void MailView::updateListMail() {
    UiCallLog::record("MailView::updateListMail()");
    DataPopupManager* store = DataPopupManager::getInstance();
    reloadListMail(currentTab == 0 ? store->listMail : store->listMailUser);
}

// Takes the vector by value, so a change to the store's list cannot disturb the loop. The records
// in it are still the shared ones. The list view and rows are emptied and refilled together, and
// onClickDeleteMail relies on the two staying in step.
void MailView::reloadListMail(std::vector<MailPtr> list) {
    if (listViewMail == nullptr) return;
    listViewMail->removeAllItems();
    rows.clear();
    // The rebuilt list starts at the top, so the next scroll distance has to be measured from 0.
    lastScrollPercent = 0.f;
    for (size_t i = 0; i < list.size(); ++i) {
        // The test is on the index, so null entries count towards the cap, and index kMaxRowIndex
        // itself still gets a row.
        if (i > static_cast<size_t>(kMaxRowIndex)) return;  // capped; the list is not scrolled
        if (list[i] == nullptr) continue;
        engine::ui::Layout* row = createLayoutItem(list[i]);
        listViewMail->pushBackCustomItem(row);
        rows.push_back({engine::TreePtr<engine::ui::Layout>(row), list[i]});
        if (engine::Node* bg = row->getChildByName("bgRow")) {
            const Vec2 home = bg->getPosition();
            // Each bar starts left of its place and slides in, every row 0.1 s after the one
            // before. The third row waits 0.3 s and then moves for 0.2 s, so it arrives after 0.5
            // s.
            bg->setPositionX(-bg->getContentSize().width / 2.f);
            bg->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(i + 1)),
                                                   engine::MoveTo::create(0.2f, home)));
        }
    }
    social::layout(listViewMail);
    listViewMail->jumpToTop();
}

// Needs a non-null record and an existing listViewMail, both of which reloadListMail checks. The
// row wraps a button named "bgRow" that fills it and carries the texts and the delete button;
// reloadListMail finds it by that name to animate it.
engine::ui::Layout* MailView::createLayoutItem(const MailPtr& record) {
    const Size win = social::window();
    const float w = listViewMail->getContentSize().width;
    const float h = win.height * 105.f / 720.f;
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setContentSize(Size(w, h));
    const std::string& image =
        record->isRead ? res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG : res::IMG_POPUPS_DT_BGITEMCASHOUT_PNG;
    engine::TreePtr<engine::ui::Layout> rowRef(row);
    // Created without a handler because the handler needs a pointer to this very button; it is
    // attached once bgRef exists.
    engine::ui::Button* bg = social::button(image, Size(w - 10.f, h - 4.f), "", 0.f, nullptr);
    bg->setName("bgRow");
    // Touches also go on to the list, so dragging across a row still scrolls it.
    bg->setSwallowTouches(false);
    bg->setPosition(Vec2(w / 2.f, h / 2.f));
    engine::TreePtr<engine::ui::Button> bgRef(bg);
    bg->addClickEventListener([this, record, bgRef](engine::Ref*) { onClickReadMail(record, bgRef); });
    row->addChild(bg);
    const Size b = bg->getContentSize();

    engine::Label* name = social::label(record->displayName, 30.f);
    name->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(20.f, 0.75f * b.height);
    StringUtil::cutLabel(name, 300.f);
    name->setName("name");
    bg->addChild(name);
    engine::Label* msg = social::label(record->msg, 30.f);
    msg->setAnchorPoint(Vec2(0.f, 0.5f));
    msg->setPosition(20.f, 0.25f * b.height);
    StringUtil::cutLabel(msg, 0.6f * w);
    bg->addChild(msg);
    engine::ui::Button* del =
        social::button(res::IMG_POPUPS_BASE_BTN_ORANGE_PNG, Size(), social::text("txt_delete"), 30.f,
                       [this, record, rowRef](engine::Ref*) { onClickDeleteMail(record, rowRef); });
    del->setScale9Enabled(true);
    del->setContentSize(Size(win.width * 200.f / 1280.f, del->getContentSize().height));
    del->setName("btnDelete");
    // The delete button keeps a tenth of its width free at the right. On a bar 900 wide with a
    // button 200 wide, its centre is at 780, and the date and clock end at 640, which is 40 left
    // of the button.
    const float dx = b.width - 0.6f * del->getContentSize().width;
    del->setPosition(Vec2(dx, b.height / 2.f));
    bg->addChild(del);
    const float tx = dx - 0.7f * del->getContentSize().width;
    engine::Label* date = social::label(localTime(record->time, "%d.%m.%Y"), 24.f);
    date->setAnchorPoint(Vec2(1.f, 0.5f));
    date->setPosition(tx, 0.6f * b.height);
    bg->addChild(date);
    engine::Label* clock = social::label(localTime(record->time, "%H:%M:%S"), 20.f);
    clock->setAnchorPoint(Vec2(1.f, 0.5f));
    clock->setPosition(tx, 0.3f * b.height);
    bg->addChild(clock);
    return row;
}

// A message the user sent gives its receiver, and one the user received gives its sender. For user
// 5, a message from 5 to 9 and one from 9 to 5 both give 9.
int64_t MailView::otherPlayerId(const MailData& record) const {
    return record.fromId == GamePlayManager::getInstance()->user->pid ? record.toId : record.fromId;
}

// On the admin tab the mail is marked read and its text shown in a panel. On the player tab the
// message only selects a chat partner, and the friend chat popup opens for that player.
void MailView::onClickReadMail(const MailPtr& record, engine::ui::Button* background) {
    social::playClick();
    if (record == nullptr) return;
    DataPopupManager* store = DataPopupManager::getInstance();
    if (currentTab == 0) {
        if (!record->isRead) {
            SocketSend::sendReadMail(record->id);
            // The store may hold another object with the same id if its list was refilled after
            // this row was built, so both the stored record and the row's own are marked.
            if (MailPtr m = firstWithId(store->listMail, record->id)) m->isRead = true;
            record->isRead = true;
        }
        showContentMail(record);
        if (background != nullptr) background->loadTextureNormal(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
        return;
    }
    if (MailPtr m = firstWithId(store->listMailUser, record->id)) m->isRead = true;
    // Friend ids are kept as text, so the numeric player id is converted once before the search.
    const std::string other = std::to_string(otherPlayerId(*record));
    for (const FriendData& f : GameConfigManager::getInstance()->listFriendData) {
        if (f.friendId != other) continue;
        // Works on a copy, so the shared friend list keeps its own id while the chat popup
        // receives the id of this message.
        FriendData copy = f;
        copy.id = record->id;
        GameUIManager::getInstance()->addPopupChatFriend(copy);
        return;
    }
    // The other player is not in the friend list, so the chat gets an entry built from what the
    // message itself carries.
    FriendData found;
    found.friendId = other;
    found.friendName = record->displayName;
    found.status = "...";
    found.id = record->id;
    found.vip = record->vip;
    found.avatar = record->avatar;
    if (background != nullptr) background->loadTextureNormal(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    GameUIManager::getInstance()->addPopupChatFriend(found);
}

void MailView::showContentMail(const MailPtr& record) {
    // At most one text panel is open: a panel from an earlier mail is taken away before the new
    // one is built.
    if (contentMail != nullptr) contentMail->removeFromParent();
    const Size frame = bgPopup->getContentSize();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    if (panel == nullptr) return;
    const Size p(frame.width * 0.8f, frame.height * 0.7f);
    panel->setContentSize(p);
    panel->setPosition(frame.width / 2.f, frame.height / 2.f);
    panel->setName("contentMail");
    bgPopup->addChild(panel, 1000);
    contentMail = panel;
    // Darkens everything behind the panel. It is twice the frame's size and centred on the panel,
    // and its empty handler makes it a button that takes the touches, so the rows beneath cannot
    // be tapped.
    engine::ui::Button* shade =
        social::button(res::IMG_GAMELISTNEW_BKG_DEFAULT_JPG, Size(frame.width * 2.f, frame.height * 2.f), "", 0.f,
                       [](engine::Ref*) {});
    shade->setColor(engine::Color3B(0, 0, 0));
    shade->setOpacity(160);
    shade->setPosition(Vec2(p.width / 2.f, p.height / 2.f));
    panel->addChild(shade, -1);
    // The close handler has its own pointer to this panel, so it does not depend on what
    // contentMail refers to later.
    engine::TreePtr<engine::Node> panelRef(panel);
    engine::ui::Button* close =
        social::button(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG, Size(), "", 0.f, [panelRef](engine::Ref*) {
            social::playClick();
            if (panelRef != nullptr) panelRef->removeFromParent();
        });
    close->setName("btnCloseContent");
    close->setPosition(Vec2(p.width - close->getContentSize().width / 4.f, p.height));
    panel->addChild(close, 2);
    engine::Scale9Sprite* strip = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    strip->setContentSize(Size(p.width * 0.9f, 80.f));
    strip->setPosition(p.width / 2.f, p.height - 30.f - 40.f);
    panel->addChild(strip);
    engine::Label* title = social::label(record->displayName, 40.f);
    title->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    title->setPosition(strip->getContentSize().width / 2.f, 40.f);
    StringUtil::cutLabel(title, strip->getContentSize().width * 0.8f);
    strip->addChild(title);
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    // From the top: 30 margin, an 80 high title strip, a gap of 10, then the box, with 80 left
    // free below. A panel 504 high gives a box 304 high, from 80 to 384, and a strip from 394 to
    // 474.
    const Size bs(p.width * 0.9f, p.height - 30.f - 80.f - 10.f - 80.f);
    box->setContentSize(bs);
    box->setPosition(p.width / 2.f, p.height - 30.f - 80.f - 10.f - bs.height / 2.f);
    panel->addChild(box);
    engine::ui::ListView* text = social::listView(Size(bs.width - 20.f, bs.height - 20.f));
    text->setScrollBarEnabled(false);
    text->setPosition(Vec2(10.f, 10.f));
    box->addChild(text);
    // A height of 0 lets the text wrap at the given width and grow downwards as far as it needs.
    // The list item below takes that height, which is what makes a long mail scrollable.
    engine::Label* body =
        engine::Label::createWithSystemFont(record->msg, res::FONTS_ZAWGYI_ONE_TTF, 32.f, Size(bs.width - 30.f, 0.f));
    body->setAnchorPoint(Vec2(0.f, 0.f));
    body->setPosition(5.f, 0.f);
    body->setName("mailText");
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(Size(bs.width - 20.f, body->getContentSize().height));
    item->addChild(body);
    text->pushBackCustomItem(item);
    social::layout(text);
    const Size win = social::window();
    engine::ui::Button* reply = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), social::text("reply"), 30.f,
                                               [this](engine::Ref*) { onClickReplyMail(); });
    reply->setScale9Enabled(true);
    reply->setContentSize(Size(win.width * 200.f / 1280.f, reply->getContentSize().height));
    // A negative position puts the button below the panel: with a height of 80 its centre is at
    // -60 and its top edge 20 under the panel.
    reply->setPosition(Vec2(p.width / 2.f, -20.f - reply->getContentSize().height / 2.f));
    reply->setName("btnReply");
    panel->addChild(reply);
}

// Answers go to support, either through the Facebook page or the feedback popup, depending on
// is_bl_fb. On the player tab it only plays the sound.
void MailView::onClickReplyMail() {
    social::playClick();
    if (currentTab != 0) return;
    if (GameConfigManager::getInstance()->is_bl_fb)
        V2Utils::openMessageFacebookSupport();
    else
        GameUIManager::getInstance()->addRunningPopup(POPUP_FEEDBACK);
}

void MailView::onClickFeedback() {
    if (currentTab == 0) {
        // Returns before the click sound below because onClickReplyMail plays it itself.
        onClickReplyMail();
        return;
    }
    social::playClick();
    initFindFriend();
}

// Removes one mail from the store and tells the server. It goes by currentTab, so the record must
// belong to the open tab. The request is sent even if the store no longer has the id, and the rows
// are left to the caller.
void MailView::removeMailData(const MailPtr& record) {
    if (record == nullptr) return;
    DataPopupManager* store = DataPopupManager::getInstance();
    auto eraseFirst = [&record](std::vector<MailPtr>& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&record](const MailPtr& m) { return m != nullptr && m->id == record->id; });
        if (it != list.end()) list.erase(it);
    };
    if (currentTab == 0) {
        SocketSend::sendDeleteMail(record->id);
        eraseFirst(store->listMail);
        return;
    }
    eraseFirst(store->listMailUser);
    // Player messages are deleted by the other player's id rather than the message id. If the row
    // shows the receiver's name, the receiver's id is sent, otherwise the sender's.
    const int64_t other = record->displayName == record->toName ? record->toId : record->fromId;
    SocketSend::sendDeleteMessList(std::to_string(other));
}

void MailView::onClickDeleteMail(const MailPtr& record, engine::ui::Layout* row) {
    social::playClick();
    removeMailData(record);
    if (row == nullptr || listViewMail == nullptr) return;
    // The index has to be read while the row is still in the list view. A negative value means it
    // is no longer there, and then only the entry in rows is dropped.
    const auto at = listViewMail->getIndex(row);
    rows.erase(std::remove_if(rows.begin(), rows.end(), [row](const Row& r) { return r.node.get() == row; }),
               rows.end());
    if (at >= 0) listViewMail->removeItem(at);
    social::layout(listViewMail);
}

// Works from rows, so it covers the mails of the open tab that have a row; those beyond the row
// cap stay in the store. One delete request is sent for each mail.
void MailView::onClickDeleteAll() {
    social::playClick();
    // A snapshot: each removal changes the list and the store.
    const std::vector<Row> snapshot = rows;
    rows.clear();
    if (listViewMail != nullptr) listViewMail->removeAllItems();
    for (const Row& r : snapshot) removeMailData(r.record);
}

// Opens the search layer over the mailbox, replacing one that is still open. The layer is a
// window-sized button with an empty handler, so it keeps touches from the mailbox and only the
// close button or a search takes it away.
void MailView::initFindFriend() {
    if (layerFindFriend != nullptr) layerFindFriend->removeFromParent();
    const Size win = social::window();
    engine::ui::Button* overlay = social::button(res::IMG_BKG_BLACK_PNG, win, "", 0.f, [](engine::Ref*) {});
    overlay->setPosition(Vec2(bgPopup->getContentSize().width / 2.f, bgPopup->getContentSize().height / 2.f));
    overlay->setOpacity(200);
    overlay->setName("layerFindFriend");
    bgPopup->addChild(overlay, 1001);
    layerFindFriend = overlay;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    const Size p(win.width * 0.55f, win.height * 0.55f);
    panel->setContentSize(p);
    panel->setPosition(win.width / 2.f, win.height / 2.f);
    overlay->addChild(panel);
    engine::Label* title = social::label(social::text("friend_search"), 35.f);
    title->setPosition(p.width / 2.f, 0.9f * p.height);
    panel->addChild(title);
    engine::TreePtr<engine::Node> overlayRef(overlay);
    engine::ui::Button* close =
        social::button(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG, Size(), "", 0.f, [overlayRef](engine::Ref*) {
            social::playClick();
            if (overlayRef != nullptr) overlayRef->removeFromParent();
        });
    close->setPosition(Vec2(p.width, p.height));
    panel->addChild(close);
    edtFind = social::editBox(Size(0.9f * p.width, 80.f), social::text("enter_id"), true, 200);
    edtFind->setPosition(Vec2(p.width / 2.f, 0.55f * p.height));
    panel->addChild(edtFind);
    engine::ui::Button* search = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), social::text("txt_search"),
                                                30.f, [this](engine::Ref*) { onSearch(); });
    search->setScale9Enabled(true);
    search->setContentSize(Size(win.width * 200.f / 1280.f, search->getContentSize().height));
    search->setName("btnSearch");
    // The two buttons stand 10 to either side of the middle. In a panel 704 wide with buttons 200
    // wide, the search button is centred at 462 and the friend list button at 242.
    search->setPosition(Vec2(p.width / 2.f + 10.f + search->getContentSize().width / 2.f, 0.2f * p.height));
    panel->addChild(search);
    engine::ui::Button* list = social::button(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, Size(), social::text("friend_list"),
                                              30.f, [this](engine::Ref*) {
                                                  social::playClick();
                                                  showListFriends();
                                              });
    list->setScale9Enabled(true);
    list->setContentSize(Size(win.width * 200.f / 1280.f, list->getContentSize().height));
    list->setName("btnFriendList");
    list->setPosition(Vec2(p.width / 2.f - 10.f - list->getContentSize().width / 2.f, 0.2f * p.height));
    panel->addChild(list);
}

void MailView::onSearch() {
    social::playClick();
    // The text is copied out first because the edit box goes away with the layer below.
    const std::string id = edtFind != nullptr ? edtFind->getText() : "";
    if (id.empty()) {
        // The layer stays open here, so the user can type an id and try again.
        GameUIManager::getInstance()->showConfirmDialog(social::text("error_empty"), false);
        return;
    }
    SocketSend::sendSearchFriendRequest(id);
    if (layerFindFriend != nullptr) layerFindFriend->removeFromParent();
    layerFindFriend = nullptr;
}

// Lists the friends from the configuration, read once when the layer opens. A tap on a row closes
// the layer and opens the chat with that friend; a tap on the dark area around the panel just
// closes it.
void MailView::showListFriends() {
    if (layerListFriends != nullptr) layerListFriends->removeFromParent();
    const Size win = social::window();
    engine::TreePtr<engine::Node> self;
    engine::ui::Button* overlay = social::button(res::IMG_BKG_BLACK_PNG, win, "", 0.f, nullptr);
    engine::TreePtr<engine::Node> overlayRef(overlay);
    // Attached after creation because the handler needs a pointer to the overlay it removes.
    overlay->addClickEventListener([overlayRef](engine::Ref*) {
        if (overlayRef != nullptr) overlayRef->removeFromParent();
    });
    overlay->setOpacity(200);
    overlay->setName("layerListFriends");
    overlay->setPosition(Vec2(0.f, 0.f));
    addChild(overlay, 2000);
    layerListFriends = overlay;
    const Size p(win.width * 0.8f * 0.9f, win.height * 0.75f * 0.9f);
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    panel->setContentSize(p);
    panel->setPosition(win.width / 2.f, win.height / 2.f);
    overlay->addChild(panel);
    engine::ui::ListView* list = social::listView(Size(p.width * 0.975f, p.height * 0.975f));
    list->setPosition(Vec2(p.width * 0.0125f, p.height * 0.0125f));
    panel->addChild(list);
    const auto& friends = GameConfigManager::getInstance()->listFriendData;
    for (size_t i = 0; i < friends.size(); ++i) {
        // A copy that the click handler keeps, so it stays valid if the shared friend list changes
        // while the layer is open.
        const FriendData f = friends[i];
        const float w = list->getContentSize().width;
        engine::ui::Button* row = social::button(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG, Size(w, 110.f), "", 0.f,
                                                 [overlayRef, f](engine::Ref*) {
                                                     if (overlayRef != nullptr) overlayRef->removeFromParent();
                                                     GameUIManager::getInstance()->addPopupChatFriend(f);
                                                 });
        row->setTag(static_cast<int>(i));
        row->setSwallowTouches(false);
        Avatar* avatar = Avatar::createWithClip("", 0);
        if (avatar != nullptr) {
            GameUIManager::getInstance()->buildAvatarWithID(avatar, f.avatar);
            avatar->setScale(0.75f);
            avatar->setPosition(0.2f * w, 55.f);
            row->addChild(avatar);
        }
        engine::Label* vip = social::label(social::text("txt_v") + std::to_string(f.vip), 23.f);
        vip->setPosition(0.32f * w, 55.f);
        row->addChild(vip);
        engine::Label* name = social::label(f.friendName, 28.f, engine::Color3B(2, 0, 96));
        name->setAnchorPoint(Vec2(0.f, 0.5f));
        name->setPosition(0.38f * w, 70.f);
        StringUtil::cutLabel(name, 0.38f * w);
        row->addChild(name);
        engine::Label* money = social::label(StringUtil::formatMoneyNumber(static_cast<double>(f.currentGold)), 25.f,
                                             engine::Color3B(255, 255, 0));
        money->setPosition(0.85f * w, 55.f);
        row->addChild(money);
        list->pushBackCustomItem(row);
    }
    social::layout(list);
}

// Hides the rows far from the current scroll position so that long lists draw less. The rows stay
// in the list, and only their visibility changes.
void MailView::onScrollListMail() {
    if (listViewMail == nullptr) return;
    const auto& items = listViewMail->getItems();
    const float n = static_cast<float>(items.size());
    if (n < 1.f) return;
    float p = listViewMail->getScrolledPercentVertical();
    // Lists of up to 9 rows are left alone, and so are small moves: with 20 rows the position must
    // change by more than 15 points. The negated form also returns when the percentage is not a
    // number, since every comparison with it is false.
    if (!(std::fabs(p - lastScrollPercent) > 300.f / n && n > 9.f)) return;
    // Overscroll can give values far outside 0 to 100; beyond 200 either way the list is treated
    // as being at the top.
    if (p > 200.f || p < -200.f) p = 0.f;
    lastScrollPercent = p;
    for (size_t k = 0; k < items.size(); ++k) {
        // Estimates the scroll percentage at which row k is in view, stretched a little for short
        // lists. With 20 rows, row 10 is at 50 * 1.3 = 65 and a row shows within 50 points, so at
        // 0 rows 0 to 7 are visible and at 100 rows 8 to 19.
        const float at = (static_cast<float>(k) * 100.f / n) * (6.f / n + 1.f);
        items[k]->setVisible(std::fabs(p - at) < 1000.f / n);
    }
}
