// The lobby's bet levels: the room tab chosen by money, the columns of two,
// the recommended level, the palette, greyed levels and the server's room
// settings.
#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "frontend/LobbyRules.h"

using namespace lobbytest;

// Checks the bet level rules twice: first as plain LobbyRules calls on hand-made levels, then
// through a LobbyView opened inside a DispatchEnv. The view tests put money, levels and server
// entries into the user and configuration records before openLobby, because the view picks its tab
// and builds its tiles while it opens. Changes made afterwards are brought in by reloadListBet or
// updateMoney. Results are read from the view's fields and from the tiles, which are found by
// their index within the shown tab.
TEST(LobbyRules, RecommendationBoundsAndBest) {
    struct Case {
        // Both ends of the range count as inside: 1000 and 5000 pass for 1000..5000, while 999 and
        // 5001 fail. A maxAg of 0 means no upper limit.
        long long money, minAg, maxAg;
        bool recommended;
    } cases[] = {
        {1000, 1000, 5000, true},  {5000, 1000, 5000, true}, {999, 1000, 5000, false},
        {5001, 1000, 5000, false}, {9000000000000LL, 1000, 0, true},    {999, 1000, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyRules::isRecommended(level(1, c.minAg, c.maxAg, 0), c.money), c.recommended)
            << c.money << " in " << c.minAg << ".." << c.maxAg;

    // With 500 the first two levels qualify and the third needs 10000. The result is the position
    // in the list, not the stake, and the last argument comes back when no level fits.
    const std::vector<LtvData> tab = {level(1, 0, 0, 0), level(2, 100, 0, 0), level(3, 10000, 20000, 0)};
    EXPECT_EQ(LobbyRules::indexBest(tab, 500, 7), 1);    // two qualify: the later one
    EXPECT_EQ(LobbyRules::indexBest({level(1, 600, 0, 0)}, 500, 7), 7);  // none: unchanged
    EXPECT_EQ(LobbyRules::rangeText(1000, 0), "1K+");
    EXPECT_EQ(LobbyRules::rangeText(1000, 5000000), "1K - 5M");
}

TEST(LobbyRules, ColumnsContinueAcrossTabsAndColoursWrap) {
    // The second argument is the level count of the first tab. Five levels need three columns of
    // two, so the next tab starts at column 3; four need two, so it starts at 2.
    EXPECT_EQ(LobbyRules::firstColumn(0, 5), 0);
    EXPECT_EQ(LobbyRules::firstColumn(1, 5), 3);
    EXPECT_EQ(LobbyRules::firstColumn(1, 4), 2);
    EXPECT_EQ(LobbyRules::columnCount(5), 3);
    const LobbyRules::Rgb third = LobbyRules::columnColour(3);
    EXPECT_EQ(third.r, 121);
    EXPECT_EQ(third.g, 98);
    // Columns 3 and 11 share a colour, so the palette repeats at a distance of eight.
    const LobbyRules::Rgb wrapped = LobbyRules::columnColour(11);
    EXPECT_EQ(wrapped.r, third.r);
    EXPECT_EQ(wrapped.b, third.b);
    EXPECT_EQ(LobbyRules::columnColour(8).r, 144);
    EXPECT_EQ(LobbyRules::columnColour(-1).r, 201);
}

TEST(LobbyView, OpensOnTheTabTheMoneyChooses) {
    struct Case {
        long long money;
        // Ten million is the lowest amount that opens room 1; it equals the roomMoneyHigh the next
        // test finds when no server entry changes it.
        int room;
    } cases[] = {{10000000, 1}, {9999999, 0}, {0, 0}};
    for (const Case& c : cases) {
        DispatchEnv env;
        user()->ag = c.money;
        LobbyView* lobby = openLobby(env);
        EXPECT_EQ(lobby->typeRoom, c.room) << c.money;
        EXPECT_EQ(lobby->btnRoomNormal->getOpacity(), c.room == 0 ? 255 : 0);
        EXPECT_EQ(lobby->btnRoomVip->getOpacity(), c.room == 0 ? 0 : 255);
    }
}

TEST(LobbyView, ServerEntryOfTheGameSetsTheRoomSettings) {
    struct Case {
        int game;
        std::vector<int32_t> vip;
        std::vector<int64_t> room;
        // The last element of each list is the one used: {3, 5} gives 5 and {100, 2000} gives
        // 2000.
        int32_t vipLevel;
        int64_t roomMoney;
    } cases[] = {
        {8802, {3, 5}, {100, 2000}, 5, 2000},
        {8802, {}, {}, 11, 10000000},        // empty lists keep the values
        {9999, {3}, {100}, 11, 10000000},     // a game without the settings
    };
    for (const Case& c : cases) {
        // Rows two and three expect 11 and 10000000 although row one set other values, so each row
        // needs a new environment.
        DispatchEnv env;
        GamePlayManager::getInstance()->curGameId = c.game;
        ServerIP other;
        other.id = 1;
        other.vip = {1};
        ServerIP entry;
        entry.id = c.game;
        entry.vip = c.vip;
        entry.room = c.room;
        // A second entry with the same id but vip 9 shows that the search ends at the first match,
        // even when that match has empty lists.
        ServerIP later = entry;
        later.vip = {9};
        config()->ip_list = {other, entry, later};
        // 2000 exactly meets the limit of the first row, so room 1 opens only if the server's
        // settings are taken before the tab is chosen.
        user()->ag = 2000;
        LobbyView* lobby = openLobby(env);
        EXPECT_EQ(config()->roomVipLevel, c.vipLevel) << c.game;
        EXPECT_EQ(config()->roomMoneyHigh, c.roomMoney) << c.game;
        EXPECT_EQ(lobby->typeRoom, c.roomMoney == 2000 ? 1 : 0);
    }
}

TEST(LobbyView, ColumnsOfTwoPerTabWithImagesAndColours) {
    DispatchEnv env;
    writeLobbyPictures(env);
    user()->ag = 50000;
    // The last argument is the room: five levels for tab 0, one for tab 1 and one for room 2.
    config()->listLtvData = {level(100, 0, 0, 0),    level(200, 0, 0, 0), level(300, 0, 0, 0), level(400, 0, 0, 0),
                             level(500, 0, 0, 0),    level(1000, 0, 0, 1), level(2000, 0, 0, 2)};
    LobbyView* lobby = openLobby(env);
    ASSERT_EQ(lobby->typeRoom, 0);
    EXPECT_EQ(lobby->countRoomNormal, 5);
    ASSERT_EQ(columns(lobby).size(), 3u);
    EXPECT_EQ(columns(lobby)[2]->getChildren().size(), 1u);  // odd count: one tile, at the top
    const float height = lobby->listBet->getContentSize().height;
    // Even indexes sit in the upper half and odd ones in the lower. Index 4 is the upper tile of
    // column 2, index 1 the lower tile of column 0.
    EXPECT_FLOAT_EQ(tile(env, 4)->getPosition().y, height * 0.71f);
    EXPECT_FLOAT_EQ(tile(env, 1)->getPosition().y, height * 0.20f);
    EXPECT_EQ(popuptest::pictureOf(tile(env, 4)), "img/lobbynew/2.png");
    EXPECT_EQ(lobby->indexColumn, 3);

    lobby->reloadListBet(1);
    ASSERT_EQ(columns(lobby).size(), 1u);  // room 2 never shows
    // Tile indexes restart at 0 in each tab, but pictures and colours go on from the first tab's
    // three columns, so this tile has picture 3.
    EXPECT_EQ(popuptest::pictureOf(tile(env, 0)), "img/lobbynew/3.png");
    EXPECT_EQ(labelOf(tile(env, 0), "lbStake")->getString(), "1K");
    EXPECT_EQ(labelOf(tile(env, 0), "lbRange")->getTextColor(), engine::Color4B(121, 98, 0, 255));
    EXPECT_EQ(tile(env, 1), nullptr);
}

TEST(LobbyView, MoreColumnsThanColoursWrapRoundThePalette) {
    DispatchEnv env;
    writeLobbyPictures(env);
    user()->ag = 100;
    // Eighteen levels make nine columns, and index 16 is the upper tile of the last. The minimum
    // of 0 keeps all tiles affordable, so their text keeps the palette colour instead of grey.
    for (int i = 0; i < 18; ++i) config()->listLtvData.push_back(level(100 + i, 0, 0, 0));
    LobbyView* lobby = openLobby(env);
    ASSERT_EQ(columns(lobby).size(), 9u);
    engine::ui::Button* ninth = tile(env, 16);
    EXPECT_EQ(popuptest::pictureOf(ninth), "img/lobbynew/8.png");
    EXPECT_EQ(labelOf(ninth, "lbPlayers")->getTextColor(), engine::Color4B(144, 68, 0, 255));
}

TEST(LobbyView, BestLevelBadgeAndLevelsThePlayerCannotAfford) {
    DispatchEnv env;
    writeLobbyPictures(env);
    user()->ag = 5000;
    // 5000 fits the first two levels, and the later one, index 1, wins. The third needs 20000 and
    // is drawn grey.
    config()->listLtvData = {level(100, 1000, 0, 0), level(500, 2000, 8000, 0), level(1000, 20000, 0, 0)};
    LobbyView* lobby = openLobby(env);
    EXPECT_EQ(lobby->indexBest, 1);
    EXPECT_TRUE(tile(env, 1)->getChildByName("best")->isVisible());
    EXPECT_FALSE(tile(env, 0)->getChildByName("best")->isVisible());
    engine::ui::Button* dear = tile(env, 2);
    EXPECT_FALSE(dear->isBright());
    // A level that is too dear only looks switched off; its button stays enabled and can still be
    // tapped.
    EXPECT_TRUE(dear->isEnabled());
    EXPECT_EQ(labelOf(dear, "lbStake")->getTextColor(), engine::Color4B::GRAY);
    EXPECT_EQ(labelOf(tile(env, 0), "lbRange")->getString(), "1K+");
    EXPECT_EQ(labelOf(tile(env, 1), "lbRange")->getString(), "2K - 8K");

    // No level qualifies: the badge stays on index 1, shown only when affordable.
    user()->ag = 500;
    lobby->reloadListBet(0);
    EXPECT_EQ(lobby->indexBest, 1);
    EXPECT_FALSE(tile(env, 1)->getChildByName("best")->isVisible());
    user()->ag = 9000;
    config()->listLtvData = {level(100, 20000, 0, 0), level(500, 0, 5000, 0)};
    lobby->reloadListBet(0);
    // 9000 is below the first minimum and above the second maximum, so neither is recommended and
    // index 1 stays. The badge still shows there, because being affordable depends on the minimum
    // alone.
    EXPECT_EQ(lobby->indexBest, 1);
    EXPECT_FALSE(tile(env, 0)->getChildByName("best")->isVisible());
    EXPECT_TRUE(tile(env, 1)->getChildByName("best")->isVisible());
}

TEST(LobbyView, UpdateMoneyRefreshesMoneyTitleAndTheShownTab) {
    DispatchEnv env;
    GamePlayManager::getInstance()->curGameId = 8802;
    user()->ag = 20000000;
    LobbyView* lobby = openLobby(env);
    // Twenty million opened tab 1, so this call moves the view to tab 0, the tab that updateMoney
    // then rebuilds from the new level list.
    lobby->reloadListBet(0);  // picked by hand
    user()->ag = 1234567;
    config()->listLtvData = {level(100, 0, 0, 0)};
    lobby->updateMoney();
    EXPECT_EQ(lobby->lbMoney->getString(), "1,234,567");
    EXPECT_EQ(lobby->lbTitle->getString(), StringUtil::upperStr(ConfigLoader::getInstance()->CFS("8802")));
    EXPECT_EQ(lobby->typeRoom, 0);
    EXPECT_EQ(columns(lobby).size(), 1u);
    EXPECT_TRUE(DispatchEnv::logged("on update chip"));
}
