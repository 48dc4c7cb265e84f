/*
 * Shows a private conversation as rows in a list and sends what the player types. create keeps a
 * single live view; initView sets the title, has initMess build the list, send button and text
 * field, and then sends the read request for this friend. Messages come in through
 * showConversation, which starts afresh, or loadListMess, which appends; both rely on lastDay to
 * decide where a new day begins. Sending only passes the text to the server, and a row appears
 * when a message is handed to loadListMess.
 */
#include "social/ChatFriendView.h"

#include <ctime>

#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "social/SocialRules.h"
#include "social/SocialWidgets.h"
#include "ui/UiCallLog.h"

engine::TreePtr<ChatFriendView> ChatFriendView::instance;

namespace {
const engine::Color3B kOwnTint(0, 191, 255);
const engine::Color3B kOtherTint(166, 166, 166);
constexpr int kTagTimeHide = 31;

// Whole seconds are enough for both patterns, so the milliseconds are cut off: 1999 becomes second
// 1. The result is empty when the time cannot be converted or the text does not fit the buffer, as
// strftime then returns 0.
std::string formatLocal(int64_t millis, const char* pattern) {
    const time_t seconds = static_cast<time_t>(millis / 1000);
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) return "";
    char out[64];
    const size_t n = std::strftime(out, sizeof out, pattern, &parts);
    return std::string(out, n);
}
}  // namespace

std::string ChatFriendView::dayKey(int64_t millis) { return formatLocal(millis, "%A, %d-%m-%Y"); }
std::string ChatFriendView::timeOfDay(int64_t millis) { return formatLocal(millis, "%H:%M:%S"); }

ChatFriendView* ChatFriendView::create(const FriendData& friendData, EFFECT_TYPE effect) {
    // While a chat is live, both arguments are ignored and it keeps the friend it was opened for.
    if (instance != nullptr) return instance;
    auto* view = new ChatFriendView();
    // Must be set before initView, which takes the title and the friend id of its request from it.
    view->friendData = friendData;
    if (!view->init(effect) || !view->initView()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    instance = view;
    return view;
}

void ChatFriendView::onRelease() {
    SocketSend::sendGetMessList();
    // The test keeps a view that is not the registered one from clearing the pointer to the one
    // that is.
    if (instance == this) instance = nullptr;
}

bool ChatFriendView::initView() {
    setName("ChatFriendView");
    social::nameControls(nullptr, btnClose, "ChatFriend");
    const std::string title = !friendData.nameLQ.empty() ? friendData.nameLQ : friendData.friendName;
    setTitle(title);
    if (lbTitle != nullptr) StringUtil::cutLabel(lbTitle, 320.f);
    const engine::Size win = social::window();
    setSizeBg(win.width * 0.75f, win.height * 0.75f);
    if (btnClose != nullptr) btnClose->setPositionY(btnClose->getPositionY() + 20.f);
    initMess();
    SocketSend::sendReadMessList(friendData.friendId);
    return true;
}

void ChatFriendView::initMess() {
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size win = social::window();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    const engine::Size p(frame.width * 0.9f, frame.height * 0.7f);
    panel->setContentSize(p);
    panel->setPosition(frame.width / 2.f, frame.height / 2.f - 5.f);
    bgPopup->addChild(panel);
    listViewMess = social::listView(engine::Size(p.width - 10.f, p.height - 10.f));
    listViewMess->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    listViewMess->setPosition(engine::Vec2(p.width / 2.f, p.height / 2.f));
    listViewMess->setName("list_mess");
    panel->addChild(listViewMess);

    engine::ui::Button* send =
        social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, engine::Size(), social::text("txt_send"), 30.f,
                       [this](engine::Ref* s) { onClickSend(s); });
    // The text field takes its size and place from this button, so without the button it is not
    // built either; edtMess then stays null, which onClickSend checks.
    if (send == nullptr) return;
    const float imageHeight = send->getContentSize().height;
    send->setScale9Enabled(true);
    send->setContentSize(engine::Size(win.width * 150.f / 1280.f, imageHeight - 5.f));
    const engine::Size b = send->getContentSize();
    // Button and field sit halfway between the frame's lower edge and the panel. With a frame 540
    // high the panel is 378 high and centred at 265, so its bottom is at 76 and y is 38.
    const float panelBottom = panel->getPositionY() - p.height / 2.f;
    const float y = panelBottom / 2.f;
    send->setPosition(engine::Vec2(panel->getPositionX() + p.width / 2.f - b.width / 2.f, y));
    send->setName("btnSendMess");
    bgPopup->addChild(send);

    edtMess = social::editBox(engine::Size(p.width - b.width - 40.f, b.height - 5.f), social::text("txt_tap_to_type"),
                              false, 75);
    edtMess->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    edtMess->setReturnType(engine::ui::EditBox::KeyboardReturnType::SEND);
    // Anchored at its right edge, the field ends 40 short of the button. Its width is the panel's
    // less the button and the same 40, so its left edge lines up with the panel's.
    edtMess->setPosition(engine::Vec2(send->getPositionX() - b.width / 2.f - 40.f, y));
    bgPopup->addChild(edtMess);
}

void ChatFriendView::onClickSend(engine::Ref*) {
    if (edtMess == nullptr) return;
    // Text made only of blanks counts as empty: nothing is sent and the field is left as it is.
    const std::string message = StringUtil::trim(edtMess->getText(), " \t\r\n");
    if (message.empty()) return;
    SocketSend::sendMessToFriend(friendData.friendId, friendData.friendName, message);
    edtMess->setText("");
}

void ChatFriendView::showConversation(std::vector<messDetailData> list) {
    if (listViewMess != nullptr) listViewMess->removeAllItems();
    listMess.clear();
    // Cleared together with the rows; otherwise a conversation starting on the last day shown
    // would get no separator above its first message.
    lastDay.clear();
    loadListMess(std::move(list));
}

void ChatFriendView::loadListMess(std::vector<messDetailData> list) {
    UiCallLog::record("ChatFriendView::loadListMess(" + std::to_string(list.size()) + ")");
    if (listViewMess == nullptr) return;
    const std::string friendName = SocialRules::lower(friendData.friendName);
    const std::string ownName = GamePlayManager::getInstance()->user->username;
    const float w = listViewMess->getContentSize().width;
    // Stays false when every message is filtered out, so the player's scroll position is not
    // disturbed.
    bool added = false;
    for (const messDetailData& m : list) {
        // Keeps a message when the friend is at either end of it, ignoring case. Messages that do
        // not name this friend are dropped here, so callers may pass a mixed list.
        if (friendName != SocialRules::lower(m.toName) && friendName != SocialRules::lower(m.fromName)) continue;
        listMess.push_back(m);
        const bool own = SocialRules::sameName(m.fromName, ownName);

        const std::string day = dayKey(m.timeMsg);
        // Compares only with the last message kept, so the messages should come in time order:
        // days A, B, A give three separators. As lastDay outlives the call, a later message of the
        // same day adds none.
        if (day != lastDay) {
            lastDay = day;
            engine::Label* date = social::label(day, 20.f);
            engine::ui::Layout* sep = engine::ui::Layout::create();
            sep->setContentSize(engine::Size(w, date->getContentSize().height + 20.f));
            date->setPosition(w / 2.f, sep->getContentSize().height / 2.f);
            sep->addChild(date);
            sep->setName("daySeparator");
            listViewMess->pushBackCustomItem(sep);
        }

        engine::Label* text = engine::Label::createWithSystemFont(m.msg, res::FONTS_ZAWGYI_ONE_TTF, 30.f);
        text->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        text->setMaxLineWidth(0.67f * w);
        // Only text that reaches the limit gets a fixed width, with height 0 so that it grows with
        // the lines. Shorter text keeps its own width and gets a narrow bubble. In a list 600 wide
        // the limit is 402.
        if (text->getContentSize().width >= 0.67f * w) text->setDimensions(0.67f * w, 0.f);
        const engine::Size t = text->getContentSize();
        engine::ui::Button* bubble = engine::ui::Button::create(res::IMG_POPUPS_FRIEND_BKG_CHAT_BUBBLE_PNG,
                                                                res::IMG_POPUPS_FRIEND_BKG_CHAT_BUBBLE_PNG,
                                                                res::IMG_POPUPS_FRIEND_BKG_CHAT_BUBBLE_PNG);
        bubble->setScale9Enabled(true);
        bubble->setContentSize(engine::Size(t.width + 60.f, t.height + 15.f));
        // Lets a touch that starts on a bubble reach the list too, so the conversation can still
        // be dragged.
        bubble->setSwallowTouches(false);
        bubble->setName(own ? "bubbleOwn" : "bubbleOther");
        const engine::Size bs = bubble->getContentSize();
        bubble->addChild(text);

        engine::ui::Layout* row = engine::ui::Layout::create();
        const float h = bs.height + 16.f;
        row->setContentSize(engine::Size(w, h));
        engine::Label* when = social::label(timeOfDay(m.timeMsg), 20.f);
        when->setVisible(false);
        when->setName("time");
        row->addChild(when);
        row->addChild(bubble);
        if (own) {
            bubble->setPosition(engine::Vec2(w - bs.width / 2.f - 20.f, h / 2.f + 5.f));
            bubble->setColor(kOwnTint);
            // Mirrors the bubble picture for the player's own side. The text is a child and would
            // be mirrored with it, so it is flipped a second time to read normally.
            bubble->setScaleX(-1.f);
            text->setScaleX(-1.f);
            text->setPosition(bs.width / 2.f, bs.height / 2.f + 2.f);
            when->setPosition(0.1f * w, h / 2.f);
        } else {
            bubble->setPosition(engine::Vec2(bs.width / 2.f + 20.f, h / 2.f + 5.f));
            bubble->setColor(kOtherTint);
            text->setPosition(bs.width / 2.f + 10.f, bs.height / 2.f + 2.f);
            when->setPosition(0.9f * w, h / 2.f);
        }
        engine::TreePtr<engine::Label> timeLabel(when);
        bubble->addClickEventListener([timeLabel, own](engine::Ref* sender) {
            if (timeLabel == nullptr) return;
            timeLabel->setVisible(true);
            // A second tap restarts the three seconds. Without this the first countdown would go
            // on: with taps at 0 s and 2 s the time would vanish at 3 s instead of 5 s. The tag
            // has to be set on each new action for this to find it.
            timeLabel->stopAllActionsByTag(kTagTimeHide);
            engine::Action* hideLater =
                engine::Sequence::create(engine::DelayTime::create(3.f), engine::Hide::create());
            hideLater->setTag(kTagTimeHide);
            timeLabel->runAction(hideLater);
            if (auto* b = dynamic_cast<engine::Node*>(sender)) b->setColor(own ? kOwnTint : kOtherTint);
        });
        listViewMess->pushBackCustomItem(row);
        added = true;
    }
    // One layout for all the new rows.
    if (added) {
        social::layout(listViewMess);
        listViewMess->jumpToBottom();
    }
}
