// Service replies of the account, money, rewards, purchases, jackpots and
// cash-out: (reply, expected state) tables, one row or more per evt.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DispatchTestEnv.h"
#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameListView.h"
#include "messages/HandleServicePacket.h"
#include "messages/SocketSend.h"
#include "platform/MySocketIO.h"
#include "progress/DailyBonus.h"
#include "engine/ui/ListView.h"
#include "progress/FreeChipView.h"
#include "progress/OfferView.h"
#include "progress/ProfileView.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "wallet/DTView.h"
#include "wallet/Football_JSONParser.h"
#include "wallet/KetView.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/NTView.h"

namespace {

using E = DispatchEnv;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These accessors look the object up at each call instead of keeping a pointer across rows, since
// each row starts from its own environment.
User* user() { return GamePlayManager::getInstance()->user; }
GamePlayManager* session() { return GamePlayManager::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
GameUIManager* ui() { return GameUIManager::getInstance(); }
// For rows that called openHome, which sets this pointer.
GameListView* home() { return GameUIManager::getInstance()->gameListView; }
// Service requests sent whose text holds part.
size_t sentCount(const std::string& part) {
    size_t n = 0;
    // Counts requests, not occurrences: a request that holds the part twice still adds 1.
    for (const std::string& line : DispatchEnv::sent()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}
// An avatar widget shown on a screen.
Avatar* addAvatar(engine::Node* screen) {
    Avatar* avatar = Avatar::create();
    screen->addChild(avatar);
    return avatar;
}

// A Pokdeng table whose local seat holds money: the UI shell's money refresh
// adds its change there and copies the player's VIP level.
void seatAtTable(E& e, int64_t money) {
    GamePlayManager::getInstance()->curGameId = 8802;
    GameView* table = e.openTable();
    Player* seat = Player::create();
    // Player::create already gives the seat a view. As a child of the table it stays alive with
    // the table, and its star and level labels can be read after the reply.
    table->addChild(seat->playerView);
    table->addPlayer(seat);
    // myPlayer marks the local seat; without it the player just added would be one of the others,
    // and seated() would return null.
    table->myPlayer = seat;
    seat->money = money;
}
// The unchecked cast relies on the row having opened a table, since gameView can hold other nodes
// as well.
Player* seated() { return static_cast<GameView*>(GameUIManager::getInstance()->gameView.get())->myPlayer; }
int64_t seatMoney() { return seated()->money; }
// The star and level texts of the local seat's view.
std::string seatStar() { return seated()->playerView->starLabel->getString(); }
std::string seatLevel() { return seated()->playerView->levelLabel->getString(); }

// Balance replies come in two kinds: 13, uag and payment_success carry the new balance, while uvip
// and dp carry a gain to add. The rows keep them apart by starting from a known balance, and also
// check which replies refresh the seat at the table.
TEST(ServiceRepliesAccount, MoneyAndLevels) {
    runReplyCases({
        {"13 sets the balance and shows the server text", [](E& e) { e.openHome(); KetView* k = KetView::create(EFFECT_NONE); e.show(k); },
         R"({"evt":"13","Ag":9000000000,"data":"Balance changed"})",
         [](E&) {
             // 9,000,000,000 is above 2^32 (4,294,967,296), so a balance cut to 32 bits anywhere
             // on the way would fail here.
             EXPECT_EQ(user()->ag, 9000000000LL);
             EXPECT_THAT(E::dialogs(), ElementsAre("Balance changed"));
             EXPECT_EQ(E::spinnerCloses(), 1u);
             EXPECT_EQ(home()->lbMoney->getString(), "9,000,000,000");
             // The logs were cleared after setup, so this request was sent while handling the
             // reply and not when the popup was created.
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"15","T":12,"P":0})"));
         }},
        {"13 with a text balance is dropped", [](E&) { user()->ag = 5; }, R"({"evt":"13","Ag":"9","data":"x"})",
         [](E&) {
             // The text "9" is not converted to a number, and the wrong type drops the whole
             // reply: its data text "x" opens no dialog either.
             EXPECT_EQ(user()->ag, 5);
             EXPECT_THAT(E::dialogs(), IsEmpty());
             EXPECT_TRUE(E::logged("member \"Ag\" has the wrong type"));
         }},
        {"10 shows Cmd as a toast at a table", [](E& e) { e.openTable(); }, R"({"evt":"10","Cmd":"Server restarts"})",
         [](E&) {
             // With a table open the message goes to the toast alone; the next row sends the same
             // Cmd without a table and gets a dialog.
             EXPECT_EQ(E::toast(), "Server restarts");
             EXPECT_THAT(E::dialogs(), IsEmpty());
         }},
        {"10 shows Cmd in a dialog off the table", nullptr, R"({"evt":"10","Cmd":"Server restarts","data":"no"})",
         [](E&) { EXPECT_THAT(E::dialogs(), ElementsAre("Server restarts")); }},
        {"10 without Cmd or data shows nothing", nullptr, R"({"evt":"10"})",
         [](E&) { EXPECT_THAT(E::dialogs(), IsEmpty()); }},
        {"uag sets balance, VIP and level", [](E& e) {
             // The top-up popup is open so that its refreshes can be counted, and the seat starts
             // at 700 to show whether the reply touches its money.
             e.show(NTView::create(EFFECT_NONE));
             seatAtTable(e, 700);
         },
         R"({"evt":"uag","ag":123456789012,"vip":3,"vippoint":40,"vippointMax":100,"mvip":5,"lq":7,"levelUser":9,"maxLevelExp":200,"curLevelExp":50})",
         [](E&) {
             EXPECT_EQ(user()->ag, 123456789012LL);
             EXPECT_EQ(user()->vip, 3);
             EXPECT_EQ(user()->vippoint, 40);
             EXPECT_EQ(user()->vippointMax, 100);
             EXPECT_EQ(user()->mvip, 5);
             EXPECT_EQ(user()->lq, 7);
             EXPECT_EQ(user()->levelUser, 9);
             EXPECT_EQ(user()->levelExp, 50);
             EXPECT_EQ(user()->maxLevelExp, 200);
             // 50 of 200 experience points is 50 * 100 / 200 = 25 percent. The later rows cover a
             // maximum of 0, which must not be divided by, and 2,000,000,000 points, where the
             // product with 100 needs more than 32 bits.
             EXPECT_EQ(user()->levelPercent, 25);
             // The reply's own refresh of the top-up popup, then the money refresh.
             EXPECT_EQ(E::calls("NTView::updateMoneyNT()"), 2u);
             // The account went to 123456789012 while the seat keeps its 700: uag sets the account
             // balance without paying the difference to the seat. The VIP level does reach the
             // seat, as its star text shows.
             EXPECT_EQ(seatMoney(), 700);
             EXPECT_EQ(seatStar(), "V.3");
         }},
        {"uag with maxLevelExp 0 gives 0 percent", nullptr, R"({"evt":"uag","curLevelExp":50,"maxLevelExp":0})",
         [](E&) { EXPECT_EQ(user()->levelPercent, 0); }},
        {"uag percent of huge experience does not overflow", nullptr,
         R"({"evt":"uag","curLevelExp":2000000000,"maxLevelExp":1000000000})",
         [](E&) { EXPECT_EQ(user()->levelPercent, 200); }},
        {"uag with a too wide vip is dropped whole", [](E&) { user()->ag = 1; },
         R"({"evt":"uag","ag":99,"vip":4294967296})", [](E&) {
             // 4294967296 is 2^32, which cut to 32 bits would be 0, so the vip check alone could
             // not tell a dropped reply from a wrapped value. The balance staying at 1 instead of
             // 99 shows that nothing was stored.
             EXPECT_EQ(user()->ag, 1);
             EXPECT_EQ(user()->vip, 0);
         }},
        // A balance changes only when its member is there; a negative one is 0.
        {"13 without Ag keeps the balance", [](E&) { user()->ag = 5000; }, R"({"evt":"13","data":"hi"})",
         [](E&) {
             // The balance survives while the text is still shown: a missing Ag is accepted,
             // unlike an Ag of the wrong type.
             EXPECT_EQ(user()->ag, 5000);
             EXPECT_THAT(E::dialogs(), ElementsAre("hi"));
         }},
        {"uag without ag keeps the balance", [](E&) { user()->ag = 5000; }, R"({"evt":"uag","vip":2})",
         [](E&) {
             // A missing ag must not be read as 0, which would wipe the 5000; the other members
             // are still applied.
             EXPECT_EQ(user()->ag, 5000);
             EXPECT_EQ(user()->vip, 2);
         }},
        {"uag with a negative ag is 0", [](E&) { user()->ag = 5000; }, R"({"evt":"uag","ag":-7})",
         [](E&) { EXPECT_EQ(user()->ag, 0); }},
        {"payment_success without ag keeps the balance", [](E&) { user()->ag = 5000; },
         R"({"evt":"payment_success","vip":2})", [](E&) {
             EXPECT_EQ(user()->ag, 5000);
             EXPECT_EQ(user()->vip, 2);
         }},
        {"payment_success sets the records only", [](E& e) { seatAtTable(e, 700); },
         R"({"evt":"payment_success","ag":777,"vip":2,"vippoint":3,"vippointMax":4,"mvip":5,"lq":6})",
         [](E&) {
             EXPECT_EQ(user()->ag, 777);
             EXPECT_EQ(user()->vip, 2);
             EXPECT_EQ(user()->vippoint, 3);
             EXPECT_EQ(user()->vippointMax, 4);
             EXPECT_EQ(user()->mvip, 5);
             EXPECT_EQ(user()->lq, 6);
             // An empty star text means that no refresh reached the seat. After a refresh it would
             // read "V.2", as the uag and uvip rows show for their levels.
             EXPECT_EQ(seatStar(), "");  // not shown
             EXPECT_THAT(E::dialogs(), IsEmpty());
         }},
        {"uvip adds the gain and makes VIP 1", [](E& e) {
             // Account and seat start at different amounts, so the same gain of 50 can be followed
             // in both: 100 becomes 150 and 1000 becomes 1050.
             user()->ag = 100;
             seatAtTable(e, 1000);
         },
         R"({"evt":"uvip","AG":50})",
         [](E&) {
             EXPECT_EQ(user()->ag, 150);
             // The reply has no vip member; the level rises from 0 to 1 through the reply itself,
             // and the seat's star follows.
             EXPECT_EQ(user()->vip, 1);
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"promotion_info"})"));
             EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("archive_vip1")));
             EXPECT_EQ(seatMoney(), 1050);
             EXPECT_EQ(seatStar(), "V.1");
         }},
        {"uvip gain saturates instead of wrapping", [](E&) { user()->ag = INT64_MAX - 1; },
         R"({"evt":"uvip","AG":10})", [](E&) { EXPECT_EQ(user()->ag, INT64_MAX); }},
        {"dp adds the bonus and closes its popup", [](E& e) {
             // The home screen is needed for the animation and the money label, and the popup has
             // to be open for its closing to be seen.
             e.openHome();
             e.show(DailyBonus::create(EFFECT_NONE));
             user()->ag = 10;
             user()->pd = 4;
         },
         R"({"evt":"dp","AG":90})", [](E&) {
             // 10 + 90 = 100: AG is a gain here. The pending value pd goes from 4 to 0, and the
             // popup's instance is gone once it is closed.
             EXPECT_EQ(user()->ag, 100);
             EXPECT_EQ(user()->pd, 0);
             EXPECT_EQ(DailyBonus::getInstance(), nullptr);
             EXPECT_NE(home()->getChildByName("animPromotionDay"), nullptr);
             EXPECT_EQ(home()->lbMoney->getString(), "100");
         }},
        {"31 confirms the bank gold and asks the balance", [](E& e) {
             // Written before openHome, so the animation is already there when the home screen is
             // built. It names both "run" and "stay", so the check on the current animation can
             // tell one from the other.
             e.core().assets().write("animation/freechip/freechip.json", R"({"animations":{"run":{},"stay":{}}})");
             e.openHome();
             config()->isHaveFreeGold = true;
             config()->promotionInfo.A = 2;
             user()->countMailGold = 3;
         },
         R"({"evt":"31","AG":1234567})", [](E&) {
             // The amount is grouped before it goes into the "Bank sent %s" format of the test's
             // text table.
             EXPECT_THAT(E::dialogs(), ElementsAre("Bank sent 1,234,567"));
             // The amount is not added locally; the reply leads to a uag request, and the answer
             // to that brings the balance.
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"uag"})"));
             // One gift was claimed, so both counters drop by one: A from 2 to 1 and the gold
             // mails from 3 to 2. The next row starts at 0 mails and must stay there instead of
             // reaching -1.
             EXPECT_EQ(config()->promotionInfo.A, 1);
             EXPECT_EQ(user()->countMailGold, 2);
             EXPECT_EQ(home()->animFreeChip->getCurrentAnimationName(0), "run");
         }},
        {"31 after every gold mail was claimed keeps the count at 0", [](E& e) {
             e.openHome();
             user()->countMailGold = 0;
         },
         R"({"evt":"31","AG":5})", [](E&) { EXPECT_EQ(user()->countMailGold, 0); }},
        {"ulevel congratulates and updates the seated player", [](E& e) {
             // The table is built by hand here to give the local player a name; the level text is
             // read from the view of myPlayer.
             GameView* t = e.openTable();
             Player* me = Player::create();
             t->addChild(me->playerView);
             me->name = "me";
             t->addPlayer(me);
             t->myPlayer = me;
         },
         R"({"evt":"ulevel","level":12,"Ag":5000,"D":3})", [](E&) {
             // Level, Ag and D fill the format in that order, with only the chips long enough to
             // be grouped.
             EXPECT_THAT(E::dialogs(), ElementsAre("Level 12: 5,000 chips, 3 diamonds"));
             EXPECT_EQ(seatLevel(), "Lv.12");
         }},
        {"ulevel while watching changes no seat", [](E& e) { e.openTable(); }, R"({"evt":"ulevel","level":2})",
         [](E&) {
             // A watcher has no myPlayer, so the congratulation still appears but there is no seat
             // to update. The reply also lacks Ag and D, which does not stop the dialog.
             EXPECT_EQ(E::dialogs().size(), 1u);
             EXPECT_EQ(seated(), nullptr);
         }},
        {"openp", nullptr, R"({"evt":"openp"})", [](E&) { EXPECT_TRUE(config()->isOpenP); }},
        {"closep", nullptr, R"({"evt":"closep"})", [](E&) { EXPECT_TRUE(config()->isCloseP); }},
        {"convertToChip confirms and asks the balance", nullptr, R"({"evt":"convertToChip","data":"Converted"})",
         [](E&) {
             EXPECT_THAT(E::dialogs(), ElementsAre("Converted"));
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"uag"})"));
         }},
        {"logout marks the server logout", nullptr, R"({"evt":"logout"})",
         [](E&) { EXPECT_TRUE(session()->isServerLogout); }},
    });
}

// A balance that rises after the payment page was opened counts as one payment for the banner of
// that page. The flag isShowWebViewPay arms the count and the first rise clears it, so the second
// rise, from 500 to 900, adds nothing.
TEST(ServiceRepliesAccount, WebViewPaymentRaisesTheBannerCounterOnce) {
    DispatchEnv env;
    MySocketIO* tracking = MySocketIO::getInstance();
    tracking->isConnected = true;  // no client: events wait in the pending list
    config()->urlLogGame = "http://127.0.0.1:1/";
    config()->isShowWebViewPay = true;
    config()->urlWebViewPay = "b7";
    // The last number of an entry is its payment count: b7 starts at 2 and must reach 3, while b8,
    // which is not the opened page, stays at 0.
    config()->listViewBanner = {{"b7", 0, 0, 2}, {"b8", 0, 0, 0}};
    user()->ag = 100;
    E::dispatch(R"({"evt":"uag","ag":500})");
    EXPECT_EQ(config()->listViewBanner[0].payments, 3);
    EXPECT_EQ(config()->listViewBanner[1].payments, 0);
    // The cleared flag is what keeps the next reply from counting again.
    EXPECT_FALSE(config()->isShowWebViewPay);
    E::dispatch(R"({"evt":"uag","ag":900})");
    EXPECT_EQ(config()->listViewBanner[0].payments, 3);
    // Searches the waiting events for the one with the new number 3; exactly one may be there
    // after both replies.
    size_t banners = 0;
    for (const auto& event : tracking->listPendingEmit)
        if (event.second.find(R"("event":"clickpayment","id":"b7","number":3)") != std::string::npos) ++banners;
    EXPECT_EQ(banners, 1u);
}

// ltv carries the bet levels of the current game, pctable the tables on offer. Both hold their
// list as JSON text inside the data member, so it is parsed a second time and can be broken even
// though the reply itself is valid.
TEST(ServiceRepliesAccount, BetLevelsAndTableStakes) {
    runReplyCases({
        {"ltv stores the levels and refreshes the bet list", [](E& e) {
             e.openHome();
             // The game id becomes part of the storage key, ltv_1001, so the levels of different
             // games are kept side by side.
             session()->curGameId = 1001;
             session()->curGameIp = "10.0.0.5";
             session()->isServerLogout = true;
             user()->vip = 2;
         },
         R"({"evt":"ltv","data":"[{\"mark\":100,\"ag\":1000}]"})", [](E&) {
             EXPECT_EQ(store()->getStringForKey("curServerIp"), "10.0.0.5");
             EXPECT_EQ(store()->getIntegerForKey("curGameId"), 1001);
             // The text is stored as it came, with the escapes of the outer JSON removed.
             EXPECT_EQ(store()->getStringForKey("ltv_1001"), R"([{"mark":100,"ag":1000}])");
             // Once by the bet-level parse itself, then after it, then for VIP.
             EXPECT_EQ(GameUIManager::getInstance()->gameListView->getUpdateListBetCount(), 3);
             // Set to true in setup, so false here shows that the reply cleared the mark of a
             // server logout.
             EXPECT_FALSE(session()->isServerLogout);
             // No game was picked and the VIP level is 2, so no table is searched. The next row
             // has a picked game and the starting VIP level, and there the search goes out.
             EXPECT_EQ(sentCount("searchT"), 0u);
         }},
        {"ltv plays now for a picked game below VIP 1", [](E& e) {
             e.openHome()->isGameSelected = true;
             session()->isPlayFromBanner = true;
             session()->curGameId = 8803;
         },
         R"({"evt":"ltv"})", [](E&) {
             EXPECT_EQ(sentCount(R"("gameid":8803,"evt":"searchT")"), 1u);
             // The banner mark is used up by this one search, so it cannot start another.
             EXPECT_FALSE(session()->isPlayFromBanner);
             // A reply without data leaves empty text under the key, and the search is still sent.
             EXPECT_EQ(store()->getStringForKey("ltv_8803"), "");
         }},
        {"pctable counts the players of each stake", [](E&) {
             // The third number of a level is its player count, 7 for stake 100 and 3 for stake
             // 500. The one table already listed has stake 1, so it is easy to see when it is
             // replaced.
             config()->listCreateTableLtv = {{100, 1, 7}, {500, 2, 3}};
             config()->listCreateTable = {{1, 1, 1}};
         },
         R"({"evt":"pctable","data":"[{\"M\":500,\"D\":4},{\"M\":900,\"D\":5}]"})", [](E&) {
             // Stake 500 is found among the levels and takes their 3 players; stake 900 is not
             // there and gets 0. The old entry for stake 1 is gone, so the reply replaces the list
             // instead of adding to it.
             const auto& list = config()->listCreateTable;
             ASSERT_EQ(list.size(), 2u);
             EXPECT_EQ(list[0].stake, 500);
             EXPECT_EQ(list[0].value, 4);
             EXPECT_EQ(list[0].players, 3);
             EXPECT_EQ(list[1].players, 0);
         }},
        {"pctable with bad data keeps the list", [](E&) { config()->listCreateTable = {{1, 1, 1}}; },
         R"({"evt":"pctable","data":"[{\"M\":"})", [](E&) { EXPECT_EQ(config()->listCreateTable.size(), 1u); }},
    });
}

// Follows the free-money replies from offer to claim. Their gains are not added to the balance
// here: the client answers with a promotion request or asks for fresh values, so the rows mostly
// check which requests go out and in which order.
TEST(ServiceRepliesAccount, FreeMoney) {
    runReplyCases({
        {"promotion_info stores every value", [](E& e) {
             GameListView* h = e.openHome();
             // All three flags start as true, so the expectation below can show that the reply
             // clears each of them.
             h->isWaitPromotionInfo = h->isOnlineReward = h->isOnlineGiftTaken = true;
             e.show(FreeChipView::create(EFFECT_NONE));
         },
         R"({"evt":"promotion_info","P":1,"A":2,"UV":3,"O":4,"V":5,"C":6,"T":7,"VC":8,"VM":9,"OC":10,"OM":11,"NV":12,"NO":13,"NIV":14,"InviteMark":15,"InviteNum":16})",
         [](E&) {
             const auto& p = config()->promotionInfo;
             // The reply's values run from 1 to 16: 1 + 2 + 3 + 4 + 5 + 6 = 21 here, and 8 to 15
             // add up to 92 below. T and InviteNum are checked by themselves.
             EXPECT_EQ(p.P + p.A + p.UV + p.O + p.V + p.C, 21);
             EXPECT_EQ(p.T, 7);
             EXPECT_EQ(p.VC + p.VM + p.OC + p.OM + p.NV + p.NO + p.NIV + p.InviteMark, 92);
             EXPECT_EQ(p.InviteNum, 16);
             EXPECT_TRUE(config()->isHaveFreeGold);
             GameListView* h = GameUIManager::getInstance()->gameListView;
             EXPECT_FALSE(h->isWaitPromotionInfo || h->isOnlineReward || h->isOnlineGiftTaken);
             // The wait is restarted: noted and counted down.
             EXPECT_EQ(config()->promotionTimeLeft, 7);
             // The timer lives on the home screen, which is why the row opens one.
             EXPECT_TRUE(h->isScheduled("countDownTime"));
             // The open free-chips popup is only scrolled, not rebuilt.
             EXPECT_TRUE(FreeChipView::getInstance()->listView->getItems().empty());
         }},
        {"promotion_info with nothing waiting", [](E&) { config()->isHaveFreeGold = true; },
         R"({"evt":"promotion_info"})", [](E&) { EXPECT_FALSE(config()->isHaveFreeGold); }},
        {"promotion_online starts the countdown", [](E& e) { e.openHome(); },
         R"({"evt":"promotion_online","G":300,"NO":60})", [](E&) {
             // The member names differ between reply and record: G is stored in O, while NO keeps
             // its name.
             EXPECT_EQ(config()->promotionInfo.O, 300);
             EXPECT_EQ(config()->promotionInfo.NO, 60);
             EXPECT_TRUE(GameUIManager::getInstance()->gameListView->isOnlineReward);
             EXPECT_TRUE(config()->isHaveFreeGold);
             // No wait: the gift amount shows and is asked for once.
             EXPECT_EQ(home()->lbClock->getString(), "300");
             EXPECT_EQ(sentCount("promotion_online"), 1u);
         }},
        {"promotion_video claims a gain", nullptr, R"({"evt":"promotion_video","G":700})", [](E&) {
             // The claim goes out before the request for fresh values, and ElementsAre checks that
             // order. With G at 0, as in the next row, only the second request remains.
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"promotion","T":5,"G":700})", R"({"evt":"promotion_info"})"));
         }},
        {"promotion_video without gain", nullptr, R"({"evt":"promotion_video","G":0})",
         [](E&) { EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"promotion_info"})")); }},
        {"promotion_video_start 1 starts a video", nullptr, R"({"evt":"promotion_video_start","V":1,"Msg":"x"})",
         [](E& e) {
             // With V at 1 the Msg is not shown; a command goes to the platform side instead. V at
             // 2 shows the text, and V at -1 does neither.
             EXPECT_THAT(E::dialogs(), IsEmpty());
             EXPECT_EQ(e.core().commandCodes(), (std::vector<int>{109}));
         }},
        {"promotion_video_start 2 shows the text", nullptr, R"({"evt":"promotion_video_start","V":2,"Msg":"Later"})",
         [](E&) { EXPECT_THAT(E::dialogs(), ElementsAre("Later")); }},
        {"promotion_video_start -1 shows nothing", nullptr, R"({"evt":"promotion_video_start","V":-1,"Msg":"x"})",
         [](E&) { EXPECT_THAT(E::dialogs(), IsEmpty()); }},
        {"promotion T 6 stores NO in C", [](E& e) {
             e.openHome();
             // Gives the money label a value to show, so its refresh can be told from a label left
             // as it was.
             user()->ag = 4321;
         }, R"({"evt":"promotion","T":6,"NO":42})",
         [](E&) {
             // T decides where NO is stored: 6 puts it in C, 0 in P, and 3 in NO itself with TO
             // going to T, as this row and the next two show.
             EXPECT_EQ(config()->promotionInfo.C, 42);
             // Set while the promotion_info request below is unanswered; the promotion_info row at
             // the top of this table shows the answer clearing it.
             EXPECT_TRUE(GameUIManager::getInstance()->gameListView->isWaitPromotionInfo);
             EXPECT_EQ(home()->lbMoney->getString(), "4,321");
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"promotion_info"})", R"({"evt":"uag"})"));
         }},
        {"promotion T 0 stores NO in P", nullptr, R"({"evt":"promotion","T":0,"NO":5})",
         [](E&) { EXPECT_EQ(config()->promotionInfo.P, 5); }},
        {"promotion T 3 stores the next online reward", [](E& e) { e.openHome(); },
         R"({"evt":"promotion","T":3,"NO":8,"TO":120})", [](E&) {
             // NO is the amount of the next reward and TO the wait before it, 120, which the timer
             // on the home screen then counts down.
             EXPECT_EQ(config()->promotionInfo.NO, 8);
             EXPECT_EQ(config()->promotionInfo.T, 120);
             EXPECT_TRUE(home()->isScheduled("countDownTime"));
         }},
        {"GiftCode with gold claims it", [](E& e) { seatAtTable(e, 700); },
         R"({"evt":"GiftCode","Msg":"Code ok","G":2500})", [](E&) {
             EXPECT_THAT(E::dialogs(), ElementsAre("Code ok"));
             // The gift is claimed with T 6 and its amount, then the balance is asked for. Nothing
             // is credited before the answer, so the seat keeps its 700.
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"promotion","T":6,"G":2500})", R"({"evt":"uag"})"));
             EXPECT_EQ(seatMoney(), 700);
             // "V.0" instead of an empty text shows that the seat was refreshed, although its
             // money did not change.
             EXPECT_EQ(seatStar(), "V.0");
         }},
        {"GiftCode refused", nullptr, R"({"evt":"GiftCode","Msg":"Used","G":0})", [](E&) {
             // G at 0 means there is nothing to claim, so the text is shown and no request
             // follows.
             EXPECT_THAT(E::dialogs(), ElementsAre("Used"));
             EXPECT_THAT(E::sent(), IsEmpty());
         }},
    });
}

// The same online reward arrives twice. The balance is asked for both times, but promotion_info
// only once, because the first reply already started the wait.
TEST(ServiceRepliesAccount, OnlineCountdownStartsOnce) {
    DispatchEnv env;
    env.openHome();
    E::dispatch(R"({"evt":"promotion","T":3,"NO":1,"TO":2})");
    E::dispatch(R"({"evt":"promotion","T":3,"NO":1,"TO":2})");
    EXPECT_TRUE(home()->isOnlineGiftTaken);
    EXPECT_TRUE(home()->isScheduled("countDownTime"));
    // No row runner clears the log here, so the list reaches back to the start of the environment
    // and includes opening the home screen, which sends nothing.
    EXPECT_EQ(E::sent(), (std::vector<std::string>{R"({"evt":"promotion_info"})", R"({"evt":"uag"})",
                                                   R"({"evt":"uag"})"}));
}

// An offer has two display numbers, x and y, each from 1 to 3, remembered between runs as the
// single number 3 * x + y. The key is built from the offer's id, start time and end time, so an
// offer with a new period gets new numbers.
TEST(ServiceRepliesAccount, Offers) {
    runReplyCases({
        {"payPkg keeps the offers and opens the popup once", [](E& e) {
             e.openHome();
             // The key stands for id 7, start 100 and end 200. The stored 6 is 3 * 1 + 3, so x is
             // 1 and y is 3; a plain division by 3 would give 2 and remainder 0, which is outside
             // the range of y.
             store()->setIntegerForKey("7_100_200", 6);
         },
         R"({"evt":"payPkg","list":[{"id":7,"payType":2,"pkgChip":5000000000,"pkgXValue":3,"subcriptionDay":30,"subcriptionChip":9,"endTime":200,"startTime":100},{"id":8,"payType":1}]})",
         [](E&) {
             const auto& offers = config()->listOfferData;
             ASSERT_EQ(offers.size(), 2u);
             // 5,000,000,000 chips need more than 32 bits.
             EXPECT_EQ(offers[0].pkgChip, 5000000000LL);
             EXPECT_EQ(offers[0].subcriptionDay, 30);
             EXPECT_EQ(offers[0].endTime, 200u);
             EXPECT_EQ(offers[0].x, 1);
             EXPECT_EQ(offers[0].y, 3);
             // The second offer has payType 1 and gets no display numbers, so x stays 0.
             EXPECT_EQ(offers[1].x, 0);
             // Only the upper bound is checked: the chosen index has to lie inside the list of two
             // offers.
             EXPECT_LT(config()->index_in_arr_offer, 2);
             EXPECT_EQ(config()->number_of_show_banner, 1);
             // Cleared once the popup has been opened, so a later payPkg does not open it again.
             // In the empty-list row below it stays true, because nothing was shown.
             EXPECT_FALSE(config()->isShowOffer);
             EXPECT_NE(OfferView::getInstance(), nullptr);
             EXPECT_TRUE(E::logged("size offer > 0"));
         }},
        {"payPkg stored 7 gives x 2, y 1", [](E&) { store()->setIntegerForKey("1_2_3", 7); },
         R"({"evt":"payPkg","list":[{"id":1,"payType":2,"startTime":2,"endTime":3}]})", [](E&) {
             // 7 is 3 * 2 + 1, the case where the remainder gives y directly.
             EXPECT_EQ(config()->listOfferData[0].x, 2);
             EXPECT_EQ(config()->listOfferData[0].y, 1);
         }},
        {"payPkg chooses and stores new display numbers", nullptr,
         R"({"evt":"payPkg","list":[{"id":4,"payType":2,"startTime":5,"endTime":6}]})", [](E&) {
             // Nothing is stored under 4_5_6 yet, so the numbers are newly chosen and only their
             // range can be checked. What is stored then lies between 3 * 1 + 1 = 4 and 3 * 3 + 3
             // = 12.
             const OfferData& o = config()->listOfferData[0];
             EXPECT_GE(o.x, 1);
             EXPECT_LE(o.x, 3);
             EXPECT_GE(o.y, 1);
             EXPECT_LE(o.y, 3);
             EXPECT_EQ(store()->getIntegerForKey("4_5_6"), 3 * o.x + o.y);
         }},
        {"payPkg with an empty list opens nothing", [](E& e) {
             e.openHome();
             // A value that an offer choice would overwrite; with an empty list no choice is made
             // and 5 remains.
             config()->index_in_arr_offer = 5;
         },
         R"({"evt":"payPkg","list":[]})", [](E&) {
             EXPECT_EQ(config()->index_in_arr_offer, 5);
             EXPECT_EQ(OfferView::getInstance(), nullptr);
             EXPECT_TRUE(config()->isShowOffer);
         }},
        {"payPkg with a negative end time is dropped", [](E&) { config()->listOfferData.resize(1); },
         R"({"evt":"payPkg","list":[{"id":1,"endTime":-5}]})",
         [](E&) { EXPECT_EQ(config()->listOfferData.size(), 1u); }},
        {"pigBank keeps the present values", nullptr, R"({"evt":"pigBank","pig":{"current":30,"max":null}})",
         [](E&) {
             // current is stored, while a max of null counts as absent and leaves the total at its
             // starting -1.
             EXPECT_EQ(config()->chipPigBanh, 30);
             EXPECT_EQ(config()->chipTotalPig, -1);
         }},
    });
}

// Purchases wait in the store until the server confirms them, in numbered entries under the
// account id next to a count. A confirmation finds its entry by signature or receipt and removes
// it, and the remaining entries must keep the numbers 0 to count - 1.
TEST(ServiceRepliesAccount, PurchasesLeaveTheUnconfirmedStore) {
    runReplyCases({
        {"iapResult adds the gain and forgets the purchase", [](E&) {
             // The account id is the first part of the store keys, so it has to match the "123_"
             // used below.
             user()->pid = 123;
             user()->ag = 10;
             config()->productIdIAP = "chips_1";
             store()->setIntegerForKey("123_iap_count", 3);
             // Fills entries 0 to 2 with d0/s0, d1/s1 and d2/s2, so that each can be recognised
             // after it moves.
             for (int n = 0; n < 3; ++n) {
                 store()->setStringForKey("123_signdata_" + std::to_string(n), "d" + std::to_string(n));
                 store()->setStringForKey("123_signature_" + std::to_string(n), "s" + std::to_string(n));
             }
         },
         R"({"evt":"iapResult","goldPlus":5000000000,"msg":"Thanks","signature":"s0","vip":2})", [](E&) {
             // goldPlus is a gain: 10 + 5,000,000,000.
             EXPECT_EQ(user()->ag, 5000000010LL);
             EXPECT_EQ(user()->vip, 2);
             EXPECT_THAT(E::dialogs(), ElementsAre("Thanks"));
             EXPECT_TRUE(E::logged("ANDROID_IAP_Success"));
             // Entry 0 is confirmed. The last entry, d2/s2, moves into its place, the count drops
             // from 3 to 2 and the old keys of entry 2 are erased, while entry 1 stays where it
             // was. Data and signature must move together, or a purchase would end up with a
             // signature that is not its own.
             EXPECT_EQ(store()->getIntegerForKey("123_iap_count"), 2);
             EXPECT_EQ(store()->getStringForKey("123_signature_0"), "s2");
             EXPECT_EQ(store()->getStringForKey("123_signdata_0"), "d2");
             EXPECT_EQ(store()->getStringForKey("123_signature_1"), "s1");
             EXPECT_FALSE(store()->hasKey("123_signature_2"));
         }},
        {"iapResult with an unknown signature keeps the store", [](E&) {
             user()->pid = 5;
             store()->setIntegerForKey("5_iap_count", 1);
             store()->setStringForKey("5_signature_0", "mine");
         },
         R"({"evt":"iapResult","goldPlus":0,"signature":"other"})", [](E&) {
             // "other" matches no stored signature, so the waiting purchase and the count stay.
             EXPECT_EQ(store()->getIntegerForKey("5_iap_count"), 1);
             EXPECT_FALSE(E::logged("ANDROID_IAP_Success"));
         }},
        {"iap_ios sets the balance and forgets the receipt", [](E& e) {
             seatAtTable(e, 700);
             user()->pid = 9;
             // On this path an entry is a single receipt, without separate data and signature.
             store()->setIntegerForKey("9_iap_count", 1);
             store()->setStringForKey("9_receipt_0", "r0");
         },
         R"({"evt":"iap_ios","gold":4000,"vip":1,"receipt":"r0","msg":null})", [](E&) {
             EXPECT_EQ(user()->ag, 4000);
             EXPECT_EQ(user()->vip, 1);
             // A msg of null is treated like a missing one, so no empty dialog appears.
             EXPECT_THAT(E::dialogs(), IsEmpty());
             // The removed entry was the last one as well, so nothing has to move: the count goes
             // from 1 to 0 and the key is erased.
             EXPECT_EQ(store()->getIntegerForKey("9_iap_count"), 0);
             EXPECT_FALSE(store()->hasKey("9_receipt_0"));
             EXPECT_EQ(seatStar(), "V.1");
         }},
    });
}

// Changes to password, picture and name. The meaning of error differs between the replies:
// changepass reports success with 1, changea with 0.
TEST(ServiceRepliesAccount, AccountChanges) {
    runReplyCases({
        {"changepass success keeps the pending password", [](E& e) {
             e.show(ProfileView::create(EFFECT_NONE));
             // The reply does not carry the password. The new one waits in passwordNew from the
             // request on, and the reply decides whether it takes effect.
             session()->passwordNew = "n3w-pass";
             user()->username = "neo";
         },
         R"({"evt":"changepass","error":1})", [](E&) {
             // The pending password becomes the current one, is saved and is then cleared, so a
             // later reply cannot apply it again.
             EXPECT_EQ(session()->password, "n3w-pass");
             EXPECT_EQ(session()->passwordNew, "");
             EXPECT_EQ(CredentialStore::getCredential("userPass"), "n3w-pass");
             // This is not a play-now account, so the guest password stays empty; the next row
             // shows the reverse.
             EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "");
             EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("change_pass_succes")));
             EXPECT_EQ(E::calls("ProfileView::removeNodeChange()"), 1u);
             // The password must not appear in the log in clear text.
             EXPECT_FALSE(E::logged("n3w-pass"));
         }},
        {"changepass success of a play-now account", [](E&) {
             session()->isPlayNow = true;
             session()->passwordNew = "p2";
         },
         R"({"evt":"changepass","error":1})", [](E&) {
             EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "p2");
             EXPECT_EQ(CredentialStore::getCredential("userPass"), "");
         }},
        {"changepass of the stored guest name also updates the guest password", [](E&) {
             // The user name equals the stored guest name while isPlayNow is not set, which is the
             // one case here where both saved passwords change.
             CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", "guest1");
             user()->username = "guest1";
             session()->passwordNew = "p3";
         },
         R"({"evt":"changepass","error":1})", [](E&) {
             EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "p3");
             EXPECT_EQ(CredentialStore::getCredential("userPass"), "p3");
         }},
        {"changepass refused", [](E&) {
             session()->password = "old";
             session()->passwordNew = "new";
         },
         R"({"evt":"changepass","error":0})", [](E&) {
             // On a refusal the old password stays, the pending one is dropped, and nothing is
             // written to the credential store.
             EXPECT_EQ(session()->password, "old");
             EXPECT_EQ(session()->passwordNew, "");
             EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("error_change_pass")));
             EXPECT_EQ(CredentialStore::getCredential("userPass"), "");
         }},
        {"changea first success shows no dialog", [](E& e) {
             GameListView* h = e.openHome();
             // Only the reply's fill counts, not the one of the screen's creation.
             ui()->listAvatar.clear();
             // Opening the screen can queue downloads too, and they would upset the exact counts
             // below.
             ui()->listRequestDownload.clear();
             h->avatar = addAvatar(h);
             // The number replaces %avaNO% in the address pattern, so avatar 12 is fetched as
             // 12.png.
             user()->avatarId = 12;
             config()->avatar_build = "https://cdn.test/av/%avaNO%.png";
         },
         R"({"evt":"changea","error":0})", [](E&) {
             EXPECT_THAT(E::dialogs(), IsEmpty());
             // The first success only clears this flag and stays silent. The next row starts with
             // the flag already false and therefore gets the dialog.
             EXPECT_FALSE(config()->isChangeAvaFb);
             // Built-in avatar 12: not cached, so it is fetched by its URL.
             ASSERT_EQ(ui()->listAvatar.size(), 1u);
             // The avatar list and the request list are filled together: the widget waiting for
             // the picture is in one, its download in the other.
             EXPECT_EQ(ui()->listAvatar[0].get(), home()->avatar.get());
             ASSERT_EQ(ui()->listRequestDownload.size(), 1u);
             EXPECT_EQ(ui()->listRequestDownload[0]->getUrl(), "https://cdn.test/av/12.png");
         }},
        {"changea later success of a Facebook login", [](E& e) {
             e.show(ProfileView::create(EFFECT_NONE));
             ProfileView::getInstance()->avatar = addAvatar(ProfileView::getInstance());
             // Only the reply's fill counts, not the ones of the popup's creation.
             ui()->listAvatar.clear();
             ui()->listRequestDownload.clear();
             config()->isChangeAvaFb = false;
             session()->isLoginFacebook = true;
             // With a Facebook login and id 999 the picture comes from avatarUrl as it is, without
             // the address pattern.
             user()->avatarId = 999;
             user()->avatarUrl = "http://pic";
         },
         R"({"evt":"changea","error":0})", [](E&) {
             EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("success_change_ava")));
             ASSERT_EQ(ui()->listAvatar.size(), 1u);
             EXPECT_EQ(ui()->listAvatar[0].get(), ProfileView::getInstance()->avatar.get());
             ASSERT_EQ(ui()->listRequestDownload.size(), 1u);
             EXPECT_EQ(ui()->listRequestDownload[0]->getUrl(), "http://pic");
         }},
        {"changea error 1", nullptr, R"({"evt":"changea","error":1})",
         [](E&) { EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("not_support_facebook_ava"))); }},
        {"changea error 2", nullptr, R"({"evt":"changea","error":2})",
         [](E&) { EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("avatar_used"))); }},
        {"RUF renames on the home screen and the profile", [](E& e) {
             // Both screens are open because the new name has to reach the label on each of them.
             e.openHome();
             e.show(ProfileView::create(EFFECT_NONE));
         },
         R"({"evt":"RUF","U":"Neo"})", [](E&) {
             EXPECT_EQ(user()->username, "Neo");
             EXPECT_EQ(user()->usernameLQ, "Neo");
             EXPECT_EQ(GameUIManager::getInstance()->gameListView->lbName->getString(), "Neo");
             ProfileView* p = ProfileView::getInstance();
             EXPECT_EQ(p->lbName->getString(), "Neo");
             // After the rename the button is hidden and the input node is gone, so the profile
             // offers no second change.
             EXPECT_FALSE(p->btnChangeName->isVisible());
             EXPECT_EQ(p->nodeChange, nullptr);
             EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("change_name_success")));
         }},
        {"RUF cuts a long name to the profile's label as it is drawn", [](E& e) {
             e.show(ProfileView::create(EFFECT_NONE));
         },
         R"({"evt":"RUF","U":"ABCDEFGHIJKLMNOP"})", [](E&) {
             // 30-point letters are 18 wide: 10 of them and ".." fit 200 units.
             EXPECT_EQ(ProfileView::getInstance()->lbName->getString(), "ABCDEFGHIJ..");
         }},
        {"RUF measures the label at its own scale", [](E& e) {
             ProfileView* p = ProfileView::create(EFFECT_NONE);
             // Set before the reply, because the name is cut while the reply is handled. At half
             // scale the 16 letters take 16 * 18 * 0.5 = 144 units, which fits into 200, so the
             // name stays whole.
             p->lbName->setScaleX(0.5f);
             e.show(p);
         },
         R"({"evt":"RUF","U":"ABCDEFGHIJKLMNOP"})",
         [](E&) { EXPECT_EQ(ProfileView::getInstance()->lbName->getString(), "ABCDEFGHIJKLMNOP"); }},
        {"RUF without U changes nothing", [](E&) { user()->username = "old"; }, R"({"evt":"RUF","U":null})",
         [](E&) { EXPECT_EQ(user()->username, "old"); }},
    });
}

// The jackpot replies write to the open table, so the values are read from the GameView itself.
// The row without a table has no expectation: it passes when handling the reply does not crash.
TEST(ServiceRepliesAccount, JackpotsAtTheTable) {
    runReplyCases({
        {"jackpot sets the pot", [](E& e) { e.openTable(); }, R"({"evt":"jackpot","G":8000000000})",
         [](E&) { EXPECT_EQ(dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get())->potValue, 8000000000LL); }},
        {"jackpot without a table does nothing", nullptr, R"({"evt":"jackpot","G":1})", nullptr},
        {"updatejackpot sets the jackpot", [](E& e) { e.openTable(); }, R"({"evt":"updatejackpot","M":77})",
         [](E&) { EXPECT_EQ(dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get())->jackpotValue, 77); }},
        {"jackpotwin in Binh shows the banner", [](E& e) {
             e.openTable();
             // The game id chooses how a win is shown: 8044 gets the banner, and 8810 in the next
             // row the effect at the seat.
             session()->curGameId = 8044;
         },
         R"({"evt":"jackpotwin","G":5,"N":"ann","M":900})", [](E&) {
             EXPECT_EQ(E::calls("GameView::showJackpotWin(ann,900)"), 1u);
             // The pot left after the win, G, is stored on the table as well; M, the amount won,
             // only goes to the display.
             EXPECT_EQ(dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get())->jackpotValue, 5);
         }},
        {"jackpotwin elsewhere plays the seat effect", [](E& e) {
             e.openTable();
             session()->curGameId = 8810;
         },
         R"({"evt":"jackpotwin","G":5,"N":"bob","M":10})",
         [](E&) { EXPECT_EQ(E::calls("GameView::hieuUngWinJackpot(bob,10)"), 1u); }},
    });
}

// Sends more wins than the history holds, then a broken list, to show that the oldest entries fall
// out and that bad data leaves the kept ones alone.
TEST(ServiceRepliesAccount, JackpotHistoryKeepsTheLastTwenty) {
    DispatchEnv env;
    std::string wins;
    // Builds the entries for users 0 to 24, each winning ten times its number. The quotes are
    // escaped because data is a JSON text inside the JSON reply.
    for (int i = 0; i < 25; ++i)
        wins += std::string(i ? "," : "") + "{\\\"userid\\\":" + std::to_string(i) + ",\\\"markWin\\\":" +
                std::to_string(i * 10) + "}";
    E::dispatch(R"({"evt":"jackpothistory","data":"{\"lswin\":[)" + wins + R"(]}"})");
    const auto& list = config()->listHistoryJackpot;
    // 25 - 20 = 5 entries are dropped from the front, so users 5 to 24 remain and the last win is
    // 24 * 10 = 240.
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front().userId, 5);
    EXPECT_EQ(list.back().userId, 24);
    EXPECT_EQ(list.back().markWin, 240);
    EXPECT_TRUE(E::logged("data Size JP = 20"));
    E::dispatch(R"({"evt":"jackpothistory","data":"{\"lswin\":[{\"userid\":\"x\"}]}"})");
    // list refers to the live history, not to a copy, so this reads its state after the second
    // reply.
    EXPECT_EQ(list.size(), 20u);
}

// Replies of the cash-out screens. A successful step is followed by a request for fresh data, a
// refused one is not, so the number of requests shows which way a reply was taken.
TEST(ServiceRepliesAccount, CashOut) {
    runReplyCases({
        {"cashOut sets the balance", nullptr, R"({"evt":"cashOut","data":"Paid","Ag":60})", [](E&) {
             EXPECT_EQ(user()->ag, 60);
             EXPECT_THAT(E::dialogs(), ElementsAre("Paid"));
         }},
        {"useCard success asks the history", [](E&) { user()->pid = 3; },
         R"({"evt":"useCard","success":true,"msg":"ok"})", [](E&) {
             EXPECT_THAT(E::dialogs(), ElementsAre("ok"));
             // Only the count is checked: one request follows, and its text is left open.
             EXPECT_EQ(E::sent().size(), 1u);
         }},
        {"useCard with success 1 is a refusal", nullptr, R"({"evt":"useCard","success":1,"msg":""})", [](E&) {
             // success has to be the boolean true; the number 1 does not count and sends no
             // request. The empty msg opens no dialog.
             EXPECT_THAT(E::dialogs(), IsEmpty());
             EXPECT_THAT(E::sent(), IsEmpty());
         }},
        {"getgift success keeps the account id", [](E& e) { e.show(DTView::create(EFFECT_NONE)); },
         R"({"evt":"getgift","status":true,"data":"Sent"})", [](E&) {
             // The gift reply has no new balance, so the balance is asked for with uag.
             EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"uag"})"));
             EXPECT_EQ(E::calls("DTView::saveLastWaveID()"), 1u);
             EXPECT_THAT(E::dialogs(), ElementsAre("Sent"));
         }},
        {"cashOutHistory replaces the rows", [](E& e) {
             e.show(DTView::create(EFFECT_NONE));
             // An old row that has to disappear: with two rows in the reply, a list that was added
             // to would hold three.
             config()->listHistoryDT.push_back(new HistoryDT());
         },
         R"({"evt":"cashOutHistory","history":[{"id":1,"cashValue":2.5,"tecol":3,"chip":4000000000,"time":5,"status":6},{"id":2}]})",
         [](E&) {
             const auto& list = config()->listHistoryDT;
             ASSERT_EQ(list.size(), 2u);
             // The value keeps its fraction, 2.5, while the chips go past 32 bits with
             // 4,000,000,000. The second row has only an id and is still accepted.
             EXPECT_FLOAT_EQ(list[0]->cashValue, 2.5f);
             EXPECT_EQ(list[0]->chip, 4000000000LL);
             EXPECT_EQ(list[0]->status, 6);
             // The open screen is told once, after the rows are in place, so it does not redraw
             // for each row.
             EXPECT_EQ(E::calls("DTView::onHistory(0)"), 1u);
         }},
        {"rejectCashout asks the history again", nullptr, R"({"evt":"rejectCashout","msg":"Cancelled","status":true})",
         [](E&) {
             EXPECT_THAT(E::dialogs(), ElementsAre("Cancelled"));
             EXPECT_EQ(E::sent().size(), 1u);
         }},
    });
}

// Runs replies that must have no effect: an unknown evt, none at all, an evt or idevt of the wrong
// type, and known evts that need nothing. Their extra members, such as ag, would change the
// balance if one of them were taken for a money reply.
TEST(ServiceRepliesAccount, FootballFirstAndUnknownOrIgnoredEvtsChangeNothing) {
    std::vector<std::string> replies = {R"({"evt":"xyz","ag":5})", R"({"ag":5})", R"({"evt":7,"ag":5})",
                                        R"({"idevt":"300","chip":5})"};
    // Evts the server sends that need nothing.
    for (const char* ignored : {"0", "2", "getLR", "15", "ca", "selectR", "3", "fb", "pf", "SAOFF", "am", "100", "cv",
                                "checkPass", "topgamer"})
        replies.push_back(std::string(R"({"evt":")") + ignored + R"(","ag":5,"AG":5,"data":"x","list":[]})");
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        // A new environment for each reply also sets seenCount back to 0, so the check below
        // counts this reply alone.
        DispatchEnv env;
        env.openHome();
        E::dispatch(reply);
        // The reply passes through two dispatchers, but the football parser must see it only once.
        EXPECT_EQ(Football_JSONParser::seenCount, 1);
        EXPECT_EQ(user()->ag, 0);
        EXPECT_EQ(user()->chipbank, 0);
        EXPECT_THAT(E::dialogs(), IsEmpty());
        EXPECT_THAT(E::sent(), IsEmpty());
        EXPECT_EQ(UiCallLog::calls().size(), 0u);
    }
    // An environment of its own, so the log line can only come from this reply.
    DispatchEnv env;
    E::dispatch(R"({"evt":"xyz"})");
    // An unknown evt is still written to the log by name, although nothing acts on it.
    EXPECT_TRUE(E::logged("========EVT:   xyz"));
}

}  // namespace
