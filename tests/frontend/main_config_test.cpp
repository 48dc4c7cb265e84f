// The main configuration document downloaded through the chain: each row
// serves a document fragment as the main configuration of a registered device
// and checks the record fields it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <string>
#include <vector>

#include "ChainTestEnv.h"
#include "platform/JsonUtil.h"
#include "engine/base/Application.h"
#include "engine/scene/Director.h"
#include "frontend/KetDataConfig.h"
#include "frontend/LoginView.h"
#include "platform/LinkRule.h"
#include "ui/DialogUtil.h"

using ::testing::ElementsAre;

namespace {

// Feeds configuration documents from a local server to the client and compares the record, the
// key-value store and the open dialogs with what each document should leave. runRows gives each
// table row its own ChainEnv: the shell starts first, the row's setup then puts values in place,
// and applyDownloaded serves the fragment and runs the loading chain to its end. This order lets a
// row show what a document resets, keeps or overwrites. The later tests handle the environment
// themselves, because there the start, a second load or a dialog button is what matters.
class LinkRecorder : public engine::Application {
public:
    // A stub: start-up succeeds and going to the background does nothing. What the tests use is
    // the list of opened links that the base class keeps.
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Each accessor fetches the instance anew on every call, so no pointer is carried from one row's
// environment into the next.
GameConfigManager* C() { return GameConfigManager::getInstance(); }
GamePlayManager* S() { return GamePlayManager::getInstance(); }
engine::KeyValueStore* KV() { return engine::KeyValueStore::getInstance(); }

// Serves doc as the main configuration, runs the chain and waits for it.
void applyDownloaded(ChainEnv& env, const std::string& doc) {
    // The document must be on the server before loading starts. A failed ASSERT_TRUE leaves only
    // this function, so the caller carries on with its own checks.
    env.server.serve(ChainEnv::kConfig3, doc);
    env.loading()->startLoading(false);
    ASSERT_TRUE(env.settle());
}

// setup and expect are functions because they touch objects that exist only once the row's
// environment has been made. setup may be null and is skipped then; expect is called without a
// test and must be given. fragment is the whole document text.
struct Row {
    const char* name;
    std::function<void()> setup;  // before the document arrives
    std::string fragment;
    std::function<void()> expect;
};

void runRows(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChainEnv env;
        env.registered();
        env.startShell(false);  // the stored (empty) copies first, no download answers yet
        ASSERT_TRUE(env.settle());
        // Runs after the first start has settled, so the stored copies applied by that start
        // cannot overwrite the values set here.
        if (row.setup) row.setup();
        applyDownloaded(env, row.fragment);
        // The text is stored exactly as it arrived, also when members are null or of the wrong
        // kind.
        EXPECT_EQ(KV()->getStringForKey("config_3"), row.fragment);
        row.expect();
    }
}

}  // namespace

TEST(MainConfigTest, TextsAndTheStoredValues) {
    runRows({
        {"every text", nullptr,
         R"({"publisher":"pb","fanpageID":"f","groupID":"g","fanpageURL":"fu","groupURL":"gu","u_rate":"r",)"
         R"("u_chat_fb":"cf","avatar_build":"ab%avaNO%","avatar_fb":"af%fbID%","u_p":"p","u_pp":"pp","u_ep":"ep",)"
         R"("u_e2p_1":"e1","u_e2p_2":"e2","url_p1":"p1","url_p2":"p2","url_sharedailybonus":"sd",)"
         R"("url_get_transid":"t","url_happy":"h","url_funny":"fn","hashTagInviteCode":"#i",)"
         R"("hashTagShareImage":"#s","hotline":"911","version":"3.1","bundleID":"b.id","os":"o"})",
         [] {
             EXPECT_EQ(C()->publisher, "pb");
             // Several fields are compared as one joined text: f, g, fu and gu give fgfugu.
             EXPECT_EQ(C()->fanpageID + C()->groupID + C()->fanpageURL + C()->groupURL, "fgfugu");
             EXPECT_EQ(C()->u_rate + C()->u_chat_fb, "rcf");
             // The marks between percent signs stay in the address at loading; nothing is filled
             // in yet.
             EXPECT_EQ(C()->avatar_build, "ab%avaNO%");
             EXPECT_EQ(C()->avatar_fb, "af%fbID%");
             EXPECT_EQ(C()->u_p + C()->u_pp + C()->u_ep + C()->u_e2p_1 + C()->u_e2p_2, "pppepe1e2");
             EXPECT_EQ(C()->url_p1 + C()->url_p2 + C()->url_sharedailybonus + C()->url_get_transid, "p1p2sdt");
             EXPECT_EQ(C()->url_happy + C()->url_funny, "hfn");
             EXPECT_EQ(C()->hashTagInviteCode + C()->hashTagShareImage, "#i#s");
             EXPECT_EQ(C()->hotline, "911");
             EXPECT_EQ(C()->version, "3.1");
             EXPECT_EQ(KV()->getStringForKey("url_p2"), "p2");
             EXPECT_EQ(KV()->getStringForKey("hotline"), "911");
             // These three are stored under names that begin with default_, unlike url_p2 and
             // hotline, which keep the member's name.
             EXPECT_EQ(KV()->getStringForKey("default_version"), "3.1");
             EXPECT_EQ(KV()->getStringForKey("default_bundleID"), "b.id");
             EXPECT_EQ(KV()->getStringForKey("default_os"), "o");
         }},
        {"an empty document keeps what the previous one set and writes the always-stored values empty",
         [] {
             // The two values show opposite outcomes for a missing member: the record keeps its
             // hotline, while the stored default_os is overwritten with an empty text.
             C()->hotline = "kept";
             KV()->setStringForKey("default_os", "x");
         },
         "{}",
         [] {
             EXPECT_EQ(C()->hashTagShareImage, "#VelmarostiTolvarin#Velmarosti");
             EXPECT_EQ(C()->count_vp, 3);  // the fixture's
             EXPECT_EQ(C()->gameNo, 1200);
             EXPECT_EQ(C()->markLevel_C, 2000);
             EXPECT_EQ(C()->vip_rename, -1);
             EXPECT_EQ(C()->secBgLogout, 60);
             EXPECT_EQ(C()->time_loadcf, 1800);
             EXPECT_TRUE(C()->iap);
             EXPECT_TRUE(C()->using_logout);
             EXPECT_EQ(C()->hotline, "kept");
             // The store gets its copy from the record and not from the document, so the kept
             // number is written although the document has none.
             EXPECT_EQ(KV()->getStringForKey("hotline"), "kept");
             // The fallback "unset" separates a key written empty from a missing key: getting ""
             // means that it was written.
             EXPECT_EQ(KV()->getStringForKey("default_os", "unset"), "");
             EXPECT_THAT(C()->listMiniGame, ElementsAre(8500, 0, 0, 0, 0, 0, 0, 0));
         }},
        {"a null member counts as absent", [] { C()->publisher = "kept"; }, R"({"publisher":null,"count_vp":null})",
         [] {
             // Null leaves the old value alone. A member of the wrong kind does not: a number
             // given for hotline empties it, as a row of the next test shows.
             EXPECT_EQ(C()->publisher, "kept");
             EXPECT_EQ(C()->count_vp, 3);
         }},
    });
}

TEST(MainConfigTest, NumbersAndFlags) {
    runRows({
        {"every number",
         [] { C()->stateNet1 = 1; },  // a network answer: the gated values are not reset
         R"({"count_vp":1,"gameNo":2,"markLevel":3,"vip_wellplay":4,"time_cc_tx":5,"avatar_count":6,)"
         R"("avatar_change":7,"v_dt":8,"chat_vip":9,"chat_game":10,"vipUserMsg":11,"avatar_vip_min":12,)"
         R"("vip_rename":13,"secBgLogout":14,"secBgDisReconnect":15,"vdrelvik":16,"vsaubanh":17,"time_loadcf":18})",
         [] {
             // The values 1 to 18 follow the order of the document, so a member read into the
             // wrong field shows as a number out of place.
             const std::vector<int64_t> got = {C()->count_vp,     C()->gameNo,        C()->markLevel_C,
                                               C()->vip_wellplay, C()->time_cc_tx,    C()->avatar_count,
                                               C()->avatar_change, C()->v_dt,         C()->chat_vip,
                                               C()->chat_game,    C()->vipUserMsg,    C()->avatar_vip_min,
                                               C()->vip_rename,   C()->secBgLogout,   C()->secBgDisReconnect,
                                               C()->vdrelvik,     C()->vsaubanh,      C()->time_loadcf};
             EXPECT_THAT(got, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18));
         }},
        {"the network check runs after the numbers", nullptr, R"({"vip_wellplay":4})",
         [] { EXPECT_EQ(C()->vip_wellplay, 11); }},  // no network answer: reset by the check
        {"flags that default to false",
         nullptr,
         R"({"gamenotification":true,"allowPushOffline":true,"is_bl":true,"is_cx":true,"is_dt":true,)"
         R"("show_full_webview":true,"is_reg":true,"ismaqt":true,"ismaiv":true,"is_verify":true,"is_bl_fb":true,)"
         R"("is_helpvip":true,"is_bl_salert":true,"is_agency_shop":true,"isTx":true,"use_oto":true,)"
         R"("state_mob":true,"state_net":false,"p1":true,"p2":true})",
         [] {
             // gamenotificationMail is not in the document and is switched on together with
             // gamenotification. state_net is sent as false because state_mob and state_net
             // together would turn p1 and p2 off again.
             for (bool f : {C()->gamenotification, C()->gamenotificationMail, C()->allowPushOffline, C()->is_bl,
                            C()->is_cx, C()->is_dt, C()->show_full_webview, C()->is_reg, C()->ismaqt, C()->ismaiv,
                            C()->is_verify, C()->is_bl_fb, C()->is_helpvip, C()->is_bl_salert, C()->is_agency_shop,
                            C()->isTx, C()->use_oto, C()->state_mob, C()->p1, C()->p2})
                 EXPECT_TRUE(f);
             EXPECT_FALSE(C()->state_net);
             EXPECT_TRUE(KV()->getBoolForKey("is_cx", false));
             EXPECT_TRUE(KV()->getBoolForKey("ingametransfer", false));
         }},
        {"flags that default to true", nullptr,
         R"({"checkMobileNetwork":false,"isBn":false,"is_login_guest":false,"is_login_fb":false,)"
         R"("rewardShareFbError":false,"iap":false,"state_net":false,"using_logout":false})",
         [] {
             // Each member is sent as false, the opposite of its default, so a member that was not
             // read would still be true.
             for (bool f : {C()->checkMobileNetwork, C()->isBn, C()->is_login_guest, C()->is_login_fb,
                            C()->rewardShareFbError, C()->iap, C()->state_net, C()->using_logout})
                 EXPECT_FALSE(f);
         }},
        {"mobile network with the network state on",
         [] { GameUIManager::getInstance()->timeLoadConfig = 100.f; },
         R"({"state_mob":true,"state_net":true,"p1":true,"p2":true,"url_happy":"h","url_funny":"f"})",
         [] {
             // The document asks for both switches and both links, but state_mob together with
             // state_net overrides it: the switches go off and the links are emptied.
             EXPECT_FALSE(C()->p1);
             EXPECT_FALSE(C()->p2);
             EXPECT_EQ(C()->url_happy + C()->url_funny, "");
             // The setup put this at 100, so a value below 1 shows that loading set it back.
             EXPECT_LT(GameUIManager::getInstance()->timeLoadConfig, 1.f);
         }},
        {"members of the wrong kind read as empty values",
         [] {
             // One server is put in place beforehand, because the object sent as ip_list must
             // leave the existing list untouched.
             C()->ip_list = {ServerIP{8802, "10.0.0.9", false, false, {}, {}}};
             KV()->deleteValueForKey("mode");
         },
         R"({"count_vp":"7","hotline":5,"listGame":"1,2","isBn":"no","status":"true","umode":0,)"
         R"("ip_list":{"id":1},"rank_list":7,"time_loadcf":"60"})",
         [] {
             // The text "7" is not turned into a number; it reads as 0. In the same way hotline
             // becomes empty and isBn, true by default, becomes false.
             EXPECT_EQ(C()->count_vp, 0);
             EXPECT_EQ(C()->hotline, "");
             EXPECT_TRUE(C()->listGame.empty());
             EXPECT_FALSE(C()->isBn);
             EXPECT_TRUE(C()->rank_list.empty());
             // The text "60" is neither taken as 60 nor left as 0; the value is 1800, the same as
             // after an empty document.
             EXPECT_EQ(C()->time_loadcf, 1800);
             ASSERT_EQ(C()->ip_list.size(), 1u);  // kept: no server list given
             EXPECT_EQ(KV()->getIntegerForKey("mode", -9), -9);  // "status" as text is false: no notice step
         }},
    });
}

// The lists differ in what a missing or empty member does. A missing listMiniGame gets the
// built-in eight entries, but an empty one is taken as empty; rank_list and bet_tx are emptied
// when missing; ip_list keeps its servers. For the fees, [0, 5, 0] becomes 9, 5, 8, as the zeros
// take the defaults of places 0 and 2. In the longer row the zeros at places 10 and 11 have no
// default and stay, and the 4 is kept.
TEST(MainConfigTest, Lists) {
    runRows({
        {"listMiniGame missing", nullptr, R"({"listGame":[8802]})",
         [] { EXPECT_THAT(C()->listMiniGame, ElementsAre(8500, 0, 0, 0, 0, 0, 0, 0)); }},
        {"listMiniGame empty", nullptr, R"({"listMiniGame":[]})", [] { EXPECT_TRUE(C()->listMiniGame.empty()); }},
        {"listGame selects the first game on a first start", [] { S()->curGameId = 0; },
         R"({"listGame":[8044,1001],"rank_list":[3,4],"bet_tx":[5000000000,1]})",
         [] {
             EXPECT_THAT(C()->listGame, ElementsAre(8044, 1001));
             // A curGameId of 0 means that no game has been chosen, so the first entry of listGame
             // is taken.
             EXPECT_EQ(S()->curGameId, 8044);
             EXPECT_THAT(C()->rank_list, ElementsAre(3, 4));
             // 5000000000 does not fit into 32 bits, so the amounts must be read and held as
             // 64-bit numbers.
             EXPECT_THAT(C()->bet_tx, ElementsAre(5000000000LL, 1));
         }},
        {"rank_list and bet_tx are emptied when missing",
         [] {
             // Filled beforehand, so that empty lists afterwards show a reset and not just an
             // untouched record.
             C()->rank_list = {1};
             C()->bet_tx = {2};
             S()->curGameId = 1001;
         },
         R"({"listGame":[8044]})",
         [] {
             EXPECT_TRUE(C()->rank_list.empty());
             EXPECT_TRUE(C()->bet_tx.empty());
             // A game that is already chosen stays, even though the new list does not contain it.
             EXPECT_EQ(S()->curGameId, 1001);
         }},
        {"ip_list: the current game's entry moves its server",
         [] {
             S()->curGameId = 8802;
             // Starts with another address, so the change can only come from the entry whose id
             // equals curGameId, here the second.
             S()->curGameIp = "127.0.0.1";
         },
         R"({"ip_list":[{"id":1001,"ip":"10.0.0.1"},{"id":8802,"ip":"10.0.0.2","tx":true,"txlob":true,)"
         R"("vip":[0,5],"room":[1000,5000000000]},7]})",
         [] {
             // The list had three elements. The bare 7 is not an object and is skipped without
             // spoiling the others.
             ASSERT_EQ(C()->ip_list.size(), 2u);
             EXPECT_EQ(S()->curGameIp, "10.0.0.2");
             const ServerIP& s = C()->ip_list[1];
             EXPECT_TRUE(s.tx && s.txlob);
             EXPECT_THAT(s.vip, ElementsAre(0, 5));
             EXPECT_THAT(s.room, ElementsAre(1000, 5000000000LL));
             // The first entry has no tx member, and a missing flag reads as false.
             EXPECT_FALSE(C()->ip_list[0].tx);
         }},
        {"an empty ip_list keeps the servers",
         [] { C()->ip_list = {ServerIP{8802, "10.0.0.9", false, false, {}, {}}}; }, R"({"ip_list":[]})",
         [] {
             ASSERT_EQ(C()->ip_list.size(), 1u);
             EXPECT_EQ(C()->ip_list[0].ip, "10.0.0.9");
             // The refused list leaves exactly one line in the log.
             EXPECT_EQ(ChainEnv::logCount("ip_list is empty or not a list"), 1u);
         }},
        {"delayNoti always rebuilt", [] { C()->listPushNoti.resize(3); },
         R"({"delayNoti":[{"title":"t","time":60,"text":"x","ag":9000000000}]})",
         [] {
             // Three entries were there before and one arrived; a size of 1 shows that the list is
             // replaced and not added to.
             ASSERT_EQ(C()->listPushNoti.size(), 1u);
             EXPECT_EQ(C()->listPushNoti[0].title + C()->listPushNoti[0].text, "tx");
             EXPECT_EQ(C()->listPushNoti[0].time, 60);
             EXPECT_EQ(C()->listPushNoti[0].ag, 9000000000LL);
         }},
        {"disabled games", nullptr, R"({"disablegames":"8802;1001;","dfsbyuser":"8044;"})",
         [] {
             // The text is split at semicolons, and the one at the end adds no empty entry:
             // "8802;1001;" gives two games.
             EXPECT_THAT(C()->disableGames, ElementsAre(8802, 1001));
             EXPECT_THAT(C()->disableGamesByUser, ElementsAre(8044));
         }},
        {"fees: a 0 takes the default of its place", nullptr, R"({"ket":{"fee_drelvik":[0,5,0]}})",
         [] { EXPECT_THAT(C()->ketDataConfig->listFee, ElementsAre(9, 5, 8)); }},
        {"fees: past the default table a 0 stays 0", nullptr,
         R"({"ket":{"fee_drelvik":[0,0,0,0,0,0,0,0,0,0,0,0,4]}})",
         [] { EXPECT_THAT(C()->ketDataConfig->listFee, ElementsAre(9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 4)); }},
    });
}

TEST(MainConfigTest, PaymentChannels) {
    runRows({
        {"every channel name",
         [] { C()->stateNet1 = 1; },
         R"({"use_p":[{"name":"p1","state":true,"p":[true,false],"pp":[1,2],"pp_mark":[3]},)"
         R"({"name":"p2","state":true},{"name":"p3","state":false},{"name":"p4","state":true},)"
         R"({"name":"p5","state":true},{"name":"p7","state":true},{"name":"p6","state":true},)"
         R"({"name":"i","state":true},{"name":"zz","state":true}]})",
         [] {
             // The order is that of the document. p3 is listed although its state is false; p2 and
             // p6 only set their switches, and the unknown zz is not listed.
             EXPECT_THAT(C()->listUseP,
                         ElementsAre("channel_1", "channel_3", "channel_4", "channel_5", "channel_7", "iap"));
             ASSERT_EQ(C()->listItemPayment.size(), 6u);
             // Positions here are not channel numbers: p2 has no item, so p3 is at position 1.
             EXPECT_FALSE(C()->listItemPayment[1].state);  // p3 off
             EXPECT_TRUE(C()->listItemPayment[5].state);
             // Index 0 belongs to p1 and index 6 to p7. Only p3, at index 2, was sent as off.
             const bool expected[7] = {true, true, false, true, true, true, true};
             for (int i = 0; i < 7; ++i) EXPECT_EQ(C()->isUseP[i], expected[i]) << i;
             EXPECT_TRUE(C()->isP7);
             // Each of the nine use_p entries gets a record, including the unknown name and the
             // one switched off.
             ASSERT_EQ(C()->listStoreData.size(), 9u);
             EXPECT_THAT(C()->listStoreData[0].p, ElementsAre(true, false));
             EXPECT_THAT(C()->listStoreData[0].pp, ElementsAre(1, 2));
             EXPECT_THAT(C()->listStoreData[0].pp_mark, ElementsAre(3));
         }},
        {"the agency shop is added enabled whatever use_p says", nullptr,
         R"({"is_agency_shop":true,"use_p":[{"name":"p1","state":false}]})",
         [] {
             // p1 stays in the list although it is off, and the agency shop is added behind it
             // without an entry of its own in use_p.
             EXPECT_THAT(C()->listUseP, ElementsAre("channel_1", "channel_agency"));
             ASSERT_EQ(C()->listItemPayment.size(), 2u);
             EXPECT_EQ(C()->listItemPayment[1].name, "channel_agency");
         }},
        {"channel and payment-page names come from the settings",
         [] {
             // The settings have to be loaded before the document arrives, because the names are
             // looked up while it is applied.
             HostSettings::getInstance()->loadFromText(
                 R"({"config_keys":{"channels":{"1":"c-one","store":"c-store"},)"
                 R"("payment_page":["pg_a","pg_b","pg_c","pg_d"]}})");
         },
         R"({"use_p":[{"name":"p1","state":true},{"name":"i","state":true}],)"
         R"("pg_a":true,"pg_b":"https://pay/x","pg_c":true,"pg_d":"pre","pay_page_on":false})",
         [] {
             EXPECT_THAT(C()->listUseP, ElementsAre("c-one", "c-store"));
             // The settings rename the payment page members, so pg_a decides and the false under
             // pay_page_on has no effect.
             EXPECT_TRUE(C()->payPageOn);
             EXPECT_EQ(C()->payPageUrl, "https://pay/x");
             EXPECT_TRUE(C()->payPageOn2);
             EXPECT_EQ(C()->payPagePrefix, "pre");
         }},
        {"the effective switches are derived again", [] { C()->isPayP[0] = true; },
         R"({"use_p":[{"name":"p1","state":true}],"count_vp":99})",
         [] { EXPECT_FALSE(C()->isPayP[0]); }},
    });
}

TEST(MainConfigTest, AppliedTwiceGivesTheSameLists) {
    ChainEnv env;
    env.registered();
    env.startShell(true);
    ASSERT_TRUE(env.settle());
    // Copied by value, because the second load changes the same record in place; twice, in
    // contrast, is a reference to the live record.
    const GameConfigFields once = *C();
    applyDownloaded(env, env.doc("config3.json"));
    const GameConfigFields& twice = *C();
    // A list that was added to instead of rebuilt would be longer after the second load than in
    // the copy.
    EXPECT_EQ(twice.listGame, once.listGame);
    EXPECT_EQ(twice.listMiniGame, once.listMiniGame);
    EXPECT_EQ(twice.ip_list.size(), once.ip_list.size());
    EXPECT_EQ(twice.listPushNoti.size(), once.listPushNoti.size());
    EXPECT_EQ(twice.listStoreData.size(), once.listStoreData.size());
    EXPECT_EQ(twice.listUseP, once.listUseP);
    EXPECT_EQ(twice.listItemPayment.size(), once.listItemPayment.size());
    // Compared with a fixed result and not with the copy, so a mistake made alike by both loads
    // would show too.
    EXPECT_EQ(C()->ketDataConfig->listFee, (std::vector<int32_t>{9, 5, 8}));
    EXPECT_EQ(twice.listCardItem[4].size(), 1u);
    EXPECT_EQ(twice.listBenefitItem.size(), once.listBenefitItem.size());
    EXPECT_EQ(twice.bl_list, once.bl_list);
}

TEST(MainConfigTest, UpdateNoticeByUmode) {
    // The login screen appears only for status true with umode 0. Modes 1 to 4 show one dialog and
    // hold the login back. The unknown mode 7, and a status that is false or missing, lead to
    // neither.
    const struct {
        const char* name;
        std::string fragment;
        bool login;
        int dialogType;  // -2: none; -1: the confirm dialog
        std::vector<std::string> buttons;
    } rows[] = {
        {"umode 0", R"({"status":true,"umode":0})", true, -2, {}},
        {"umode 1", R"({"status":true,"umode":1,"umsg":"Update %s now","uop1":"Go","uop2":"Later","utar":"https://u"})",
         false, 1, {"Go", "Later"}},
        {"umode 2", R"({"status":true,"umode":2,"umsg":"m","uop1":"Go","uop2":"Later","utar":"https://u"})", false, 0,
         {"Go"}},
        {"umode 3", R"({"status":true,"umode":3,"umsg":"Read %d"})", false, -1, {}},
        {"umode 4", R"({"status":true,"umode":4,"umsg":"m","uop1":"Quit"})", false, 0, {"Quit"}},
        {"umode 7", R"({"status":true,"umode":7,"umsg":"m"})", false, -2, {}},
        {"status false", R"({"status":false,"umode":0})", false, -2, {}},
        {"status missing", R"({"umode":1,"umsg":"m"})", false, -2, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChainEnv env;
        env.registered();
        // Served before the shell starts, because here the start itself loads the document and
        // decides between login screen and notice.
        env.server.serve(ChainEnv::kConfig3, row.fragment);
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        GameUIManager* ui = ChainEnv::ui();
        EXPECT_EQ(ui->loginView != nullptr, row.login);
        // Without a dialog the checks below have nothing to look at, and listDialog[0] must not be
        // touched.
        if (row.dialogType == -2) {
            EXPECT_TRUE(ui->listDialog.empty());
            continue;
        }
        ASSERT_EQ(ui->listDialog.size(), 1u);
        DialogUtil* dialog = ui->listDialog[0].get();
        rapidjson::Document doc;
        doc.Parse(row.fragment.c_str());
        // Some messages contain %s or %d. They must come out unchanged, so the text may not be
        // used as a format.
        EXPECT_EQ(dialog->getMessage(), JsonUtil::getString(doc, "umsg"));  // shown as it is
        // The mode is stored when a notice is shown. The fallback -9 differs from all modes in the
        // table, so a missing key would fail.
        EXPECT_EQ(KV()->getIntegerForKey("mode", -9), JsonUtil::getInt(doc, "umode"));
        // The confirm dialog, marked -1, is checked by its message alone.
        if (row.dialogType >= 0) {
            EXPECT_EQ(dialog->getType(), row.dialogType);
            // Button numbers begin at 1 and the table at 0. For umode 2 only "Go" is compared,
            // although the document also names a second button.
            for (size_t i = 0; i < row.buttons.size(); ++i)
                EXPECT_EQ(dialog->getButtonText(static_cast<int>(i) + 1), row.buttons[i]);
        }
    }
}

TEST(MainConfigTest, UpdateNoticeButtons) {
    // The first button of modes 1 and 2 opens the link and ends the application. The second button
    // of mode 1 does neither, and mode 4 ends without opening anything.
    const struct {
        int umode;
        int button;
        bool opened;
        bool ended;
    } rows[] = {{1, 1, true, true}, {1, 2, false, false}, {2, 1, true, true}, {4, 1, false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.umode) + "/" + std::to_string(row.button));
        // Declared before env, so it is destroyed after it and can record links for as long as the
        // environment lives.
        LinkRecorder app;
        ChainEnv env;
        env.registered();
        env.server.serve(ChainEnv::kConfig3, R"({"status":true,"umode":)" + std::to_string(row.umode) +
                                                 R"(,"umsg":"m","uop1":"a","uop2":"b","utar":"https://upd"})");
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        ASSERT_EQ(ChainEnv::ui()->listDialog.size(), 1u);
        DialogUtil* dialog = ChainEnv::ui()->listDialog[0].get();
        if (row.button == 1) dialog->onBtn1Click(nullptr);
        else dialog->onBtn2Click(nullptr);
        // The results are read after one Director step, which gives anything the click put off a
        // turn to run.
        env.driver().step();
        // The link is taken from the document when the notice is made, also in the rows whose
        // button does not open it.
        EXPECT_EQ(env.loading()->linkUpdate, "https://upd");
        EXPECT_EQ(app.getOpenedURLs().size(), row.opened ? 1u : 0u);
        EXPECT_EQ(engine::Director::getInstance()->isEnded(), row.ended);
    }
    // The update link reaches the system's opener only as a web or store link.
    const std::pair<const char*, bool> links[] = {
        {"market://details?id=mm.test.app", true},
        {"javascript:location='https://evil.example/'+document.cookie", false},
        {"file:///data/data/mm.test.app/shared_prefs/login.xml", false},
        {"intent://scan/#Intent;scheme=zxing;package=evil.app;end", false},
    };
    for (const auto& [link, opened] : links) {
        SCOPED_TRACE(link);
        LinkRecorder app;
        ChainEnv env;
        env.registered();
        // Built as a document and written out, so the writer escapes whatever characters a link
        // contains; joining text by hand could break the JSON.
        rapidjson::Document notice(rapidjson::kObjectType);
        auto& alloc = notice.GetAllocator();
        notice.AddMember("status", true, alloc);
        notice.AddMember("umode", 1, alloc);
        notice.AddMember("umsg", "m", alloc);
        notice.AddMember("uop1", "a", alloc);
        // link is a pointer and not a literal, so rapidjson needs the allocator to copy its text
        // into the document.
        notice.AddMember("utar", rapidjson::Value(link, alloc), alloc);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        notice.Accept(writer);
        env.server.serve(ChainEnv::kConfig3, text.GetString());
        env.startShell(true);
        ASSERT_TRUE(env.settle());
        ASSERT_EQ(ChainEnv::ui()->listDialog.size(), 1u);
        // Cleared after the start and before the click, so the log checks below see only what the
        // click wrote.
        engine::LogSink::getInstance().clear();
        ChainEnv::ui()->listDialog[0]->onBtn1Click(nullptr);
        env.driver().step();
        EXPECT_EQ(app.getOpenedURLs().size(), opened ? 1u : 0u);
        // The application ends for each of these links; refusing one stops the opening and not the
        // exit.
        EXPECT_TRUE(engine::Director::getInstance()->isEnded());
        if (!opened) {
            EXPECT_TRUE(engine::LogSink::getInstance().contains("link refused: " + LinkRule::schemeAndHost(link)));
        }
        // These words stand in the later parts of the refused links. Finding one would mean that
        // more than the scheme and host had been logged.
        for (const char* secret : {"cookie", "shared_prefs", "zxing"})
            EXPECT_FALSE(engine::LogSink::getInstance().contains(secret)) << secret;
    }
}

TEST(MainConfigTest, PeriodicReloadAfterALoginShowsNoLoginScreen) {
    ChainEnv env;
    env.registered();
    env.startShell(false);  // "loadconfig" false: a login happened in this process
    ASSERT_TRUE(env.settle());
    ChainEnv::ui()->showGameList();
    // Makes sure that the game list really replaced the login screen, since otherwise the same
    // check after the reload would prove nothing.
    ASSERT_EQ(ChainEnv::ui()->loginView, nullptr);
    applyDownloaded(env, env.doc("config3.json"));
    EXPECT_EQ(ChainEnv::ui()->loginView, nullptr);
    EXPECT_NE(ChainEnv::ui()->gameListView, nullptr);
    // An update notice shows over whatever is open.
    applyDownloaded(env, R"({"status":true,"umode":3,"umsg":"m"})");
    // A notice does not depend on the login state: umode 3 opens its dialog although no login
    // screen is due.
    EXPECT_EQ(ChainEnv::ui()->listDialog.size(), 1u);
}
