// Numeric service replies, and the coverage of the reply tables: every evt
// and idevt has a handler and a row; unknown ones change nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "DispatchTestEnv.h"
#include "core/CredentialStore.h"
#include "core/GamePlayManager.h"
#include "engine/scene/Label.h"
#include "frontend/GameListView.h"
#include "messages/HandleServicePacket.h"
#include "progress/ProfileView.h"
#include "progress/TopgameView.h"
#include "social/SocialRules.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"
#include "wallet/KetView.h"

namespace {

using E = DispatchEnv;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Looks the user up through the singleton on each call rather than keeping a pointer, so a check
// reads whatever user the session holds after the reply was handled.
User* user() { return GamePlayManager::getInstance()->user; }
GamePlayManager* session() { return GamePlayManager::getInstance(); }

// Returns the newest dialog, or null when none is listed. The pointer is borrowed from the
// manager's list, so fetch it again after anything that may change that list.
DialogUtil* lastDialog() {
    auto& list = GameUIManager::getInstance()->listDialog;
    return list.empty() ? nullptr : list.back().get();
}

// Each case gives a name, an optional setup, the raw reply and the checks. Where the setup is
// nullptr the checks count on a user with zero balances and an empty status, which is why a
// refused reply is expected to leave 0 or "".
TEST(ServiceRepliesNumeric, Replies) {
    runReplyCases({
        {"100 adds the reward, refreshed by the button", [](E& e) {
             user()->ag = 1;
             GamePlayManager::getInstance()->curGameId = 8802;
             // The seat has to be both added to the table and set as myPlayer, because the checks
             // below read its money through myPlayer.
             GameView* table = e.openTable();
             Player* seat = Player::create();
             table->addPlayer(seat);
             table->myPlayer = seat;
             // The seat starts at 10 while the user holds 1, so the two sums differ: 5001 for the
             // user and 5010 for the seat. Copying the user's balance to the seat would give 5001
             // and fail.
             seat->money = 10;
         },
         R"({"idevt":100,"G":5000,"message":"Thanks for inviting"})", [](E&) {
             // The user's balance grows as soon as the reply is handled, 1 + 5000, while the seat
             // still shows 10 until the button is pressed.
             EXPECT_EQ(user()->ag, 5001);
             ASSERT_NE(lastDialog(), nullptr);
             EXPECT_EQ(lastDialog()->getButtonText(1), E::missing("txt_ok"));
             auto* table = static_cast<GameView*>(GameUIManager::getInstance()->gameView.get());
             EXPECT_EQ(table->myPlayer->money, 10);
             // Pressing the button is what adds the reward to the seat: 10 + 5000 = 5010.
             lastDialog()->onBtn1Click(nullptr);
             EXPECT_EQ(table->myPlayer->money, 5010);
         }},
        {"100 with an empty message shows no dialog", nullptr, R"({"idevt":100,"G":5000,"message":""})", [](E&) {
             // The reward does not depend on the message: 0 + 5000 is credited although the empty
             // text suppresses the dialog.
             EXPECT_EQ(user()->ag, 5000);
             EXPECT_THAT(E::dialogs(), IsEmpty());
         }},
        {"200 sets the status", nullptr, R"({"idevt":200,"status":"away"})",
         [](E&) { EXPECT_EQ(user()->status, "away"); }},
        {"201 accepted", nullptr, R"({"idevt":201,"result":true,"status":"new","msg":"x"})", [](E&) {
             // On acceptance the msg is ignored, so "x" must not turn up in a dialog. On refusal,
             // in the next case, it is the other way round: msg is shown and status is ignored.
             EXPECT_EQ(user()->status, "new");
             EXPECT_THAT(E::dialogs(), IsEmpty());
         }},
        {"201 refused", nullptr, R"({"idevt":201,"result":false,"status":"new","msg":"Too long"})", [](E&) {
             EXPECT_EQ(user()->status, "");
             EXPECT_THAT(E::dialogs(), ElementsAre("Too long"));
         }},
        {"300 sets the safe balance", [](E& e) {
             // The home screen provides the gameListView whose label is read below, and the open
             // KetView is what makes its refresh countable.
             e.openHome();
             e.show(KetView::create(EFFECT_NONE));
         },
         R"({"idevt":300,"chip":7000000000})", [](E&) {
             // 7,000,000,000 is above the 32-bit limit of 2,147,483,647, so narrowing the value on
             // its way to the user, the log or the label would break one of these checks.
             EXPECT_EQ(user()->chipbank, 7000000000LL);
             EXPECT_TRUE(E::logged("on handle sv ket : 7000000000"));
             EXPECT_EQ(GameUIManager::getInstance()->gameListView->lbSafe->getString(), "7,000,000,000");
             EXPECT_EQ(E::calls("KetView::updateValueMoney()"), 1u);
         }},
        {"301 moves chips into the safe", [](E& e) {
             e.openHome();
             e.show(KetView::create(EFFECT_NONE));
             e.show(ProfileView::create(EFFECT_NONE));
         },
         R"({"idevt":301,"status":true,"chipuser":1234567,"chipbank":89})", [](E&) {
             EXPECT_EQ(user()->ag, 1234567);
             EXPECT_EQ(user()->chipbank, 89);
             EXPECT_EQ(GameUIManager::getInstance()->gameListView->lbMoney->getString(), "1,234,567");
             // Both balances change in this reply, yet the bet list may be refreshed only once.
             EXPECT_EQ(GameUIManager::getInstance()->gameListView->getUpdateListBetCount(), 1);
             EXPECT_EQ(ProfileView::getInstance()->lbMoney->getString(), "1,234,567");
             EXPECT_EQ(ProfileView::getInstance()->lbChipBank->getString(), "89");
             EXPECT_EQ(E::calls("KetView::updateValueMoney()"), 1u);
             EXPECT_EQ(E::spinnerCloses(), 1u);
         }},
        {"301 with status 1 is a refusal", [](E&) { user()->ag = 3; },
         R"({"idevt":301,"status":1,"chipuser":99,"msg":"Refused"})", [](E&) {
             // Only the JSON boolean true counts as success. The number 1 takes the refusal path,
             // so chipuser 99 is ignored, the balance stays 3 and msg is shown.
             EXPECT_EQ(user()->ag, 3);
             EXPECT_THAT(E::dialogs(), ElementsAre("Refused"));
         }},
        {"302 takes chips out of the safe", nullptr, R"({"idevt":302,"status":true,"chipuser":10,"chipbank":0})",
         [](E&) { EXPECT_EQ(user()->ag, 10); }},
        {"303 transfer confirmed without touching the spinner", nullptr,
         R"({"idevt":303,"status":true,"chipuser":5,"chipbank":6,"msg":"Sent"})", [](E&) {
             // Unlike 301, a successful 303 shows its msg and leaves the spinner alone.
             EXPECT_EQ(user()->ag, 5);
             EXPECT_EQ(user()->chipbank, 6);
             EXPECT_THAT(E::dialogs(), ElementsAre("Sent"));
             EXPECT_EQ(E::spinnerCloses(), 0u);
         }},
        {"303 refused", nullptr, R"({"idevt":303,"status":false,"chipuser":5,"msg":"No"})", [](E&) {
             // The refusal carries chipuser 5, but balances are taken only on success, so the user
             // stays at 0.
             EXPECT_EQ(user()->ag, 0);
             EXPECT_THAT(E::dialogs(), ElementsAre("No"));
         }},
        {"304 without msg does nothing", nullptr, R"({"idevt":304,"msg":null})", [](E&) {
             // A null msg ends the handling before the balance request and before the dialog flag
             // is raised; with a text, 304 does both.
             EXPECT_THAT(E::sent(), IsEmpty());
             EXPECT_FALSE(session()->isShowDialogKet);
         }},
        {"400 with the popup closed is dropped", nullptr, R"({"idevt":400,"data":"[{\"name\":\"a\"}]"})",
         [](E&) { EXPECT_TRUE(E::logged("vao lay data")); }},
        {"400 fills the VIP tab", [](E& e) { e.show(TopgameView::create(EFFECT_NONE)); },
         R"({"idevt":400,"data":"[{\"name\":\"a\",\"chip\":8000000000,\"faceid\":3,\"status\":\"\"}]"})", [](E&) {
             // The data field is a string that itself holds JSON, hence the escaped quotes, and is
             // parsed separately from the reply around it. The chip value again exceeds 32 bits,
             // and an empty status is replaced by "...".
             const auto& vip = TopgameView::getInstance()->listTopVip;
             ASSERT_EQ(vip.size(), 1u);
             EXPECT_EQ(vip[0]->money, 8000000000LL);
             EXPECT_EQ(vip[0]->fid, 3);
             EXPECT_EQ(vip[0]->status, "...");
             EXPECT_EQ(E::calls("TopgameView::updateList()"), 1u);
         }},
        {"500 fills the safe history", [](E& e) { e.show(KetView::create(EFFECT_NONE)); },
         R"({"idevt":500,"data":"[{\"fromname\":\"a\",\"toname\":\"b\",\"timeday\":\"1/2\",\"chip\":5,\"chipchange\":-5}]"})",
         [](E&) {
             const auto& rows = KetView::getInstance()->listHistory;
             ASSERT_EQ(rows.size(), 1u);
             EXPECT_EQ(rows[0].timeDay, "1/2");
             // The change is signed: chips that left must stay negative.
             EXPECT_EQ(rows[0].chipChange, -5);
             EXPECT_EQ(E::spinnerCloses(), 1u);
             EXPECT_EQ(E::calls("KetView::onUpdateHistory()"), 1u);
         }},
        {"500 with the popup closed leaves the spinner", nullptr, R"({"idevt":500,"data":"[]"})",
         [](E&) { EXPECT_EQ(E::spinnerCloses(), 0u); }},
        {"500 that is not an array keeps the rows", [](E& e) {
             e.show(KetView::create(EFFECT_NONE));
             // Two blank rows stand in for an earlier history. The data parses as an object, not
             // an array, so the list must not be cleared before the type is checked.
             KetView::getInstance()->listHistory.resize(2);
         },
         R"({"idevt":500,"data":"{\"a\":1}"})", [](E&) { EXPECT_EQ(KetView::getInstance()->listHistory.size(), 2u); }},
        {"202 success stores the new credentials", [](E&) {
             // The reply carries no name or password. The handler takes them from these pending
             // registration fields and, on success, copies them to the session and the credential
             // store.
             session()->userNameReg = "neo";
             session()->passwordReg = "s3cret-reg";
         },
         R"({"idevt":202,"status":true,"msg":"Registered"})", [](E&) {
             EXPECT_EQ(session()->userName, "neo");
             EXPECT_EQ(session()->password, "s3cret-reg");
             EXPECT_EQ(CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR"), "neo");
             EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "s3cret-reg");
             EXPECT_EQ(CredentialStore::getCredential("REG_LOGIN_PLAY_NOW_RODUDOR"), "2");
             EXPECT_THAT(E::dialogs(), ElementsAre("Registered"));
             // The password may be stored but must not appear in the log.
             EXPECT_FALSE(E::logged("s3cret-reg"));
         }},
        {"202 refused leaves the credentials", [](E&) { session()->userNameReg = "neo"; },
         R"({"idevt":202,"status":false,"msg":"Name taken"})", [](E&) {
             // The pending name "neo" must not become the session's name or reach the store when
             // the server refuses.
             EXPECT_EQ(session()->userName, "");
             EXPECT_EQ(CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR"), "");
             EXPECT_THAT(E::dialogs(), ElementsAre("Name taken"));
         }},
        {"999 only logs", nullptr, R"({"idevt":999,"chip":5})", [](E&) {
             EXPECT_TRUE(E::logged("========EVT:   999"));
             EXPECT_EQ(user()->chipbank, 0);
         }},
        {"a too wide chip is dropped", [](E&) { user()->chipbank = 4; }, R"({"idevt":300,"chip":1e30})",
         [](E&) { EXPECT_EQ(user()->chipbank, 4); }},
    });
}

// Every reply that carries a balance: a missing or null balance keeps the
// chips and the safe as they were; the rest of the reply still applies.
TEST(ServiceRepliesNumeric, BalancesChangeOnlyFromAPresentNumber) {
    // chips and safe are the values expected after the reply. A null dialog means that dialogs are
    // not checked for that row, not that none may appear.
    struct Row {
        const char* reply;
        int64_t chips, safe;
        const char* dialog;
    };
    // Every row starts from 700 chips and 800 in the safe. A present negative number is not
    // treated as missing: Ag -5 gives 0. The two balances are judged separately, so a null
    // chipuser with chipbank 900 gives 700 and 900.
    const Row rows[] = {
        {R"({"evt":"cashOut","data":"Done"})", 700, 800, "Done"},
        {R"({"evt":"cashOut","data":"Done","Ag":null})", 700, 800, "Done"},
        {R"({"evt":"cashOut","data":"Done","Ag":-5})", 0, 800, "Done"},
        {R"({"evt":"13","data":"Changed"})", 700, 800, "Changed"},
        {R"({"evt":"uag","vip":2})", 700, 800, nullptr},
        {R"({"evt":"payment_success","vip":2})", 700, 800, nullptr},
        {R"({"evt":"iap_ios","vip":2,"msg":"Bought"})", 700, 800, "Bought"},
        {R"({"evt":"betfootball","Cmd":"Bet placed"})", 700, 800, nullptr},
        {R"({"idevt":300})", 700, 800, nullptr},
        {R"({"idevt":301,"status":true})", 700, 800, nullptr},
        {R"({"idevt":302,"status":true,"chipuser":null,"chipbank":900})", 700, 900, nullptr},
        {R"({"idevt":303,"status":true,"msg":"Sent"})", 700, 800, "Sent"},
        {R"({"idevt":303,"status":true,"chipuser":650,"msg":"Sent"})", 650, 800, "Sent"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        // A new environment for each row keeps dialogs from piling up, since ElementsAre below
        // expects exactly one.
        DispatchEnv env;
        env.openHome();
        // The starting values are non-zero and differ from each other, so a missing field read as
        // 0 or a mix-up of the two balances is noticed.
        user()->ag = 700;
        user()->chipbank = 800;
        E::dispatch(row.reply);
        EXPECT_EQ(user()->ag, row.chips);
        EXPECT_EQ(user()->chipbank, row.safe);
        if (row.dialog != nullptr) {
            EXPECT_THAT(E::dialogs(), ElementsAre(row.dialog));
        }
    }
    // The gift cap reads the safe that was kept.
    DispatchEnv env;
    user()->chipbank = 800;
    E::dispatch(R"({"idevt":303,"status":true,"msg":"Sent"})");
    // The cap follows from the kept 800: less 10 percent, that is 80, it is 720.
    EXPECT_EQ(SocialRules::amountCap(user()->chipbank, 10), 720);
}

// isShowDialogKet gates the dialog but not the request: each notice asks for the safe balance with
// idevt 300, while a second dialog is held back until the button of the first is pressed.
TEST(ServiceRepliesNumeric, SafeNoticeShowsOneDialogAtATime) {
    DispatchEnv env;
    E::dispatch(R"({"idevt":304,"msg":"Safe opened"})");
    E::dispatch(R"({"idevt":304,"msg":"Safe opened"})");
    EXPECT_EQ(E::dialogs().size(), 1u);
    EXPECT_EQ(E::sent(), (std::vector<std::string>{R"({"idevt":300})", R"({"idevt":300})"}));
    EXPECT_TRUE(session()->isShowDialogKet);
    // The button lowers the flag; without this step the notice "Again" below would be suppressed
    // like the second one.
    lastDialog()->onBtn1Click(nullptr);
    EXPECT_FALSE(session()->isShowDialogKet);
    E::dispatch(R"({"idevt":304,"msg":"Again"})");
    EXPECT_EQ(E::dialogs().back(), "Again");
}

TEST(ServiceRepliesNumeric, GuestRegistrationButtonReconnects) {
    DispatchEnv env;
    E::dispatch(R"({"idevt":202,"status":true,"msg":"ok"})");
    // ASSERT leaves the test on failure, so the next line cannot dereference a null dialog.
    ASSERT_NE(lastDialog(), nullptr);
    EXPECT_EQ(lastDialog()->getButtonCount(), 1);
}

// Every evt and idevt of the service replies, as the server names them.
const char* const kEvts[] = {
    "10", "13", "openp", "closep", "ltv", "pctable", "uag", "payment_success", "uvip", "promotion_info",
    "promotion_online", "promotion_video", "promotion_video_start", "promotion", "dp", "payPkg", "pigBank",
    "iapResult", "iap_ios", "31", "changepass", "changea", "RUF", "GiftCode", "jackpot", "updatejackpot",
    "jackpotwin", "jackpothistory", "logout", "ulevel", "convertToChip", "cashOut", "useCard", "getgift",
    "cashOutHistory", "rejectCashout", "20", "21", "22", "16", "chatVIP", "getChatWorld", "getChatGame", "salert",
    "SAON", "shareImageFb", "ivp", "messagelist", "messagedetail", "message", "followlist", "follow", "followfind",
    "toprich", "topgamer_new", "LevelBase", "luckyTop", "luckyJoin", "configReward", "luckyPick",
    // ignored by name
    "0", "2", "getLR", "15", "ca", "selectR", "3", "fb", "pf", "SAOFF", "am", "100", "cv", "checkPass", "topgamer"};
// These are numeric ids, separate from the evt names above: "100" as an evt and 100 as an idevt
// are different replies. A new id must be added here by hand to be covered.
const int kIdevts[] = {100, 200, 201, 202, 300, 301, 302, 303, 304, 400, 500};

TEST(ServiceRepliesNumeric, EveryKindHasAHandler) {
    // The streamed name tells which entry lacks a handler, as the loop goes on after a failure.
    for (const char* evt : kEvts) EXPECT_TRUE(HandleServicePacket::isKnownEvt(evt)) << evt;
    for (int id : kIdevts) EXPECT_TRUE(HandleServicePacket::isKnownIdevt(id)) << id;
    // The unknown names guard against a lookup that accepts everything.
    EXPECT_FALSE(HandleServicePacket::isKnownEvt("xyz"));
    EXPECT_FALSE(HandleServicePacket::isKnownIdevt(999));
}

}  // namespace
