// The popup data store: gold mails, the mail and chat lists with their caps,
// and the invited-friends count.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/LoginView.h"

namespace {

// Exercises the popup store through its singleton, with a CoreTestEnv held for the length of a
// test. Mails are shared pointers, so one mail can sit in several lists at once and a change to it
// shows in all of them. The chat helpers are static and work on whichever list they are handed,
// which lets the same cap be checked on different lists. The invited-friends count travels from
// JSON text into both a member and the key-value store.
class DataPopupManagerTest : public ::testing::Test {
protected:
    DataPopupManager* store() { return DataPopupManager::getInstance(); }
    static DataPopupManager::MailPtr mail(const std::string& from) {
        auto m = std::make_shared<MailData>();
        m->fromName = from;
        return m;
    }
    static DataPopupManager::ChatPtr line(int n) {
        auto l = std::make_shared<MsgChat>();
        l->text = std::to_string(n);
        return l;
    }
    CoreTestEnv env;
};

TEST_F(DataPopupManagerTest, GoldMailSenderIsLowerCasedForEveryHolder) {
    struct Case {
        const char* from;
        const char* shown;
    };
    // Lowering touches ASCII letters: in the last case the T becomes t while the bytes \xC3\x89
    // around it pass through unchanged.
    const Case cases[] = {{"ADMIN", "admin"}, {"", ""}, {"Mr.X 42", "mr.x 42"}, {"\xC3\x89T\xC3\x89", "\xC3\x89t\xC3\x89"}};
    for (const Case& c : cases) {
        auto m = mail(c.from);
        store()->listMail.push_back(m);
        EXPECT_TRUE(store()->addMailGold(m));
        // listMail received the pointer before addMailGold ran, so a lower-case name here means
        // the shared mail itself was changed, not a copy.
        EXPECT_EQ(store()->listMail.back()->fromName, c.shown);
        EXPECT_EQ(store()->listMailGold.back().get(), m.get());
    }
    EXPECT_TRUE(GameConfigManager::getInstance()->isHaveFreeGold);

    store()->listMailGoldOther.push_back(mail("x"));
    // One call empties both gold lists, but listMail keeps its four mails, one per case above,
    // although they were gold mails too.
    store()->clearGodlMailData();
    EXPECT_TRUE(store()->listMailGold.empty());
    EXPECT_TRUE(store()->listMailGoldOther.empty());
    EXPECT_EQ(store()->listMail.size(), 4u);
}

TEST_F(DataPopupManagerTest, ChatListsKeepTheLastFiftyLines) {
    for (int n = 1; n <= 51; ++n) DataPopupManager::appendChatLine(store()->listChatWorld, line(n));
    ASSERT_EQ(store()->listChatWorld.size(), 50u);
    EXPECT_EQ(store()->listChatWorld.front()->text, "2");
    EXPECT_EQ(store()->listChatWorld.back()->text, "51");

    std::vector<DataPopupManager::ChatPtr> history;
    for (int n = 1; n <= 60; ++n) history.push_back(line(n));
    // A history longer than the cap loses its oldest lines: 60 - 50 = 10 are dropped, so the front
    // is "11".
    DataPopupManager::setChatHistory(store()->listChatGame, history);
    ASSERT_EQ(store()->listChatGame.size(), 50u);
    EXPECT_EQ(store()->listChatGame.front()->text, "11");

    DataPopupManager::setChatHistory(store()->listChatVip, {line(1), line(2)});
    EXPECT_EQ(store()->listChatVip.size(), 2u);
}

TEST_F(DataPopupManagerTest, LoginScreenEmptiesMailsButKeepsChats) {
    store()->listMail.push_back(mail("a"));
    store()->listMailUser.push_back(mail("b"));
    store()->addMailGold(mail("c"));
    store()->listMailGoldOther.push_back(mail("d"));
    DataPopupManager::appendChatLine(store()->listChatWorld, line(1));
    // Creating the view is enough to empty the mail lists; the test calls no clearing method
    // itself.
    engine::RefPtr<LoginView> login(LoginView::create());
    EXPECT_TRUE(store()->listMail.empty());
    EXPECT_TRUE(store()->listMailUser.empty());
    EXPECT_TRUE(store()->listMailGold.empty());
    EXPECT_TRUE(store()->listMailGoldOther.empty());
    EXPECT_EQ(store()->listChatWorld.size(), 1u);
}

TEST_F(DataPopupManagerTest, InvitedFriendsAreCounted) {
    store()->updateFriendInvited(R"({"id":"x","data":[1,2,3]})");
    // Replies add up, 3 + 2 = 5, and the elements are counted whatever their type.
    store()->updateFriendInvited(R"({"id":"x","data":["a","b"]})");
    EXPECT_EQ(store()->invitedToday, 5);
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("invitedToday", 0), 5);

    // Text that is empty, broken, not an object, or without a "data" array leaves the count at 5
    // instead of resetting it.
    for (const char* bad : {"", "[]", "{\"data\":3}", "{\"id\":1}", "{broken"}) {
        store()->updateFriendInvited(bad);
        EXPECT_EQ(store()->invitedToday, 5) << bad;
    }

    env.restartProcess();
    EXPECT_EQ(store()->invitedToday, 0);
    // The total starts again from the member's 0 after a restart, so 1 is stored rather than 6.
    store()->updateFriendInvited(R"({"data":[1]})");
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("invitedToday", 0), 1);
}

}  // namespace
