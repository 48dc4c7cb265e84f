// The mailbox, the private chat and the world and VIP chat: what they send,
// what their rows show, and that rows survive replies that empty the store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "../ui/PopupTestSupport.h"
#include "core/ConfigLoader.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/MailView.h"
#include "ui/GameUIManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using E = DispatchEnv;

User* user() { return GamePlayManager::getInstance()->user; }
DataPopupManager* store() { return DataPopupManager::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }

std::shared_ptr<MailData> mail(int id, bool read = false, const std::string& name = "admin") {
    // The record is shared: store and rows point at the same object, which lets a row outlive the
    // store's list and lets a read mark show in both.
    auto m = std::make_shared<MailData>();
    m->id = id;
    m->isRead = read;
    m->displayName = name;
    m->toName = name;
    m->msg = "message " + std::to_string(id);
    m->time = 1700000000000LL;
    return m;
}

class SocialPopupTest : public ::testing::Test {
protected:
    // The text file has to exist before loadLookupData() reads it, and the loader is reset first
    // so that texts loaded earlier are not kept. The log is cleared last to drop what opening the
    // home screen sent.
    void SetUp() override {
        popuptest::writePictures(env);
        // The text carries one %d to fill, a %s that gets no value and a lone % at the end; the
        // VIP tab test checks how these come out.
        env.core().assets().write("config/text_en.json",
                                  R"({"ConfigClient":{"txt_vip_chat_min":"From VIP %d (%s) 100%"}})");
        ConfigLoader::getInstance()->resetForTests();
        ConfigLoader::getInstance()->loadLookupData();
        env.openHome();
        // The name and id mark which side is the player's own: the private chat goes by names, the
        // mailbox by ids.
        user()->username = "me";
        user()->pid = 42;
        engine::LogSink::getInstance().clear();
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    DispatchEnv env;
};

MailView* openMail() {
    GameUIManager::getInstance()->addPopupMail(0);
    return MailView::getInstance();
}

TEST_F(SocialPopupTest, MailboxOpensOnTheSystemTabAndAsksForBothLists) {
    store()->listMail = {mail(1)};
    MailView* box = openMail();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentTab, 0);
    EXPECT_EQ(box->rows.size(), 1u);  // what the store held, until the answer comes
    // Opening empties the store, so the answer fills it from nothing; the row stays because it
    // holds its own reference to the record.
    EXPECT_TRUE(store()->listMail.empty());
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":10,"P":0})", R"({"evt":"messagelist"})"));
}

TEST_F(SocialPopupTest, RowsAreCappedAtFiftyOne) {
    for (size_t count : {60u, 51u, 3u}) {
        MailView* box = openMail();
        store()->listMail.clear();
        for (size_t i = 0; i < count; ++i) store()->listMail.push_back(mail(static_cast<int>(i)));
        box->updateListMail();
        EXPECT_EQ(box->listViewMail->getItems().size(), std::min<size_t>(count, 51u)) << count;
    }
}

TEST_F(SocialPopupTest, LongListsHideRowsFarFromTheView) {
    MailView* box = openMail();
    // With 9 rows nothing is hidden; with 40 some rows away from the bottom are. Both lists go
    // through the same popup, so the second pass also has to replace the first rows.
    for (size_t count : {9u, 40u}) {
        store()->listMail.clear();
        for (size_t i = 0; i < count; ++i) store()->listMail.push_back(mail(static_cast<int>(i)));
        box->updateListMail();
        box->listViewMail->jumpToBottom();
        // Called by hand after the jump, so the test does not depend on the list view reporting
        // the scroll itself.
        box->onScrollListMail();
        size_t hidden = 0;
        for (engine::ui::Widget* row : box->listViewMail->getItems()) hidden += !row->isVisible();
        if (count < 10) {
            EXPECT_EQ(hidden, 0u);
        } else {
            EXPECT_GT(hidden, 0u);
            EXPECT_TRUE(box->listViewMail->getItems().back()->isVisible());
        }
    }
}

TEST_F(SocialPopupTest, ReadingAndDeletingSystemMail) {
    MailView* box = openMail();
    store()->listMail = {mail(1), mail(2, true), mail(3)};
    box->updateListMail();
    engine::LogSink::getInstance().clear();
    box->onClickReadMail(box->rows[0].record, nullptr);
    // The first call marks the shared record as read, and that is why the second sends nothing: a
    // single T 1 message is expected.
    box->onClickReadMail(box->rows[0].record, nullptr);
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":1,"ID":1})"));
    EXPECT_NE(box->contentMail, nullptr);
    EXPECT_TRUE(store()->listMail[0]->isRead);

    // A reply empties the store while the rows stand: the rows keep their records.
    DispatchEnv::dispatch(R"({"evt":"messagelist","data":"[]"})");
    store()->listMail.clear();
    // Takes the opened mail away so that it does not cover the delete button tapped below.
    box->contentMail->removeFromParent();
    driver().advance(1.f);  // the rows have slid in
    engine::LogSink::getInstance().clear();
    ASSERT_TRUE(driver().tap(driver().findByName("btnDelete", box->rows[1].node)));
    // The id comes from the row's own record, as the store is empty by now.
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":3,"Arr":[2]})"));
    EXPECT_EQ(box->listViewMail->getItems().size(), 2u);

    engine::LogSink::getInstance().clear();
    box->onClickDeleteAll();
    // One delete message goes out per row, with its id in a one-element array; mail 2 is missing
    // because its row is already gone.
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":3,"Arr":[1]})", R"({"evt":"15","T":3,"Arr":[3]})"));
    EXPECT_TRUE(box->listViewMail->getItems().empty());
    EXPECT_TRUE(box->rows.empty());
}

TEST_F(SocialPopupTest, AConversationOpensTheChatWithTheOtherPlayer) {
    MailView* box = openMail();
    box->onClickTabPlayer(1);
    // The tabs are 0 and 1; 2 and -1 are ignored and the chosen tab stays.
    box->onClickTabPlayer(2);
    box->onClickTabPlayer(-1);
    EXPECT_EQ(box->currentTab, 1);
    struct Case {
        int64_t from, to;
        const char* expectedId;
    };
    // The chat must open with whoever is not pid 42: for 42 to 77 that is the receiver, for 88 to
    // 42 the sender. friendData.id carries the mail's own id, 5.
    for (const Case& c : {Case{42, 77, "77"}, Case{88, 42, "88"}}) {
        auto m = mail(5, false, "dan");
        m->fromId = c.from;
        m->toId = c.to;
        store()->listMailUser = {m};
        box->updateListMail();
        box->onClickReadMail(box->rows[0].record, nullptr);
        ASSERT_NE(ChatFriendView::getInstance(), nullptr);
        EXPECT_EQ(ChatFriendView::getInstance()->friendData.friendId, c.expectedId);
        EXPECT_EQ(ChatFriendView::getInstance()->friendData.id, 5);
        EXPECT_TRUE(m->isRead);
    }
    // The player search refuses an empty id and sends any other as typed.
    box->onClickFeedback();
    ASSERT_NE(box->layerFindFriend, nullptr);
    engine::LogSink::getInstance().clear();
    box->onSearch();
    EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("error_empty")));
    box->edtFind->setText("77");
    box->onSearch();
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"followfind","id":"77"})"));
}

ChatFriendView* openChat(const std::string& name) {
    FriendData f;
    f.friendId = "77";
    f.friendName = name;
    GameUIManager::getInstance()->addPopupChatFriend(f);
    return ChatFriendView::getInstance();
}

messDetailData line(const std::string& from, const std::string& to, const std::string& text, int64_t day) {
    messDetailData m;
    m.fromName = from;
    m.toName = to;
    m.msg = text;
    // 86,400,000 ms are 24 hours, so lines with consecutive day values lie a day apart and equal
    // values give the same moment.
    m.timeMsg = 1700000000000LL + day * 86400000LL;
    return m;
}

TEST_F(SocialPopupTest, PrivateChatGroupsByDayAndPutsOwnLinesOnTheRight) {
    ChatFriendView* chat = openChat("Dan");
    ASSERT_NE(chat, nullptr);
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"messagedetail","Id":"77"})"));
    // Names are compared without regard to case, so "ME" to "DAN" counts as own. The line from eve
    // belongs to another conversation and is dropped, which leaves four bubbles out of five lines.
    chat->loadListMess({line("dan", "me", "hi", 0), line("ME", "DAN", "hello", 0), line("eve", "me", "spam", 0),
                        line("dan", "me", "next day", 1), line("me", "dan", "later", 2)});
    const auto& items = chat->listViewMess->getItems();
    int separators = 0;
    std::vector<std::string> bubbles;
    for (engine::ui::Widget* item : items) {
        if (item->getName() == "daySeparator") ++separators;
        engine::Node* own = item->getChildByName("bubbleOwn");
        engine::Node* other = item->getChildByName("bubbleOther");
        if (own != nullptr) {
            EXPECT_GT(own->getPositionX(), chat->listViewMess->getContentSize().width / 2.f);
            EXPECT_LT(own->getScaleX(), 0.f);  // mirrored
            bubbles.push_back("own");
        }
        if (other != nullptr) {
            EXPECT_LT(other->getPositionX(), chat->listViewMess->getContentSize().width / 2.f);
            bubbles.push_back("other");
        }
    }
    // One separator per day, for days 0, 1 and 2; the two lines shown for day 0 share one.
    EXPECT_EQ(separators, 3);
    EXPECT_THAT(bubbles, ElementsAre("other", "own", "other", "own"));
}

TEST_F(SocialPopupTest, PrivateChatSendsTrimmedTextAndAsksForTheListOnClose) {
    ChatFriendView* chat = openChat("dan");
    driver().advance(0.5f);  // the open effect
    engine::LogSink::getInstance().clear();
    chat->edtMess->setText("   ");
    chat->onClickSend(nullptr);
    // Text made of spaces is empty after trimming, so nothing is sent and the box is left as it
    // was; a real send empties it.
    EXPECT_THAT(E::sent(), IsEmpty());
    EXPECT_EQ(chat->edtMess->getText(), "   ");
    chat->edtMess->setText("  see you\n");
    ASSERT_TRUE(driver().tap(driver().findByName("btnSendMess", chat)));
    ASSERT_EQ(E::sent().size(), 1u);
    EXPECT_NE(E::sent()[0].find(R"("evt":"message","Id":"77")"), std::string::npos) << E::sent()[0];
    EXPECT_EQ(chat->edtMess->getText(), "");
    EXPECT_TRUE(chat->listViewMess->getItems().empty());  // drawn only when the server echoes it
    engine::LogSink::getInstance().clear();
    chat->onBack({});
    // The close runs over time: getInstance() is expected to be null once the clock has moved on.
    driver().advance(0.6f);
    EXPECT_EQ(ChatFriendView::getInstance(), nullptr);
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"messagelist"})"));
}

ChatWorldView* openWorld() {
    GameUIManager::getInstance()->addPopupChatWorld();
    return ChatWorldView::getInstance();
}

std::shared_ptr<MsgChat> chatLine(const std::string& name, const std::string& id, int type = 1) {
    auto l = std::make_shared<MsgChat>();
    l->type = type;
    l->name = name;
    l->id = id;
    l->text = "hello\n\n\nworld";
    return l;
}

TEST_F(SocialPopupTest, WorldChatTabsFollowTheVipRuleAndTheCheckedFormatter) {
    config()->chat_vip = 2;
    // chat_vip is the lowest level allowed in: 1 is refused and 2, equal to it, gets through.
    for (int vip : {1, 2}) {
        SCOPED_TRACE(vip);
        store()->listChatVip.clear();
        user()->vip = vip;
        ChatWorldView* world = openWorld();
        ASSERT_NE(world, nullptr);
        engine::LogSink::getInstance().clear();
        GameUIManager::getInstance()->listDialog.clear();
        world->onClickTab(1);
        if (vip < 2) {
            EXPECT_EQ(world->tabChat, 0);
            // The level takes the place of %d, while %s, having no value, and the last % are left
            // as they are. Passing this text straight to printf would read a missing argument.
            EXPECT_THAT(E::dialogs(), ElementsAre("From VIP 2 (%s) 100%"));
        } else {
            EXPECT_EQ(world->tabChat, 1);
            EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"chatVIP","act":"get"})"));
        }
    }
}

TEST_F(SocialPopupTest, WorldChatSendsTheNameTagAndShowsOnlyEchoedLines) {
    store()->listChatWorld = {chatLine("ann", "5")};
    // The level is padded to two digits in the tag: 7 gives #07, 10 gives #10.
    for (int vip : {7, 10}) {
        user()->vip = vip;
        ChatWorldView* world = openWorld();
        ASSERT_EQ(world->listViewChat->getItems().size(), 1u);
        engine::LogSink::getInstance().clear();
        world->edtChat->setText("hey");
        world->onClickSend(nullptr);
        const std::string tag = vip == 7 ? "me#07" : "me#10";
        EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"16","T":1,"N":")" + tag + R"(","D":"hey"})"));
        EXPECT_EQ(world->listViewChat->getItems().size(), 1u);
    }
    ChatWorldView* world = ChatWorldView::getInstance();
    GameUIManager::getInstance()->listDialog.clear();
    // The box is empty after the previous send, so this one is refused with a dialog.
    world->onClickSend(nullptr);
    EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("transfer_gold_note")));
    // Pushed lines of every type land on the world tab; a VIP line does not.
    DispatchEnv::dispatch(R"({"evt":"16","T":1,"N":"me#07","D":"hey","ID":42})");
    DispatchEnv::dispatch(R"({"evt":"16","T":2,"N":"bo","D":"game line","ID":6})");
    DispatchEnv::dispatch(R"({"evt":"16","T":4,"N":"sys","D":"notice line"})");
    DispatchEnv::dispatch(R"({"evt":"chatVIP","act":"chat","N":"v","D":"vip line"})");
    DispatchEnv::dispatch(R"({"evt":"16","T":1,"D":"no name"})");
    // One seeded line plus the pushed types 1, 2 and 4 make four, and the line with no name is the
    // fifth.
    EXPECT_EQ(world->listViewChat->getItems().size(), 5u);
    engine::Node* squeezed = driver().findByName("line", world->listViewChat->getItems()[0]);
    ASSERT_NE(squeezed, nullptr);
}

TEST_F(SocialPopupTest, TappingASenderName) {
    FriendData followed;
    followed.friendId = "5";
    followed.friendName = "ann";
    config()->listFriendData = {followed};
    ChatWorldView* world = openWorld();
    engine::LogSink::getInstance().clear();
    world->onClickName(*chatLine("me", "42"));
    EXPECT_EQ(FriendsProfileView::getInstance(), nullptr);
    EXPECT_THAT(E::sent(), IsEmpty());
    // A followed player's profile comes from listFriendData, so no request is needed; player 9 is
    // not in it and has to be looked up by the server.
    world->onClickName(*chatLine("ann", "5"));
    ASSERT_NE(FriendsProfileView::getInstance(), nullptr);
    EXPECT_EQ(FriendsProfileView::getInstance()->friendData.friendName, "ann");
    EXPECT_THAT(E::sent(), IsEmpty());
    world->onClickName(*chatLine("zed", "9"));
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"followfind","id":"9"})"));
}

// A system-mail list answer, as the server sends it.
std::string systemMails(const char* evt, const std::string& rows) {
    // data is a JSON text inside a JSON text, so the rows passed in must already have their quotes
    // escaped, as adminMail() writes them.
    return std::string(R"({"evt":")") + evt + R"(","data":"[)" + rows + R"(]"})";
}
// Time grows with the id, so a higher id is a newer mail; the checks on order rely on it.
std::string adminMail(int id, int read) {
    return R"({\"Id\":)" + std::to_string(id) + R"(,\"From\":\"admin\",\"Msg\":\"m)" + std::to_string(id) +
           R"(\",\"S\":)" + (read ? "true" : "false") + R"(,\"Time\":)" + std::to_string(1700000000000LL + id) + "}";
}

TEST_F(SocialPopupTest, MailAnswersReplaceListedMails) {
    // Two openings before the first answer: both answers arrive.
    openMail();
    MailView* box = openMail();
    const std::string rows = adminMail(1, 0) + "," + adminMail(2, 0);
    // Both answers carry ids 1 and 2. Mails are matched by id, so the second answer replaces
    // rather than adds and two remain.
    E::dispatch(systemMails("20", rows));
    E::dispatch(systemMails("20", rows));
    E::dispatch(systemMails("21", adminMail(1, 1)));  // a listed mail, now read
    ASSERT_EQ(store()->listMail.size(), 2u);
    EXPECT_EQ(box->rows.size(), 2u);
    EXPECT_EQ(store()->listMail[0]->id, 2);  // unread first
    EXPECT_TRUE(store()->listMail[1]->isRead);
    engine::LogSink::getInstance().clear();
    box->onClickDeleteAll();
    // Deletion follows the order of the rows: unread mail 2 stands before mail 1.
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":3,"Arr":[2]})", R"({"evt":"15","T":3,"Arr":[1]})"));
}

TEST_F(SocialPopupTest, MailListsKeepABoundedNumberOfMails) {
    openMail();
    const size_t limit = DataPopupManager::kMaxMails;
    std::string rows;
    std::string gold;
    for (size_t id = 1; id <= limit + 50; ++id) {
        // Even ids are read and odd ones unread, with 50 more mails than the limit allows.
        rows += std::string(id > 1 ? "," : "") + adminMail(static_cast<int>(id), id % 2 == 0);
        gold += std::string(id > 1 ? "," : "") + R"({\"Id\":)" + std::to_string(id) + R"(,\"AG\":5})";
    }
    E::dispatch(systemMails("20", rows));
    ASSERT_EQ(store()->listMail.size(), limit);
    // Every unread (odd) mail stays; of the read (even) ones the newest.
    const size_t unread = (limit + 51) / 2;
    // Were the limit 100, ids 1 to 150 would hold 75 odd ones, and (100 + 51) / 2 gives 75 too.
    EXPECT_EQ(std::count_if(store()->listMail.begin(), store()->listMail.end(),
                            [](const DataPopupManager::MailPtr& m) { return !m->isRead; }),
              static_cast<long>(unread));
    // Unread mails come first and the read ones follow from newest to oldest, so the last is the
    // oldest read mail kept. With a limit of 100, 25 read mails stay, from 150 down to 150 - 2 *
    // 24 = 102. This counts on an even limit.
    EXPECT_EQ(store()->listMail.back()->id, static_cast<int>(limit + 50 - 2 * (limit - unread - 1)));
    E::dispatch(systemMails("22", gold));
    EXPECT_EQ(store()->listMailGold.size(), limit);
}

TEST_F(SocialPopupTest, ALateConversationReplacesTheRows) {
    ChatFriendView* chat = openChat("dan");
    const std::string detail =
        R"({"evt":"messagedetail","data":"{\"lsMessage\":[)"
        R"({\"fromname\":\"dan\",\"toname\":\"me\",\"msg\":\"hi\",\"timemsg\":1700000000000},)"
        R"({\"fromname\":\"eve\",\"toname\":\"me\",\"msg\":\"spam\",\"timemsg\":1700000000000},)"
        R"({\"fromname\":\"me\",\"toname\":\"dan\",\"msg\":\"yo\",\"timemsg\":1700000000000}]}"})";
    E::dispatch(detail);
    E::dispatch(detail);
    EXPECT_EQ(chat->listViewMess->getItems().size(), 3u);  // one day separator, two bubbles
    // The line from eve is kept out of listMess as well as the view, and the second answer
    // replaces the first, so two lines remain instead of four.
    EXPECT_EQ(chat->listMess.size(), 2u);
    // Another conversation's push is neither shown nor kept.
    E::dispatch(R"({"evt":"message","data":"{\"fromname\":\"eve\",\"toname\":\"me\",\"msg\":\"x\"}"})");
    EXPECT_EQ(chat->listMess.size(), 2u);
    // The same day after a replacement still has its separator.
    chat->showConversation({line("dan", "me", "again", 0)});
    // A separator and a bubble. If the day drawn last were carried over from the old rows, this
    // line would get no separator and the count would be 1.
    EXPECT_EQ(chat->listViewMess->getItems().size(), 2u);
}

TEST_F(SocialPopupTest, WorldChatShowsItsHistoryAndKeepsNoMoreRowsThanTheStore) {
    store()->listChatWorld.clear();
    store()->listChatVip.clear();
    ChatWorldView* world = openWorld();
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"getChatWorld"})"));
    std::string history;
    for (int i = 0; i < 10; ++i) history += std::string(i ? "," : "") + R"({\"Type\":1,\"Data\":\"h\"})";
    const std::string answer = R"({"evt":"getChatWorld","data":"[)" + history + R"(]"})";
    E::dispatch(answer);
    EXPECT_EQ(world->listViewChat->getItems().size(), 10u);
    E::dispatch(answer);  // a repeat replaces
    EXPECT_EQ(world->listViewChat->getItems().size(), 10u);
    // Another room's history leaves the shown room alone.
    E::dispatch(R"({"evt":"chatVIP","act":"get","data":"[{\"Data\":\"v\"}]"})");
    EXPECT_EQ(world->listViewChat->getItems().size(), 10u);
    const size_t limit = DataPopupManager::kMaxChatLines;
    // The ten history lines and the limit + 10 pushed ones exceed the limit by 20, so lines have
    // to be dropped from the store and from the view alike.
    for (size_t i = 0; i < limit + 10; ++i) E::dispatch(R"({"evt":"16","T":1,"N":"bo","D":"line","ID":6})");
    EXPECT_EQ(store()->listChatWorld.size(), limit);
    EXPECT_EQ(world->listViewChat->getItems().size(), limit);
}

}  // namespace
