/*
 * Shows the public chat in two tabs, world and VIP, with one list and one text field shared by
 * both. tabChat says which tab is shown and steers loading, live lines and sending alike. Opening
 * a tab draws the lines held in DataPopupManager and asks the server only when there are none;
 * onHistory then redraws the list, while updateChatWord adds single lines. A tap on a name opens a
 * known friend's profile or starts a search by id.
 */
#include "social/ChatWorldView.h"

#include <algorithm>

#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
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
#include "social/SocialRules.h"
#include "social/SocialWidgets.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

engine::TreePtr<ChatWorldView> ChatWorldView::instance;

namespace {
using engine::Size;
using engine::Vec2;
const engine::Color3B kNameColour(228, 157, 67);
const engine::Color3B kOwnColour(35, 203, 38);
// Compared with the scroll event cast to int in initRight's listener, so it has to match the
// numeric value of that event in the engine's enum.
constexpr int kScrollBounceBottom = 6;
}  // namespace

ChatWorldView* ChatWorldView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<ChatWorldView>(effect);
}

void ChatWorldView::onRelease() { forgetInstance(this); }

bool ChatWorldView::initView() {
    setName("ChatWorldView");
    TrackingManager::SendTracking(ClickChatWorld, "");
    setTitle(social::text("chat"));
    setPopupFull(false, false);
    social::nameControls(bgPopup, btnClose, "ChatWorld");
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    // The order matters: initRight finds the left column by its name to compute the width that
    // remains, and onClickTab fills the list that initRight made. Opening the first tab through
    // the tap handler gives it the same request and loading as a real tap.
    initLeft();
    initRight();
    if (!listTab.empty()) onClickTab(0);
    return true;
}

void ChatWorldView::initLeft() {
    const Size win = social::window();
    engine::Scale9Sprite* left = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LEFT_PNG);
    if (left == nullptr) return;
    // The column takes the picture's width but at most 22% of the window, about 281 of 1280.
    left->setContentSize(Size(std::min(left->getContentSize().width, 0.22f * win.width), win.height));
    left->setAnchorPoint(Vec2(0.f, 0.5f));
    left->setPosition(0.f, win.height / 2.f);
    left->setName("bgLeft");
    bgPopup->addChild(left);
    const Size column = left->getContentSize();
    const char* keys[] = {"txt_chat_world", "txt_chat_vip"};
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* tab = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), "", 0.f,
                                                 [this, i](engine::Ref*) { onClickTab(i); });
        if (tab == nullptr) continue;
        tab->setScale9Enabled(true);
        tab->setContentSize(Size(column.width + 20.f, tab->getContentSize().height));
        const Size b = tab->getContentSize();
        engine::Label* caption = social::label(social::text(keys[i]), 30.f);
        caption->setPosition(0.6f * b.width, b.height / 2.f);
        tab->addChild(caption);
        // Each tab is 20 wider than the column and starts 40 left of it. For a column of 280 the
        // button is 300 wide and spans -40 to 260, and the caption at 0.6 of its width falls on
        // 140, the middle of the column. The second tab sits one button height plus 20 lower.
        tab->setPosition(Vec2(b.width / 2.f - 40.f, 0.75f * column.height - i * (b.height + 20.f)));
        tab->setTag(i);
        tab->setName(i == 0 ? "tabWorld" : "tabVip");
        left->addChild(tab);
        listTab.emplace_back(tab);
    }
}

void ChatWorldView::initRight() {
    const Size win = social::window();
    const Size frame = bgPopup->getContentSize();
    engine::Node* left = bgPopup->getChildByName("bgLeft");
    const float leftWidth = left != nullptr ? left->getContentSize().width : 0.f;
    bgRight = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LISTVIEW_PNG);
    if (bgRight == nullptr) return;
    // The width left over is split around the panel, which ends 50 before the frame's right edge.
    // In a window 1280 wide 100 are set aside, so 50 also remain beside the left column. Of the
    // 110 taken from the height, 10 lie below the panel and 100 above.
    const Size p(frame.width - leftWidth - win.width * 100.f / 1280.f, frame.height - 20.f - 90.f);
    bgRight->setContentSize(p);
    bgRight->setPosition(frame.width - p.width / 2.f - 50.f, p.height / 2.f + 10.f);
    bgPopup->addChild(bgRight);
    btnSend = social::button(res::IMG_POPUPS_CHAT_BTN_SEND_MESSAGE_PNG, Size(), "", 0.f,
                             [this](engine::Ref* s) { onClickSend(s); });
    const Size b = btnSend->getContentSize();
    btnSend->setName("btnSendChat");
    btnSend->setPosition(Vec2(p.width - 20.f - b.width / 2.f, 20.f + b.height / 2.f));
    bgRight->addChild(btnSend);
    edtChat = social::editBox(Size(p.width - b.width - 40.f, b.height), "", false, 0);
    edtChat->setAnchorPoint(Vec2(1.f, 0.5f));
    edtChat->setPosition(Vec2(btnSend->getPositionX() - b.width / 2.f, btnSend->getPositionY()));
    bgRight->addChild(edtChat);
    listViewChat = social::listView(Size(p.width - 20.f, p.height - b.height - 40.f));
    listViewChat->setName("list_chat");
    // y works out at the button's height plus 20, level with the top edge of the send button, so
    // the list begins right above the input row.
    listViewChat->setPosition(Vec2(10.f, p.height - 20.f - listViewChat->getContentSize().height));
    // The qualified name is needed because ListView has an addEventListener of its own, which
    // hides the one for scroll events.
    listViewChat->engine::ui::ScrollView::addEventListener(
        [this](engine::Ref*, engine::ui::ScrollView::EventType e) { onScrollList(static_cast<int>(e)); });
    bgRight->addChild(listViewChat);
}

void ChatWorldView::onClickTab(int tab) {
    social::playClick();
    if (tab == tabChat) return;
    GameConfigManager* config = GameConfigManager::getInstance();
    // Checked before anything is changed, so a refused tap leaves the current tab, its highlighted
    // button and the list as they were.
    if (tab == 1 && GamePlayManager::getInstance()->user->vip < config->chat_vip) {
        GameUIManager::getInstance()->showConfirmDialog(
            StringUtil::formatValues(social::text("txt_vip_chat_min"), {config->chat_vip}), false);
        return;
    }
    for (size_t i = 0; i < listTab.size(); ++i)
        if (listTab[i] != nullptr)
            showNormalPicture(listTab[i], static_cast<int>(i) == tab ? res::IMG_POPUPS_BASE_BTN_GREEN_PNG
                                                                     : res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    // Has to be set before loadDataChat, which picks the stored list by it.
    tabChat = tab;
    DataPopupManager* store = DataPopupManager::getInstance();
    if (tab == 0 && store->listChatWorld.empty()) SocketSend::getChatWorld();
    if (tab == 1 && store->listChatVip.empty()) SocketSend::getChatWorldVip();
    loadDataChat();
}

void ChatWorldView::loadDataChat() {
    if (listViewChat == nullptr) return;
    listViewChat->removeAllItems();
    DataPopupManager* store = DataPopupManager::getInstance();
    const std::vector<DataPopupManager::ChatPtr>& lines = tabChat == 0 ? store->listChatWorld : store->listChatVip;
    for (const auto& line : lines)
        if (line != nullptr) listViewChat->pushBackCustomItem(createLayoutChat(*line));
    social::layout(listViewChat);
    listViewChat->jumpToBottom();
}

void ChatWorldView::updateChatWord(MsgChat* line, bool isVip) {
    if (line == nullptr) return;
    UiCallLog::record(std::string("ChatWorldView::updateChatWord(") + (isVip ? "vip" : "world") + ")");
    if (listViewChat == nullptr) return;
    // A line for the tab not shown is not drawn; loadDataChat reads that tab's stored lines once
    // it is opened. A negative tabChat means that no tab is open yet.
    if ((isVip && tabChat == 0) || (!isVip && tabChat == 1) || tabChat < 0) return;
    social::layout(listViewChat);
    // Read before the new row goes in, because a longer list changes the percentage. The layout
    // just above brings the list up to date first. The view follows new lines only if it was at
    // the bottom, so a player reading older ones is not pulled away.
    const float percent = listViewChat->getScrolledPercentVertical();
    // The oldest rows are then removed from the top until kMaxChatLines remain, so a long session
    // cannot grow the list without end.
    listViewChat->pushBackCustomItem(createLayoutChat(*line));
    while (listViewChat->getItems().size() > DataPopupManager::kMaxChatLines) listViewChat->removeItem(0);
    social::layout(listViewChat);
    if (percent >= 99.f || listViewChat->getItems().size() <= 1) listViewChat->jumpToBottom();
}

void ChatWorldView::onHistory(bool isVip) {
    // History for the other tab needs no drawing now, since onClickTab loads the list anew on
    // every change of tab.
    if (tabChat == (isVip ? 1 : 0)) loadDataChat();
}

// Builds one row: the level tag, the wrapped text with name and message in a single label, and an
// invisible button over the name. The caller adds the row to the list.
engine::ui::Layout* ChatWorldView::createLayoutChat(const MsgChat& line) {
    const float w = listViewChat->getContentSize().width;
    const std::string tagText = StringUtil::formatValues("[%s%d]", {social::text("txt_lv"), line.level});
    engine::Label* tag = social::label(tagText, 30.f);
    tag->setAnchorPoint(Vec2(0.f, 0.5f));
    engine::Label* nameLabel = social::label(line.name, 30.f);
    StringUtil::cutLabel(nameLabel, w / 4.f);
    // The name is read back after cutting, so the text, the coloured part and the tap area all use
    // the same shortened form.
    const std::string shownName = nameLabel->getString();
    const std::string body = shownName + ": " + SocialRules::squeezeLineFeeds(line.text);
    // Wrapped from the start: a long line is laid out once.
    engine::Label* text = engine::Label::createWithSystemFont(
        body, res::FONTS_ZAWGYI_ONE_TTF, 30.f, Size(w - 2.f * tag->getContentSize().width, 0.f));
    text->setAnchorPoint(Vec2(0.f, 1.f));
    text->setName("line");
    const bool own = line.id == std::to_string(GamePlayManager::getInstance()->user->pid);
    const engine::Color3B colour = own ? kOwnColour : kNameColour;
    // The 2 covers the colon and the space. Letters are indexed by character, not by byte, so code
    // points are counted: "Zoé" has 4 bytes in UTF-8 but 3 points, and 5 letters are coloured.
    const size_t colouredPoints = StringUtil::codePointCount(shownName) + 2;
    for (size_t i = 0; i < colouredPoints; ++i)
        if (engine::Sprite* letter = text->getLetter(static_cast<int>(i))) letter->setColor(colour);

    engine::ui::Layout* row = engine::ui::Layout::create();
    const float h = text->getContentSize().height + 4.f;
    row->setContentSize(Size(w, h));
    tag->setPosition(20.f, h - tag->getContentSize().height / 2.f);
    row->addChild(tag);
    // Anchored at its top, the text hangs from the row's upper edge and grows downwards, while the
    // tag stays beside the first line.
    text->setPosition(20.f + tag->getContentSize().width + 4.f, h - 0.f);
    row->addChild(text);
    // The handler keeps its own copy, because the reference may no longer be valid when the name
    // is tapped.
    const MsgChat copy = line;
    engine::ui::Button* name = social::button(res::IMG_BKG_BLACK_PNG, nameLabel->getContentSize(), "", 0.f,
                                              [this, copy](engine::Ref*) { onClickName(copy); });
    // Invisible but still touchable, it serves only as the tap area; as it does not swallow
    // touches, the list can be dragged from here too.
    name->setOpacity(0);
    name->setSwallowTouches(false);
    name->setName("name");
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(Vec2(text->getPositionX(), tag->getPositionY()));
    row->addChild(name);
    return row;
}

void ChatWorldView::onClickSend(engine::Ref*) {
    social::playClick();
    if (edtChat == nullptr) return;
    const std::string message = edtChat->getText();
    // The field is emptied whatever follows, so the text must be read out first.
    edtChat->setText("");
    if (message.empty()) {
        GameUIManager::getInstance()->showConfirmDialog(social::text("transfer_gold_note"), false);
        return;
    }
    if (tabChat == 1)
        SocketSend::sendChatWorldVip(message);
    else
        SocketSend::sendChatWorld(message, 1);
}

void ChatWorldView::onScrollList(int event) {
    if (event != kScrollBounceBottom || listViewChat == nullptr) return;
    // Brings the rows up to date before the jump, so that the end it goes to is the current one.
    social::layout(listViewChat);
    listViewChat->jumpToBottom();
}

void ChatWorldView::onClickName(const MsgChat& line) {
    social::playClick();
    // The player's own name and lines without an id do nothing beyond the click sound.
    if (line.id.empty() || line.id == std::to_string(GamePlayManager::getInstance()->user->pid)) return;
    // A friend already in the local list opens at once; only an unknown id costs a request to the
    // server.
    for (const FriendData& f : GameConfigManager::getInstance()->listFriendData) {
        if (f.friendId == line.id) {
            GameUIManager::getInstance()->addPopupFriendProfileView(f);
            return;
        }
    }
    GameUIManager::getInstance()->showProgressLayer(true, 2.f);
    SocketSend::sendSearchFriendRequest(line.id);
}
