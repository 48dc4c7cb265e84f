// The configuration record's parsers and gates.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/GameListView.h"
#include "ui/GameUIManager.h"

namespace {

// Checks how configuration text and raw fields become the lists and switches that the client
// reads. Parsers are handed text directly, while the gates are driven by setting public fields and
// then calling checkStateNet or resetStateNT, which derive the visible flags from them, so the
// inputs have to be in place before the call. The record is a singleton, and the two table-driven
// gate tests reset it for every case. Several tests reach into neighbouring singletons as well:
// the player's level and session ids, the home screen, and the key-value store.
class GameConfigManagerTest : public ::testing::Test {
protected:
    GameConfigManager* config() { return GameConfigManager::getInstance(); }
    CoreTestEnv env;
};

TEST_F(GameConfigManagerTest, StartValues) {
    GameConfigManager* c = config();
    EXPECT_EQ(c->time_loadcf, 1800);
    EXPECT_EQ(c->secBgLogout, 60);
    EXPECT_EQ(c->markLevel_C, 1000);
    EXPECT_EQ(c->vip_rename, -1);
    EXPECT_EQ(c->chipPigBanh, -1);
    EXPECT_EQ(c->roomMoneyHigh, 10000000);
    EXPECT_EQ(c->hashTagShareImage, "#VelmarostiTolvarin#Velmarosti");
    EXPECT_TRUE(c->using_logout);
    EXPECT_TRUE(c->state_net);
    EXPECT_FALSE(c->state_mob);
    EXPECT_TRUE(c->isShowOffer);
    // The fee data exists from the start with an empty list, so it can be read before any
    // configuration has been parsed.
    EXPECT_NE(c->ketDataConfig, nullptr);
    EXPECT_TRUE(c->ketDataConfig->listFee.empty());
}

TEST_F(GameConfigManagerTest, DisabledGameLists) {
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // A number counts once its ";" is reached, so "8801" yields nothing and "8801;8888" loses its
    // second id. Between separators the leading digits are taken: "12x" gives 12, and text with no
    // digits, or no text, gives 0. A leading space is skipped and a minus sign is kept.
    const Case cases[] = {
        {"8801;8888;", {8801, 8888}},
        {"8801", {}},
        {"8801;8888", {8801}},
        {"", {}},
        {"abc;12x;", {0, 12}},
        {";", {0}},
        {" 7;-3;", {7, -3}},
    };
    for (const Case& c : cases) EXPECT_EQ(GameConfigManager::parseGameIdList(c.text), c.ids) << c.text;

    EXPECT_FALSE(config()->isDisableGame(8801));
    config()->parseDisableGame("8801;");
    // The per-user list is held beside the general one: filling it leaves 8801 disabled, and an id
    // found in either list counts as disabled.
    config()->parseDfsByUser("1001;");
    EXPECT_TRUE(config()->isDisableGame(8801));
    EXPECT_TRUE(config()->isDisableGame(1001));
    EXPECT_FALSE(config()->isDisableGame(8888));
    config()->parseDisableGame("8888");  // no ";": the list is emptied
    EXPECT_FALSE(config()->isDisableGame(8801));
}

TEST_F(GameConfigManagerTest, NetworkStateGate) {
    struct Case {
        bool stateNet;
        int net1, net2;
        bool ok;        // isStateNetOk afterwards
        bool cleared;   // network-gated features switched off
    };
    // With state_net on, one non-zero value out of stateNet1 and stateNet2 is enough to pass. When
    // both are 0 the features are switched off.
    const Case cases[] = {
        {true, 0, 0, false, true},
        {true, 1, 0, true, false},
        {true, 0, 2, true, false},
        {false, 0, 0, false, false},  // state_net off: nothing changes
    };
    for (const Case& c : cases) {
        // The reset clears isStateNetOk from the case before. The last case relies on it: nothing
        // is changed there, so the false it expects is the value left by the reset.
        config()->resetForTests();
        config()->state_net = c.stateNet;
        config()->stateNet1 = c.net1;
        config()->stateNet2 = c.net2;
        config()->isShowMaqt = config()->isShowMaiv = config()->isShowDt = true;
        config()->vipWellplayShow = config()->vDtShow = config()->vip_wellplay = 3;
        config()->checkStateNet();
        EXPECT_EQ(config()->isStateNetOk, c.ok);
        EXPECT_EQ(config()->isShowMaqt, !c.cleared);
        EXPECT_EQ(config()->isShowDt, !c.cleared);
        // Switching off writes 11 over the 3 set above instead of zeroing it. PaymentGate expects
        // the same 11 for hidden payment.
        EXPECT_EQ(config()->vipWellplayShow, c.cleared ? 11 : 3);
        EXPECT_EQ(config()->vip_wellplay, c.cleared ? 11 : 3);
        EXPECT_EQ(config()->vDtShow, c.cleared ? 11 : 3);
    }
}

TEST_F(GameConfigManagerTest, PaymentGate) {
    struct Case {
        const char* name;
        int vip;
        bool stateNet;
        bool netOk;
        bool shown;
    };
    // With state_net off the VIP level decides: 10 hides payment and 11 shows it. With state_net
    // on, isStateNetOk must be true as well, so even VIP 20 stays hidden without it.
    const Case cases[] = {
        {"VIP 10 below count_vp 11", 10, false, false, false},
        {"VIP 11 reaches count_vp", 11, false, false, true},
        {"no network state hides payment whatever the level", 20, true, false, false},
        {"network state reported", 11, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset has to come before the assignments, or it would wipe the inputs of this case.
        // The VIP level lives in another singleton and is set separately.
        config()->resetForTests();
        GamePlayManager::getInstance()->user->vip = c.vip;
        config()->state_net = c.stateNet;
        config()->isStateNetOk = c.netOk;
        // Slots 0 and 4 are marked usable and slot 1 is not. An open gate passes these marks on to
        // isPayP, so slot 1 stays false even when payment is shown.
        config()->isUseP[0] = true;
        config()->isUseP[4] = true;
        config()->vdrelvik = 4;
        config()->v_dt = 5;
        config()->ismaqt = config()->is_dt = true;
        config()->listItemPayment = {{"iap", true}, {"p1", true}, {"p3", true}};
        config()->resetStateNT();
        EXPECT_EQ(config()->isShowPay, c.shown);
        EXPECT_EQ(config()->isPayP[0], c.shown);
        EXPECT_EQ(config()->isPayP[4], c.shown);
        EXPECT_FALSE(config()->isPayP[1]);
        // An open gate copies the configured levels, 4 from vdrelvik and 5 from v_dt. A shut one
        // puts 11 in both.
        EXPECT_EQ(config()->vipWellplayShow, c.shown ? 4 : 11);
        EXPECT_EQ(config()->vDtShow, c.shown ? 5 : 11);
        EXPECT_EQ(config()->isShowMaqt, c.shown);
        EXPECT_EQ(config()->isShowDt, c.shown);
        // The store purchase stays available; the other items follow the gate.
        EXPECT_TRUE(config()->listItemPayment[0].state);
        EXPECT_EQ(config()->listItemPayment[1].state, c.shown);
        EXPECT_EQ(config()->listItemPayment[2].state, c.shown);
    }
}

TEST_F(GameConfigManagerTest, PaymentVisibility) {
    struct Case {
        bool open, close;
        int mark;
        bool shown;
    };
    // isOpenP wins over isCloseP, and isCloseP wins over the mark, so 5000 stays hidden in the
    // second case. With neither set, the mark decides: 999 hides and 1000 shows.
    const Case cases[] = {
        {true, true, 0, true}, {false, true, 5000, false}, {false, false, 0, false},
        {false, false, 1000, true}, {false, false, 999, false},
    };
    for (const Case& c : cases) {
        config()->isOpenP = c.open;
        config()->isCloseP = c.close;
        config()->markLevel_0 = c.mark;
        EXPECT_EQ(config()->isShowP(), c.shown) << c.open << c.close << c.mark;
    }
}

TEST_F(GameConfigManagerTest, BetLevels) {
    // An entry without a usable "mark" is dropped, which removes the second and third and leaves
    // two of the four. A mistyped "currplay" does not cost an entry its place.
    config()->handleLtvData(R"([
        {"mark":1000,"currplay":3,"ag":5000,"minAgCon":1,"maxAgCon":9,"room":1},
        {"currplay":8,"ag":1},
        {"mark":null},
        {"mark":2000,"currplay":"many","ag":10000,"room":2}
    ])");
    ASSERT_EQ(config()->listLtvData.size(), 2u);
    EXPECT_EQ(config()->listLtvData[0].mark, 1000);
    EXPECT_EQ(config()->listLtvData[0].currplay, 3);
    EXPECT_EQ(config()->listLtvData[0].ag, 5000);
    EXPECT_EQ(config()->listLtvData[0].maxAgCon, 9);
    EXPECT_EQ(config()->listLtvData[0].room, 1);
    EXPECT_EQ(config()->listLtvData[1].mark, 2000);
    EXPECT_EQ(config()->listLtvData[1].currplay, 0);  // mistyped: the default
    // The table-creation list is filled alongside the bet levels, in the same order, with stake
    // taken from mark and players from currplay.
    ASSERT_EQ(config()->listCreateTableLtv.size(), 2u);
    EXPECT_EQ(config()->listCreateTableLtv[1].stake, 2000);
    EXPECT_EQ(config()->listCreateTableLtv[0].players, 3);

    // Both lists are filled when this loop starts. Unusable text empties them rather than keeping
    // the previous levels, and so does an array that holds no objects.
    for (const char* bad : {"{\"mark\":1}", "not json", "", "[1, \"x\", null]"}) {
        config()->handleLtvData(bad);
        EXPECT_TRUE(config()->listLtvData.empty()) << bad;
        EXPECT_TRUE(config()->listCreateTableLtv.empty()) << bad;
    }
}

TEST_F(GameConfigManagerTest, BetLevelsRefreshTheHomeScreen) {
    GameListView* home = GameListView::create();
    engine::RefPtr<GameListView> keep(home);
    GameUIManager::getInstance()->gameListView = home;
    config()->handleLtvData("[]");
    config()->handleLtvData("{}");
    // Both calls refresh the screen, the malformed "{}" included, so the home screen also learns
    // that the lists were emptied.
    EXPECT_EQ(home->getUpdateListBetCount(), 2);
    // The UI singleton outlives this test, so its pointer is cleared before keep gives up its
    // reference to the view.
    GameUIManager::getInstance()->gameListView = nullptr;
}

TEST_F(GameConfigManagerTest, SessionDefaultsFromTheStore) {
    engine::KeyValueStore::getInstance()->setIntegerForKey("curGameId", 1001);
    engine::KeyValueStore::getInstance()->setStringForKey("curServerIp", "10.1.1.1");
    // The values go from the key-value store into the session record, not into the configuration
    // record on which the method is called.
    config()->setValueDefault();
    EXPECT_EQ(GamePlayManager::getInstance()->curGameId, 1001);
    EXPECT_EQ(GamePlayManager::getInstance()->curGameIp, "10.1.1.1");

    // A mistyped entry reads as the default.
    engine::KeyValueStore::getInstance()->setStringForKey("curGameId", "not a number");
    config()->setValueDefault();
    // The session still held 1001 from the first call, so this 0 shows that the default is written
    // over the old id.
    EXPECT_EQ(GamePlayManager::getInstance()->curGameId, 0);
}

TEST_F(GameConfigManagerTest, StartUpInformationRequests) {
    config()->getInfoGame();
    // The whole vector is compared, so the order of the four requests is checked along with their
    // text.
    EXPECT_EQ(env.commands(), (std::vector<std::string>{R"({"functionName":11,"params":[""]})",
                                                        R"({"functionName":16,"params":[""]})",
                                                        R"({"functionName":201,"params":[""]})",
                                                        R"({"functionName":1,"params":["",""]})"}));
    env.clearCommands();
    // Once versionDevice is set, request 11 is left out and the remaining three keep their order.
    config()->versionDevice = "13";
    config()->getInfoGame();
    EXPECT_EQ(env.commandCodes(), (std::vector<int>{16, 201, 1}));

    env.clearCommands();
    EXPECT_TRUE(config()->checkInternetConnection());
    EXPECT_EQ(env.commands(), (std::vector<std::string>{R"({"functionName":9,"params":[]})"}));
}

}  // namespace
