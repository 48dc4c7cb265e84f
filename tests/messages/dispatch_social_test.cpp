// Service replies of mail, chat, friends, rankings, the level table and the
// lucky spin, and the mail, message and chat handlers they share.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatchTestEnv.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ViewId.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ListView.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "engine/scene/Label.h"
#include "progress/FreeChipView.h"
#include "progress/RankGame.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/MailView.h"
#include "social/SystemMessage.h"
#include "table/GameView.h"
#include "ui/BasePopup.h"
#include "ui/GameUIManager.h"

namespace {

using E = DispatchEnv;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The helpers below ask the singleton again on each call instead of keeping a pointer, so a check
// reads the user, settings and lists as they are at that moment.
User* user() { return GamePlayManager::getInstance()->user; }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
DataPopupManager* popups() { return DataPopupManager::getInstance(); }

// A JSON text as the value of "data" in a reply.
std::string quoted(const std::string& json) {
    // Only quotes and backslashes are escaped, so [{"N":"a"}] becomes "[{\"N\":\"a\"}]" with the
    // outer quotes included. The input must hold no raw line breaks or other control characters,
    // because those would pass through unescaped and make the reply invalid JSON.
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Builds rows of the form {"Type":1,"Data":"l0"}, {"Type":1,"Data":"l1"} and so on. The index
// inside the text lets a check tell which rows survived a cut, not just how many. A count of 0
// gives "[]".
std::string chatList(int count, int type) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? "," : "") + R"({"Type":)" + std::to_string(type) + R"(,"Data":"l)" +
                std::to_string(i) + R"("})";
    return "[" + rows + "]";
}

TEST(ServiceRepliesSocial, Conversations) {
    // A case is a name, a setup that may be nullptr, the reply as it arrives, and the checks to
    // make afterwards. Setups open the popups whose reaction is under test, since several replies
    // act differently when a popup is closed.
    runReplyCases({
        {"messagelist sorts unread first, newer first", [](E& e) {
             e.openHome();
             e.show(MailView::create(EFFECT_NONE));
             GamePlayManager::getInstance()->curView = GAMELISTVIEW;
             // The display name is the other party of the conversation, so the test needs to know
             // who the user is. Row 1 goes from "me" to "ann" and shows "ann"; row 2 goes from
             // "bob" to "me" and shows "bob".
             user()->username = "me";
             // A stale value that must be replaced, not added to. The reply has two rows with a
             // count above zero (2 and 1), and the expected result is 2: unread conversations are
             // counted, not their messages, which would give 3.
             GameUIManager::getInstance()->countNewMessage = 9;
         },
         R"({"evt":"messagelist","data":)" +
             quoted(R"([{"id":1,"count":0,"msgtime":5,"fromname":"me","toname":"ann"},)"
                    R"({"id":2,"count":2,"msgtime":3,"fromname":"bob","toname":"me","fid":99},)"
                    R"({"id":3,"count":1,"msgtime":9,"title":"hi"}])") +
             "}",
         [](E&) {
             const auto& list = popups()->listMailUser;
             ASSERT_EQ(list.size(), 3u);
             // Unread rows come first, by msgtime: id 3 (time 9), then id 2 (time 3). Id 1 has
             // time 5, newer than id 2, yet goes last because its count is 0.
             EXPECT_EQ(list[0]->id, 3);
             // Row 3 carries a "title" and no message text, and the title ends up in msg.
             EXPECT_EQ(list[0]->msg, "hi");
             EXPECT_EQ(list[1]->id, 2);
             EXPECT_EQ(list[1]->displayName, "bob");
             EXPECT_EQ(list[1]->fid, 99);
             EXPECT_EQ(list[2]->id, 1);
             EXPECT_EQ(list[2]->displayName, "ann");
             EXPECT_TRUE(list[2]->isRead);
             EXPECT_EQ(GameUIManager::getInstance()->countNewMessage, 2);
             EXPECT_EQ(E::calls("MailView::updateListMail()"), 1u);
             EXPECT_TRUE(GameUIManager::getInstance()->gameListView->spMailBadge->isVisible());
         }},
        {"messagedetail hands the conversation to the open chat", [](E& e) {
             e.show(ChatFriendView::create(FriendData(), EFFECT_NONE));
         },
         R"({"evt":"messagedetail","data":)" +
             quoted(R"({"lsMessage":[{"id":1,"msg":"a","fid":5,"avatar":2},{"id":2,"msg":"b","timemsg":8000000000,"fid":6,"avatar":3}]})") +
             "}",
         [](E&) {
             ChatFriendView* chat = ChatFriendView::getInstance();
             ASSERT_EQ(chat->listMess.size(), 2u);
             EXPECT_EQ(chat->listMess[1].msg, "b");
             // 8000000000 does not fit in 32 bits, so this fails if the time is narrowed anywhere
             // between the reply and the chat row.
             EXPECT_EQ(chat->listMess[1].timeMsg, 8000000000LL);
             // The fid and avatar remembered by the chat come from the last row (6 and 3), not
             // from the first one (5 and 2).
             EXPECT_EQ(chat->lastFid, 6);
             EXPECT_EQ(chat->lastAvatar, 3);
         }},
        {"messagedetail with the chat closed is dropped", nullptr,
         R"({"evt":"messagedetail","data":)" + quoted(R"({"lsMessage":[{"id":1}]})") + "}",
         [](E&) { EXPECT_EQ(E::calls("ChatFriendView::loadListMess(1)"), 0u); }},
        {"message into the open chat", [](E& e) { e.show(ChatFriendView::create(FriendData(), EFFECT_NONE)); },
         R"({"evt":"message","data":)" + quoted(R"({"id":4,"fromname":"ann","msg":"yo"})") + "}", [](E&) {
             // With the chat open, the single message is added straight to its list. The size is
             // asserted first because the next line indexes element 0.
             ASSERT_EQ(ChatFriendView::getInstance()->listMess.size(), 1u);
             EXPECT_EQ(ChatFriendView::getInstance()->listMess[0].fromName, "ann");
         }},
        {"message with the mail popup open shows nothing", [](E& e) { e.show(MailView::create(EFFECT_NONE)); },
         R"({"evt":"message","data":"{}"})", [](E&) { EXPECT_THAT(E::dialogs(), IsEmpty()); }},
        {"message without data does nothing", nullptr, R"({"evt":"message","data":null})",
         [](E&) { EXPECT_THAT(E::dialogs(), IsEmpty()); }},
    });
}

TEST(ServiceRepliesSocial, TwoMessagesLeaveOneNotice) {
    // This test drives the environment by hand because it needs two replies in a row, while a row
    // of runReplyCases carries one reply text.
    DispatchEnv env;
    env.openHome();  // the player-message tab opens over it
    E::dispatch(R"({"evt":"message","data":"{}"})");
    E::dispatch(R"({"evt":"message","data":"{}"})");
    size_t notices = 0;
    // Counts direct children of the running scene that bear the notice's tag. The second message
    // must replace or reuse the first notice; if it merely stacked another one, the count would be
    // 2.
    for (engine::Node* child : env.core().driver().scene()->getChildren())
        if (child->getTag() == 296264) ++notices;
    EXPECT_EQ(notices, 1u);
    // Asserted, not expected, because the following lines dereference the dialog and a null
    // pointer would end the whole test run.
    ASSERT_NE(GameUIManager::getInstance()->dialogMail, nullptr);
    EXPECT_EQ(GameUIManager::getInstance()->dialogMail->getMessage(), E::missing("has_mail"));
    // Presses the first button as a player would; the handler has to cope with a null sender. The
    // press must open the mail popup on tab 1, which the two checks below confirm.
    GameUIManager::getInstance()->dialogMail->onBtn1Click(nullptr);
    ASSERT_NE(MailView::getInstance(), nullptr);
    EXPECT_EQ(MailView::getInstance()->getSelectedTab(), 1);
}

TEST(ServiceRepliesSocial, ChatAndTicker) {
    runReplyCases({
        {"16 appends one world line", [](E& e) {
             // The lobby list is loaded with 2 before a line with T 1 arrives, and the game case
             // below does the reverse. Both still expect exactly one row in the lobby list, so the
             // row must show up whichever list was loaded before.
             e.openLobby()->reloadListChat(2);
             e.show(ChatWorldView::create(EFFECT_NONE));
         },
         R"({"evt":"16","T":1,"N":"Ann#123","D":"hello","V":2,"ID":7,"level":3})", [](E&) {
             ASSERT_EQ(popups()->listChatWorld.size(), 1u);
             const MsgChat& line = *popups()->listChatWorld[0];
             // The sender "Ann#123" is cut at the '#', leaving "Ann". The game case below sends a
             // name without '#' and keeps it whole.
             EXPECT_EQ(line.name, "Ann");
             // The reply sends ID as the number 7, while the chat line keeps it as text.
             EXPECT_EQ(line.id, "7");
             EXPECT_EQ(line.vip, 2);
             EXPECT_EQ(GameUIManager::getInstance()->lobbyView->listChat->getItems().size(), 1u);
             EXPECT_EQ(E::calls("ChatWorldView::updateChatWord(world)"), 1u);
         }},
        {"16 game line goes to the game list", [](E& e) { e.openLobby()->reloadListChat(1); }, R"({"evt":"16","T":2,"N":"Ann","D":"g"})",
         [](E&) {
             ASSERT_EQ(popups()->listChatGame.size(), 1u);
             EXPECT_EQ(popups()->listChatGame[0]->name, "Ann");
             EXPECT_EQ(GameUIManager::getInstance()->lobbyView->listChat->getItems().size(), 1u);
         }},
        {"16 notice shows a dialog and is kept nowhere", nullptr, R"({"evt":"16","T":4,"D":"Maintenance"})", [](E&) {
             // A line with T 4 goes to a dialog instead of a chat list. Both lists are checked, so
             // a notice that was also filed as chat would be caught.
             EXPECT_THAT(E::dialogs(), ElementsAre("Maintenance"));
             EXPECT_TRUE(popups()->listChatWorld.empty() && popups()->listChatGame.empty());
         }},
        {"16 empty notice shows nothing", nullptr, R"({"evt":"16","T":4,"D":""})",
         [](E&) { EXPECT_THAT(E::dialogs(), IsEmpty()); }},
        {"16 on a full list drops the oldest", [](E&) {
             // Fills the world list to its limit of 50 and marks the first entry, so the check can
             // tell whether the front or some other line was dropped.
             for (int i = 0; i < 50; ++i) popups()->listChatWorld.push_back(std::make_shared<MsgChat>());
             popups()->listChatWorld[0]->text = "oldest";
         },
         R"({"evt":"16","T":1,"D":"new"})", [](E&) {
             // One line in and one line out keeps the size at 50. The marked entry has left index
             // 0 and the new text sits at index 49, so order runs from oldest to newest.
             ASSERT_EQ(popups()->listChatWorld.size(), 50u);
             EXPECT_NE(popups()->listChatWorld[0]->text, "oldest");
             EXPECT_EQ(popups()->listChatWorld[49]->text, "new");
         }},
        {"chatVIP chat is one VIP line", [](E& e) { e.show(ChatWorldView::create(EFFECT_NONE)); },
         R"({"evt":"chatVIP","act":"chat","T":9,"D":"vip line"})", [](E&) {
             // The act decides how chatVIP is read: "chat" takes the line from the reply's own
             // fields, while another act reads "data" as a list. That list replaces the old one:
             // the next case starts with one line, receives three and ends with three, not four.
             ASSERT_EQ(popups()->listChatVip.size(), 1u);
             EXPECT_EQ(E::calls("ChatWorldView::updateChatWord(vip)"), 1u);
         }},
        {"chatVIP other act is the VIP history", [](E&) { popups()->listChatVip.push_back(std::make_shared<MsgChat>()); },
         R"({"evt":"chatVIP","act":"list","data":)" + quoted(chatList(3, 9)) + "}",
         [](E&) { EXPECT_EQ(popups()->listChatVip.size(), 3u); }},
        {"getChatWorld keeps the last 50 of 120", [](E& e) { e.openLobby(); },
         R"({"evt":"getChatWorld","data":)" + quoted(chatList(120, 1)) + "}", [](E&) {
             // Rows l0 to l119 arrive and the last 50 stay: 120 - 50 = 70, so the first one kept
             // is l70. Checking both ends rules out a cut on the wrong side.
             ASSERT_EQ(popups()->listChatWorld.size(), 50u);
             EXPECT_EQ(popups()->listChatWorld.front()->text, "l70");
             EXPECT_EQ(popups()->listChatWorld.back()->text, "l119");
             EXPECT_EQ(GameUIManager::getInstance()->lobbyView->typeChat, 1);
         }},
        {"getChatWorld of 51 drops the first", nullptr, R"({"evt":"getChatWorld","data":)" + quoted(chatList(51, 1)) + "}",
         [](E&) { EXPECT_EQ(popups()->listChatWorld.front()->text, "l1"); }},
        {"getChatGame fills the game list", [](E&) { popups()->listChatGame.push_back(std::make_shared<MsgChat>()); },
         R"({"evt":"getChatGame","data":)" + quoted(chatList(50, 2)) + "}", [](E&) {
             // Exactly 50 rows are within the limit, so l0 stays in front. With 51 rows, as in the
             // case above, l0 is dropped and l1 leads.
             EXPECT_EQ(popups()->listChatGame.size(), 50u);
             EXPECT_EQ(popups()->listChatGame.front()->text, "l0");
         }},
        {"getChatWorld that is not JSON keeps the list", [](E&) { popups()->listChatWorld.push_back(std::make_shared<MsgChat>()); },
         R"({"evt":"getChatWorld","data":"[{"})", [](E&) { EXPECT_EQ(popups()->listChatWorld.size(), 1u); }},
        {"salert adds to the ticker", [](E&) { config()->is_bl_salert = true; }, R"({"evt":"salert","data":"Hot"})",
         [](E&) { EXPECT_THAT(SystemMessage::getInstance()->listNoti, ElementsAre("Hot")); }},
        {"salert empty adds nothing", [](E&) { config()->is_bl_salert = true; }, R"({"evt":"salert","data":""})",
         [](E&) { EXPECT_THAT(SystemMessage::getInstance()->listNoti, IsEmpty()); }},
        {"salert while switched off", nullptr, R"({"evt":"salert","data":"Hot"})",
         [](E&) { EXPECT_THAT(SystemMessage::getInstance()->listNoti, IsEmpty()); }},
        {"SAON keeps the command", [](E&) { config()->is_bl_salert = true; }, R"({"evt":"SAON","Cmd":"Go"})", [](E&) {
             // The command is kept twice: as the standing text and as an entry of the ticker. A
             // plain salert is checked for the ticker alone. The setups switch is_bl_salert on
             // first, because with it off the salert text is discarded.
             EXPECT_EQ(SystemMessage::getInstance()->standingText, "Go");
             EXPECT_THAT(SystemMessage::getInstance()->listNoti, ElementsAre("Go"));
         }},
        {"shareImageFb confirms and asks the mails", nullptr, R"({"evt":"shareImageFb","Msg":"Shared"})", [](E&) {
             EXPECT_THAT(E::dialogs(), ElementsAre("Shared"));
             // ElementsAre also fixes the number of requests, so a second or different request
             // after the share would fail here.
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":12,"P":0})"));
         }},
    });
}

TEST(ServiceRepliesSocial, MailLists) {
    // Replies 20, 21 and 22 carry their rows as JSON text inside "data". In the last case one row
    // has a text where Id should be a number, and the whole reply is then dropped, including the
    // valid row before it.
    runReplyCases({
        {"20 keeps the administration's mails (exact sender), sorted", [](E& e) {
             // Both popups are opened because one mail reply has to refresh both: the mailbox
             // redraws its list and the free-chips popup rebuilds its own.
             e.show(MailView::create(EFFECT_NONE));
             e.show(FreeChipView::create(EFFECT_NONE));
         },
         R"({"evt":"20","data":)" +
             quoted(R"([{"Id":1,"From":"Admin-2","S":true,"Time":300},{"Id":2,"From":"support","Time":999},)"
                    R"({"Id":3,"From":"admin","S":false,"Time":100,"DT":4},{"Id":4,"From":"ADMIN","Time":200,"AG":6000000000}])") +
             "}",
         [](E&) {
             const auto& list = popups()->listMail;
             ASSERT_EQ(list.size(), 2u);  // "Admin-2" is not the administration
             // The sender is compared without regard to case, so "ADMIN" and "admin" both pass,
             // while "support" is dropped although it has the latest time. Of the two kept, the
             // one with Time 200 stands before the one with Time 100.
             EXPECT_EQ(list[0]->id, 4);
             EXPECT_EQ(list[0]->ag, 6000000000LL);
             EXPECT_EQ(list[1]->id, 3);
             EXPECT_EQ(list[1]->dt, 4);
             // The player sees the text for the key "admin", not the sender as spelled in the
             // reply, which was "ADMIN" for this row.
             EXPECT_EQ(list[0]->displayName, E::missing("admin"));
             EXPECT_EQ(E::spinnerCloses(), 1u);
             EXPECT_EQ(E::calls("MailView::updateListMail()"), 1u);
             // The open free-chips popup rebuilt its list: nothing waits.
             EXPECT_TRUE(FreeChipView::getInstance()->lbEmpty->isVisible());
         }},
        {"21 appends without emptying", [](E&) { popups()->listMail.push_back(std::make_shared<MailData>()); },
         R"({"evt":"21","data":)" + quoted(R"([{"Id":9,"From":"admin"}])") + "}",
         [](E&) { EXPECT_EQ(popups()->listMail.size(), 2u); }},
        {"22 replaces the gold mails", [](E&) { popups()->listMailGold.push_back(std::make_shared<MailData>()); },
         R"({"evt":"22","data":)" + quoted(R"([{"Id":5,"From":"Bank","AG":100}])") + "}", [](E&) {
             // The old entry is gone, unlike with reply 21, which adds to what is there. The
             // sender here is "Bank", so the administration filter of reply 20 does not apply to
             // gold mails.
             ASSERT_EQ(popups()->listMailGold.size(), 1u);
             EXPECT_EQ(popups()->listMailGold[0]->id, 5);
             // The flag is checked with one gold mail of 100 waiting in the list.
             EXPECT_TRUE(config()->isHaveFreeGold);
         }},
        {"20 with a mistyped row keeps the list", nullptr,
         R"({"evt":"20","data":)" + quoted(R"([{"Id":1,"From":"admin"},{"Id":"2","From":"admin"}])") + "}",
         [](E&) { EXPECT_TRUE(popups()->listMail.empty()); }},
    });
}

TEST(ServiceRepliesSocial, Friends) {
    runReplyCases({
        {"followlist replaces friends and the follow tab", [](E& e) {
             e.show(FriendsView::create(EFFECT_NONE));
             e.show(TopgameView::create(EFFECT_NONE));
             // Four blank entries stand for an older friend list. Ending with two shows that the
             // reply replaces the list; adding to it would give six.
             config()->listFriendData.resize(4);
         },
         R"({"evt":"followlist","data":)" +
             quoted(R"([{"id":1,"friendname":"a","friendid":9000000000,"isonline":2,"currentgold":5,"status":"","gameid":1001},)"
                    R"({"id":2,"friendname":"b","currentgold":50,"status":"busy"}])") +
             "}",
         [](E&) {
             const auto& friends = config()->listFriendData;
             ASSERT_EQ(friends.size(), 2u);
             // The open friends popup sorts the shared list offline first.
             EXPECT_EQ(friends[0].friendName, "b");
             // The friend id is kept as text and must survive whole: 9000000000 is beyond 32 bits,
             // so a narrowed id would print as a different number.
             EXPECT_EQ(friends[1].friendId, "9000000000");
             // The reply sends 2 here, not 1 or true, so a comparison with exactly 1 would wrongly
             // show the friend as offline.
             EXPECT_TRUE(friends[1].isOnline);
             EXPECT_EQ(friends[1].gameId, 1001);
             const auto& follow = TopgameView::getInstance()->listFollow;
             ASSERT_EQ(follow.size(), 2u);
             EXPECT_EQ(follow[0]->name, "b");
             // An empty status is shown as "..." in the follow tab, while a filled one such as
             // "busy" is not covered by this check.
             EXPECT_EQ(follow[1]->status, "...");
             // A row's player id is the friend id, not the entry's "id".
             EXPECT_EQ(follow[1]->id, 9000000000);
             // Row "b" has no friendid, so its id falls back to 0. Its "id" of 2 must not be used
             // in its place.
             EXPECT_EQ(follow[0]->id, 0);
             EXPECT_EQ(E::calls("FriendsView::initListFriendLand()"), 1u);
             EXPECT_EQ(E::calls("TopgameView::updateList()"), 1u);
         }},
        {"followlist null empties everything", [](E& e) {
             // Both lists get entries beforehand, because with empty lists a reply that was simply
             // ignored would pass as well. A null "data" means no friends, not an error.
             e.show(TopgameView::create(EFFECT_NONE));
             TopgameView::getInstance()->listFollow.push_back(new TopData());
             config()->listFriendData.resize(2);
         },
         R"({"evt":"followlist","data":null})", [](E&) {
             EXPECT_TRUE(config()->listFriendData.empty());
             EXPECT_TRUE(TopgameView::getInstance()->listFollow.empty());
         }},
        {"follow adds the friend", [](E& e) {
             FriendData shown;
             // The open profile shows player "12", the same player as friendid 12 in the reply, so
             // the profile is expected to react to the answer.
             shown.friendId = "12";
             e.show(FriendsProfileView::create(shown, EFFECT_NONE));
             e.show(TopgameView::create(EFFECT_NONE));
         },
         R"({"evt":"follow","msg":"x","data":)" + quoted(R"({"id":3,"friendname":"cat","friendid":12,"status":"s","gameid":5})") + "}",
         [](E&) {
             ASSERT_EQ(config()->listFriendData.size(), 1u);
             EXPECT_EQ(config()->listFriendData[0].friendName, "cat");
             // The reply carries status "s" and gameid 5, yet the new friend has an empty status
             // and game 0: a follow answer does not take over these two fields.
             EXPECT_EQ(config()->listFriendData[0].status, "");
             EXPECT_EQ(config()->listFriendData[0].gameId, 0);
             EXPECT_EQ(E::calls("FriendsProfileView::handleFollow(true)"), 1u);
             EXPECT_EQ(E::calls("TopgameView::updateItemInlist(cat)"), 1u);
             // With "data" present the toast is the success text and "msg" is ignored. In the
             // later case with empty "data" the roles change: nobody is added and "msg" is shown.
             EXPECT_EQ(E::toast(), E::missing("friend_add_success"));
         }},
        {"a second follow answer for the same player lists the friend once", [](E&) {
             FriendData known;
             // The same player as friendid 12 in the reply is already listed, without a vip value.
             // The answer must update that entry, giving vip 4, and not add a second one.
             known.friendId = "12";
             known.friendName = "cat";
             config()->listFriendData = {known};
         },
         R"({"evt":"follow","msg":"x","data":)" + quoted(R"({"id":3,"friendname":"cat","friendid":12,"vip":4})") + "}",
         [](E&) {
             ASSERT_EQ(config()->listFriendData.size(), 1u);
             EXPECT_EQ(config()->listFriendData[0].vip, 4);
         }},
        {"follow without data shows msg", nullptr, R"({"evt":"follow","msg":"Refused","data":""})", [](E&) {
             EXPECT_TRUE(config()->listFriendData.empty());
             EXPECT_EQ(E::toast(), "Refused");
         }},
        {"followfind opens the profile", [](E& e) { e.openHome(); },
         R"({"evt":"followfind","status":true,"data":)" + quoted(R"({"name":"dan","uid":77,"ag":9,"online":1,"idtable":4})") + "}",
         [](E&) {
             EXPECT_EQ(E::spinnerCloses(), 1u);
             // With just the home screen open, a found player leads to the profile popup. The next
             // case has the mailbox open and leads to the chat instead, so the same reply depends
             // on what is on screen.
             ASSERT_NE(FriendsProfileView::getInstance(), nullptr);
             EXPECT_EQ(FriendsProfileView::getInstance()->friendData.friendName, "dan");
         }},
        {"followfind from the mailbox opens the chat", [](E& e) {
             e.openHome();
             e.show(MailView::create(EFFECT_NONE));
         },
         R"({"evt":"followfind","status":true,"data":)" + quoted(R"({"name":"dan"})") + "}",
         [](E&) {
             ASSERT_NE(ChatFriendView::getInstance(), nullptr);
             EXPECT_EQ(ChatFriendView::getInstance()->friendData.friendName, "dan");
         }},
        {"followfind refused", nullptr, R"({"evt":"followfind","status":false,"data":"Not found"})",
         [](E&) { EXPECT_THAT(E::dialogs(), ElementsAre("Not found")); }},
    });
}

TEST(ServiceRepliesSocial, Invitations) {
    runReplyCases({
        {"ivp at a table fills the open invite popup", [](E& e) {
             // The same event has two meanings. At a table it brings a list of players to invite;
             // in the lobby it is an invitation from someone else, with its fields directly in the
             // reply.
             GameView* t = e.openTable();
             InvitePlayerView* popup = InvitePlayerView::create(EFFECT_NONE);
             e.show(popup);
             // The table keeps its own pointer to the invite popup, so showing the popup is not
             // enough for this setup; the pointer is set by hand.
             t->invitePopup = popup;
             GameConfigManager::getInstance()->avatar_fb = "http://fb/%fbID%/pic";
         },
         R"({"evt":"ivp","data":)" +
             quoted(R"([{"Id":1,"AG":5000000000,"V":2,"Avatar":3,"N":"fb.42","NLQ":"Kim"},{"Id":2,"N":"lee","NLQ":""}])") + "}",
         [](E&) {
             const auto& list = InvitePlayerView::getInstance()->listInvite;
             ASSERT_EQ(list.size(), 2u);
             // NLQ wins over N when it is not empty, giving "Kim". The second row has an empty NLQ
             // and falls back to N, "lee".
             EXPECT_EQ(list[0]->name, "Kim");
             // The name "fb.42" yields the id 42, which replaces %fbID% in the address pattern set
             // above. "lee" has no such prefix, so its avatar address stays empty.
             EXPECT_EQ(list[0]->avatarUrl, "http://fb/42/pic");
             EXPECT_EQ(list[0]->ag, 5000000000LL);
             EXPECT_FALSE(list[0]->isInvited);
             EXPECT_EQ(list[1]->name, "lee");
             EXPECT_EQ(list[1]->avatarUrl, "");
             // The 2 in the text is the number of rows passed to the call; 2u is how often that
             // call is made. One reply reloads the popup twice.
             EXPECT_EQ(E::calls("InvitePlayerView::reloadData(2)"), 2u);
         }},
        {"ivp at a table without the popup keeps nothing", [](E& e) { e.openTable(); },
         R"({"evt":"ivp","data":)" + quoted(R"([{"Id":1}])") + "}",
         [](E&) { EXPECT_EQ(E::calls("InvitePlayerView::reloadData(1)"), 0u); }},
        {"ivp in the lobby shows the invitation", [](E& e) {
             e.openLobby();
             GamePlayManager::getInstance()->curView = LOBBYVIEW;
         },
         R"({"evt":"ivp","N":"ann","AG":500,"TID":12,"AGU":9000000000})",
         [](E&) {
             EXPECT_NE(GameUIManager::getInstance()->dialogInvite, nullptr);
             // The table number is kept from TID so that it is still known after the reply has
             // been handled.
             EXPECT_EQ(GamePlayManager::getInstance()->inviteTableId, 12);
         }},
        {"ivp in the lobby with invitations off", [](E& e) {
             e.openLobby();
             GamePlayManager::getInstance()->curView = LOBBYVIEW;
             // With invitations switched off, the same lobby setup must produce no dialog at all.
             config()->isShowInvite = false;
         },
         R"({"evt":"ivp","N":"ann"})", [](E&) { EXPECT_EQ(GameUIManager::getInstance()->dialogInvite, nullptr); }},
    });
}

TEST(ServiceRepliesSocial, Leaderboards) {
    runReplyCases({
        {"toprich with the popup closed still stores the text", nullptr,
         R"({"evt":"toprich","data":"[{\"N\":\"a\"}]"})", [](E&) {
             // What is stored is the decoded value of "data": the backslashes that protected the
             // inner quotes in the reply are gone. Storing does not depend on the popup being
             // open.
             EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("toprich"), R"([{"N":"a"}])");
         }},
        {"toprich whose data does not parse stores the text and keeps the rows", [](E& e) {
             e.show(TopgameView::create(EFFECT_NONE));
             TopgameView::getInstance()->listTopRich.push_back(new TopData());
             // The old text and the existing row are there to separate two effects: the stored
             // text is overwritten before parsing matters, while the rows shown stay untouched
             // when parsing fails.
             engine::KeyValueStore::getInstance()->setStringForKey("toprich", "old");
         },
         R"({"evt":"toprich","data":"[{\"N\":"})", [](E&) {
             EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("toprich"), R"([{"N":)");
             EXPECT_TRUE(E::logged("vao lay data"));
             EXPECT_EQ(TopgameView::getInstance()->listTopRich.size(), 1u);
             EXPECT_EQ(E::calls("TopgameView::updateList()"), 0u);
         }},
        {"toprich fills the rich tab", [](E& e) { e.show(TopgameView::create(EFFECT_NONE)); },
         R"({"evt":"toprich","data":)" + quoted(R"([{"N":"a","NLQ":"","M":9000000000,"Faid":4},{"N":"b","NLQ":"Bee","status":"hi"}])") + "}",
         [](E&) {
             const auto& rich = TopgameView::getInstance()->listTopRich;
             ASSERT_EQ(rich.size(), 2u);
             // An empty NLQ falls back to N, while "Bee" replaces "b" in the second row. A missing
             // status becomes "...", but "hi" is kept.
             EXPECT_EQ(rich[0]->name, "a");
             EXPECT_EQ(rich[0]->money, 9000000000LL);
             EXPECT_EQ(rich[0]->status, "...");
             EXPECT_EQ(rich[1]->name, "Bee");
             EXPECT_EQ(rich[1]->status, "hi");
         }},
        {"topgamer_new fills the ranking", [](E& e) { e.show(RankGame::create(EFFECT_NONE)); },
         R"({"evt":"topgamer_new","list":[{"Gameid":1001,"R":1,"V":2,"M":3,"level":4,"N":"n","NLQ":"","timeEnd":5}]})",
         [](E&) {
             // Here the rows come as a real array under "list", not as text inside "data". The
             // stored nameLQ again falls back to N when NLQ is empty.
             const auto& list = config()->listRankingNewData;
             ASSERT_EQ(list.size(), 1u);
             EXPECT_EQ(list[0].nameLQ, "n");
             EXPECT_EQ(list[0].rank, 1);
             EXPECT_EQ(E::calls("RankGame::reloadListView()"), 1u);
         }},
        {"topgamer_new without list empties it", [](E&) { config()->listRankingNewData.resize(3); },
         R"({"evt":"topgamer_new"})", [](E&) { EXPECT_TRUE(config()->listRankingNewData.empty()); }},
        {"LevelBase replaces the level table", [](E&) { popups()->listDataLevel.resize(5); },
         R"({"evt":"LevelBase","data":[{"level":1,"chip":100,"diamond":2},{"level":2,"chip":6000000000}]})", [](E&) {
             // Two rows replace the five prepared ones. The second row has no "diamond", and is
             // still accepted.
             ASSERT_EQ(popups()->listDataLevel.size(), 2u);
             EXPECT_EQ(popups()->listDataLevel[1].chip, 6000000000LL);
         }},
    });
}

TEST(ServiceRepliesSocial, LuckySpin) {
    runReplyCases({
        {"luckyTop", nullptr, R"({"evt":"luckyTop","data":[{"username":"u","Avatar":2,"totalMark":3,"userId":4}]})",
         [](E&) {
             ASSERT_EQ(popups()->listTopSlot.size(), 1u);
             EXPECT_EQ(popups()->listTopSlot[0].avatar, 2);
             EXPECT_EQ(popups()->listTopSlot[0].userId, 4);
         }},
        {"configReward", nullptr, R"({"evt":"configReward","data":[{"bonus":"x2","point":10,"caseCard":3}]})",
         [](E&) {
             ASSERT_EQ(popups()->listRuleSlot.size(), 1u);
             EXPECT_EQ(popups()->listRuleSlot[0].bonus, "x2");
             EXPECT_EQ(popups()->listRuleSlot[0].caseCard, 3);
         }},
        {"luckyJoin keeps the values and opens popup 19", [](E& e) { e.openHome(); },
         R"({"evt":"luckyJoin","data":)" +
             quoted(R"({"point":5,"currentPick":1,"numFree":2,"type":3,"fee":40,"factor":6,"endTime":9000,"startTime":7,"endEvent":12000})") + "}",
         [](E&) {
             // The values are kept in numbered slots, so the indexes are the contract: point fills
             // slots 0 and 1, fee slot 5, and factor integer slot 1. A shifted index would show
             // another value without any error.
             const DataJoinSlot& join = popups()->dataJoinSlot;
             EXPECT_EQ(join.longValues[0], 5);
             EXPECT_EQ(join.longValues[1], 5);
             EXPECT_EQ(join.longValues[5], 40);
             // Times are divided by 1000 on the way in: endTime 9000 becomes 9, and endEvent 12000
             // becomes 12 in slot 9.
             EXPECT_EQ(join.longValues[7], 9);
             EXPECT_EQ(join.longValues[9], 12);
             EXPECT_EQ(join.intValues[1], 6);
             // Code 19 opens nothing and keeps the home screen.
             ASSERT_NE(GameUIManager::getInstance()->gameListView, nullptr);
             // The cast gives null for children that are not popups, so a single popup added to
             // the home screen makes this loop fail.
             for (engine::Node* child : GameUIManager::getInstance()->gameListView->getChildren())
                 EXPECT_EQ(dynamic_cast<BasePopup*>(child), nullptr);
             EXPECT_EQ(E::spinnerCloses(), 1u);
         }},
        {"luckyPick with msg only shows it", nullptr, R"({"evt":"luckyPick","msg":"No picks","data":{"card":[1]}})",
         [](E&) {
             // A "msg" takes priority: the reply also carries a card, but it must not be kept.
             EXPECT_THAT(E::dialogs(), ElementsAre("No picks"));
             EXPECT_TRUE(popups()->dataSpin.cards.empty());
         }},
        {"luckyPick keeps the pick", nullptr,
         R"({"evt":"luckyPick","data":{"card":[3,4],"cardPoint":{"chip":8,"type":"pair","point":2},"eventInfo":{"point":11,"fee":12,"factor":13}}})",
         [](E&) {
             const DataSpin& spin = popups()->dataSpin;
             // The parentheses keep the comma inside the braces from being read as a separator
             // between macro arguments.
             EXPECT_EQ(spin.cards, (std::vector<int32_t>{3, 4}));
             EXPECT_EQ(spin.text, "pair");
             EXPECT_EQ(spin.longValues[0], 8);
             // The eventInfo part refreshes the values kept from luckyJoin, in the same slots:
             // point 11 in slot 1, fee 12 in slot 5 and factor 13 in integer slot 1.
             EXPECT_EQ(popups()->dataJoinSlot.longValues[1], 11);
             EXPECT_EQ(popups()->dataJoinSlot.longValues[5], 12);
             EXPECT_EQ(popups()->dataJoinSlot.intValues[1], 13);
         }},
    });
}

}  // namespace
