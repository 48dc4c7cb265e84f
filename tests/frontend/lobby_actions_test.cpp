// The lobby's controls: play now, a level tap (or the out-of-money dialog),
// find table by number, create table and the back button. Requests are read
// from the send log; taps go through the Driver.
#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "engine/ui/EditBox.h"
#include "frontend/CreateTable.h"
#include "ui/ProgressLayer.h"

using namespace lobbytest;

namespace {

// Each test starts in an open lobby for game 8802 with 5000 chips and two levels: tile 0 (stake
// 100, asks 1000) is affordable, tile 1 (stake 700, asks 9000) is not. User and config data are
// filled before openLobby so that the lobby opens on them. The log is cleared last, so the counts
// below cover only what a test's own taps cause.
struct LobbyActions : ::testing::Test {
    void SetUp() override {
        writeLobbyPictures(env);
        GamePlayManager::getInstance()->curGameId = 8802;
        user()->ag = 5000;
        config()->listLtvData = {level(100, 1000, 0, 0), level(700, 9000, 0, 0)};
        lobby = openLobby(env);
        engine::LogSink::getInstance().clear();
    }
    // False means either that no node has this name or that the Driver did not deliver the tap, so
    // one ASSERT_TRUE covers both.
    bool tapNamed(const std::string& name) {
        engine::Node* node = env.core().driver().findByName(name);
        return node != nullptr && env.core().driver().tap(node);
    }
    DispatchEnv env;
    LobbyView* lobby = nullptr;
};

}  // namespace

TEST_F(LobbyActions, PlayNowAsksForATableOfTheGame) {
    ASSERT_TRUE(tapNamed("btnLobbyPlayNow"));
    EXPECT_EQ(sentWith(R"({"gameid":8802,"evt":"searchT"})"), 1u);
    ASSERT_NE(GameUIManager::getInstance()->progressLayer, nullptr);
    EXPECT_FALSE(GameUIManager::getInstance()->progressLayer->isAutoHide());
    EXPECT_TRUE(DispatchEnv::logged("ActionPlayNow_8802"));
}

TEST_F(LobbyActions, AnAffordableLevelChangesTableWithItsStake) {
    ASSERT_TRUE(env.core().driver().tap(tile(env, 0)));
    // Tile 0 comes from level(100, 1000, 0, 0), whose first argument is the stake sent as M.
    EXPECT_EQ(sentWith(R"("idevt":2,"M":100,"idtable":0)"), 1u);
    EXPECT_TRUE(DispatchEnv::logged("ActionPlayJoin_8802"));
    EXPECT_NE(GameUIManager::getInstance()->progressLayer, nullptr);
}

// The shop button comes first when a payment channel counts, then free chips; cancel fills the
// second place if only one of them applies. With neither, no dialog opens.
TEST(LobbyOutOfMoney, DialogButtonsByFreeChipsAndPayment) {
    struct Case {
        bool freeGold;
        int payChannel;  // -1 none
        std::vector<std::string> buttons;
    } cases[] = {
        {true, 0, {"txt_shop", "txt_free_chip"}},
        {true, -1, {"txt_free_chip", "label_cancel"}},
        {false, 4, {"txt_shop", "label_cancel"}},
        {false, 1, {}},  // channel 1 does not count
        {false, -1, {}},
    };
    for (const Case& c : cases) {
        // Channels are only ever switched on here, so each case needs a fresh environment: channel
        // 0 from the first case would give the second a shop button.
        DispatchEnv env;
        writeLobbyPictures(env);
        user()->ag = 5000;
        // The only level asks 9000 against 5000 chips, so tile 0 is out of reach.
        config()->listLtvData = {level(700, 9000, 0, 0)};
        config()->isHaveFreeGold = c.freeGold;
        if (c.payChannel >= 0) config()->isPayP[c.payChannel] = true;
        openLobby(env);
        engine::LogSink::getInstance().clear();
        ASSERT_TRUE(env.core().driver().tap(tile(env, 0)));
        EXPECT_EQ(sentWith("\"idevt\":2"), 0u);
        const auto& dialogs = GameUIManager::getInstance()->listDialog;
        if (c.buttons.empty()) {
            EXPECT_TRUE(dialogs.empty());
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->getMessage(), DispatchEnv::missing("has_mail_out_of_money"));
        ASSERT_EQ(dialogs[0]->getButtonCount(), 2);
        // Button texts are numbered from 1, the expected list from 0.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(dialogs[0]->getButtonText(i + 1), DispatchEnv::missing(c.buttons[i]));
    }
}

TEST_F(LobbyActions, FindTableSendsTheBoxNumberAndClearsIt) {
    lobby->edbFindTable->setText("1234");
    ASSERT_TRUE(tapNamed("btnFindTable"));
    EXPECT_TRUE(DispatchEnv::logged("login table ID 1234"));
    EXPECT_EQ(lobby->edbFindTable->getText(), "");
    // An empty box asks for table 0; no spinner.
    ASSERT_TRUE(tapNamed("btnFindTable"));
    // The first tap logged 1234, which cannot match this text, so only the second tap can satisfy
    // the check.
    EXPECT_TRUE(DispatchEnv::logged("login table ID 0"));
    EXPECT_EQ(GameUIManager::getInstance()->progressLayer, nullptr);
}

TEST(LobbyCreateTable, EnabledFromTheVipLevelAndOpensThePopup) {
    // 10 and 11 sit on either side of the limit.
    for (int vip : {10, 11}) {
        DispatchEnv env;
        writeLobbyPictures(env);
        user()->vip = vip;
        LobbyView* lobby = openLobby(env);
        EXPECT_EQ(lobby->btnCreateTable->isEnabled(), vip >= 11);
        // The tap's result is not checked because at level 10 the button is disabled.
        env.core().driver().tap(lobby->btnCreateTable.get());
        env.core().driver().advance(0.5f);
        EXPECT_EQ(CreateTable::getInstance() != nullptr, vip >= 11) << vip;
        if (vip >= 11) {
            EXPECT_EQ(CreateTable::getInstance()->getParent(), GameUIManager::getInstance()->gameListView.get());
            EXPECT_EQ(GamePlayManager::getInstance()->curView, CREATETABLEVIEW);
        }
    }
}

TEST_F(LobbyActions, BackLeavesTheLobbyForTheGameList) {
    // A tab is chosen first so that the 0 below shows Back resetting it.
    lobby->reloadListChat(2);
    ASSERT_TRUE(tapNamed("lobbyBack"));
    EXPECT_EQ(lobby->typeChat, 0);
    EXPECT_EQ(GamePlayManager::getInstance()->curView, GAMELISTVIEW);
    EXPECT_FALSE(lobby->isVisible());
}
