// Popups opened by code and by their own openers: the class, its parent and
// z-order, the view id recorded, the open effect and the title; what the
// codes without a popup do; the open effects on the engine clock.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "core/GameConfigManager.h"
#include "engine/ui/EditBox.h"
#include "frontend/CreateTable.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "games/binh/BinhJackPotView.h"
#include "games/binh/BinhRuleView.h"
#include "platform/StringUtil.h"
#include "progress/DailyBonus.h"
#include "progress/FeedBackView.h"
#include "progress/FreeChipView.h"
#include "progress/HelpVip.h"
#include "progress/InviteFriend.h"
#include "progress/LevelGameView.h"
#include "progress/MissionView.h"
#include "progress/OfferView.h"
#include "progress/ProfileView.h"
#include "progress/RankGame.h"
#include "progress/SettingView.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/MailView.h"
#include "social/SendGift.h"
#include "table/GameView.h"
#include "wallet/DTView.h"
#include "wallet/FootballView.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

namespace {

using E = DispatchEnv;
using namespace popuptest;

// None of the ids expected in this file is 999, so a test that still reads it after an open knows
// that no view was recorded.
constexpr int kUnchanged = 999;  // the view id set before opening
// The largest 32-bit signed int: as a local z-order it puts a popup above siblings that have any
// lower order.
constexpr int kTop = 2147483647;

// Builds the expected title of popups that show their caption in capitals. The whole text that
// E::missing gives for the key is upper-cased, not just the key.
std::string upper(const std::string& key) { return StringUtil::upperStr(E::missing(key)); }

// One row of the table below: the code to request, followed by what the home screen, the session
// and the popup must show afterwards.
struct CodeCase {
    int code;
    // A function and not a pointer, because the rows are built before any popup exists; the test
    // calls it only after the open.
    std::function<BasePopup*()> instance;
    // The id expected in session()->curView, or kUnchanged for a popup that records none, as in
    // the mission row.
    int view;
    int effect;
    int z;
    std::string title;
};

// Wraps the static getInstance of T so that popups of different classes fit in one table under
// their common base. T must be a complete type here for the cast to compile, hence the include of
// each popup's header. A null instance stays null through the cast, so the callers' ASSERT_NE
// catches a popup that did not open.
template <class T>
std::function<BasePopup*()> of() {
    return [] { return static_cast<BasePopup*>(T::getInstance()); };
}

// Requests each code on a fresh home screen. The environment is made inside the loop, so a popup
// or view id left by one row cannot satisfy the checks of the next.
TEST(PopupsByCode, EveryCodeOpensItsPopupOverTheHomeScreen) {
    const std::vector<CodeCase> cases = {
        {POPUP_KET, of<KetView>(), 29, EFFECT_SCALE, 10, E::missing("ket_bac")},
        {POPUP_AVATAR, of<ProfileView>(), 4, EFFECT_SCALE, 1, E::missing("profile")},
        {POPUP_SETTING, of<SettingView>(), 13, EFFECT_SCALE, 9, E::missing("setting")},
        {POPUP_FEEDBACK, of<FeedBackView>(), 8, EFFECT_SCALE, 20, E::missing("gop_y")},
        {POPUP_MAIL, of<MailView>(), 3, EFFECT_SLIDE, 1, upper("hom_thu")},
        {POPUP_INVITE_FRIEND, of<InviteFriend>(), 17, EFFECT_SCALE, 9, E::missing("txt_invite_fr")},
        {POPUP_DT, of<DTView>(), 16, EFFECT_SLIDE, 1, E::missing("txt_exchange")},
        {POPUP_NT, of<NTView>(), 2, EFFECT_SLIDE, 10, E::missing("shop")},
        {POPUP_CHAT_WORLD, of<ChatWorldView>(), 19, EFFECT_SLIDE, 1, E::missing("chat")},
        {POPUP_FREE_CHIP, of<FreeChipView>(), 15, EFFECT_SCALE, 1, E::missing("txt_free_chip")},
        {POPUP_FRIENDS, of<FriendsView>(), 18, EFFECT_SLIDE, 1, E::missing("friend")},
        {POPUP_TOP, of<TopgameView>(), 20, EFFECT_SCALE, 1, E::missing("txt_top_game")},
        {POPUP_CREATE_TABLE, of<CreateTable>(), 21, EFFECT_SCALE, 1, E::missing("txt_create_table")},
        {POPUP_FOOTBALL, of<FootballView>(), 1003, EFFECT_NONE, 1, ""},
        {POPUP_OFFER, of<OfferView>(), 22, EFFECT_NONE, 1, E::missing("txt_tab_offer")},
        {POPUP_HELP_VIP, of<HelpVip>(), 23, EFFECT_SCALE, 10, E::missing("txt_vip")},
        {POPUP_RANK_GAME, of<RankGame>(), 24, EFFECT_SCALE, 10, "Top Gamer " + E::missing("8044")},
        {POPUP_LEVEL_GAME, of<LevelGameView>(), 26, EFFECT_SCALE, 9, E::missing("txt_level")},
        {POPUP_MISSION, of<MissionView>(), kUnchanged, EFFECT_SLIDE, 9, E::missing("txt_mission")},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        E env;
        GameListView* home = env.openHome();
        // The RankGame row expects 8044 in its title, so the list has to be filled before the
        // popup is opened. The other rows do not depend on it.
        GameConfigManager::getInstance()->rank_list = {8044};
        // Set after openHome, so that the view check sees what the popup request records and not
        // what opening the home screen left behind.
        session()->setCurView(kUnchanged);
        ui()->addRunningPopup(c.code);
        BasePopup* popup = c.instance();
        // A failed ASSERT leaves the whole test, so the remaining rows do not run; it is needed
        // because the popup is dereferenced right below.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), home);
        EXPECT_EQ(popup->getLocalZOrder(), c.z);
        EXPECT_EQ(popup->effectType, c.effect);
        EXPECT_EQ(titleOf(popup), c.title);
        EXPECT_EQ(session()->curView, c.view);
        EXPECT_EQ(popupsOn(home).size(), 1u);
    }
}

// Starting from 999, POPUP_HU must end at view 12 and POPUP_RANK at 14, while 19 and 21 stay at
// 999. In all four cases the home screen must be the same object as before, with no popup on it.
TEST(PopupsByCode, CodesWithoutAPopup) {
    // 5 and 6 only record their view; 19 and 21 do nothing and keep the home screen.
    const std::vector<std::pair<int, int>> cases = {
        {POPUP_HU, 12}, {POPUP_RANK, 14}, {19, kUnchanged}, {21, kUnchanged}};
    for (const auto& [code, view] : cases) {
        SCOPED_TRACE("code " + std::to_string(code));
        E env;
        GameListView* home = env.openHome();
        session()->setCurView(kUnchanged);
        ui()->addRunningPopup(code);
        EXPECT_EQ(session()->curView, view);
        EXPECT_EQ(ui()->gameListView, home);
        EXPECT_TRUE(popupsOn(home).empty());
    }
}

// Tries a positive and a negative code. Both must reach the log with their number and leave the
// home screen and the recorded view alone.
TEST(PopupsByCode, UnknownCodeIsLoggedAndIgnored) {
    E env;
    GameListView* home = env.openHome();
    session()->setCurView(kUnchanged);
    ui()->addRunningPopup(99);
    ui()->addRunningPopup(-1);
    EXPECT_TRUE(E::logged("addRunningPopup: unknown popup code 99"));
    EXPECT_TRUE(E::logged("addRunningPopup: unknown popup code -1"));
    EXPECT_TRUE(popupsOn(home).empty());
    EXPECT_EQ(session()->curView, kUnchanged);
}

TEST(PopupsByCode, WithoutAHomeScreenTheHomeIsBuiltAndNothingOpens) {
    E env;
    // openHome is not called in this test, so it supplies the root node itself; the node is
    // attached to the scene before ui() gets it.
    engine::Node* root = engine::Node::create();
    scene()->addChild(root, 10);
    ui()->rootNode = root;
    // Without a session nothing is built.
    ui()->addRunningPopup(POPUP_KET);
    EXPECT_EQ(ui()->gameListView, nullptr);
    // The 0 in the message is the numeric value of POPUP_KET.
    EXPECT_TRUE(E::logged("addRunningPopup: no home screen, popup 0 not opened"));
    session()->isLogin = true;
    // With a session the same request builds the missing home screen, but the popup itself is
    // still dropped. A caller that wants it has to ask again once the home screen is there.
    ui()->addRunningPopup(POPUP_KET);
    ASSERT_NE(ui()->gameListView, nullptr);
    EXPECT_EQ(KetView::getInstance(), nullptr);
    EXPECT_TRUE(popupsOn(ui()->gameListView).empty());
    // The test undoes the two settings it made by hand, so that they do not carry over to whatever
    // uses ui() and session() next.
    ui()->rootNode = nullptr;
    session()->isLogin = false;
}

// The home screen is open here, so the reload flag alone is what stops the popup.
TEST(PopupsByCode, PendingConfigurationReloadDropsTheRequest) {
    E env;
    GameListView* home = env.openHome();
    GameConfigManager::getInstance()->isReloadUI = true;
    ui()->addRunningPopup(POPUP_KET);
    EXPECT_EQ(KetView::getInstance(), nullptr);
    EXPECT_TRUE(popupsOn(home).empty());
    // Left set, the flag would make later popup requests be dropped too.
    GameConfigManager::getInstance()->isReloadUI = false;
}

TEST(PopupsByCode, ReopeningReplacesTheOldPopup) {
    E env;
    GameListView* home = env.openHome();
    ui()->addRunningPopup(POPUP_KET);
    // A TreePtr becomes null when its node leaves the tree, which is how the test sees that the
    // first popup was removed. A raw pointer would keep its old value and show nothing.
    engine::TreePtr<KetView> first = KetView::getInstance();
    ui()->addRunningPopup(POPUP_KET);
    EXPECT_EQ(first, nullptr);  // left the home screen
    ASSERT_NE(KetView::getInstance(), nullptr);
    EXPECT_EQ(popupsOn(home).size(), 1u);
    EXPECT_EQ(popupsOn(home)[0], KetView::getInstance());
}

// Without a table, POPUP_NT goes on the home screen at z-order 10 and records view 2, as the table
// of codes above expects. With a table open all three change: the parent is the table, the order
// is kTop and the view is the game id.
TEST(PopupsByCode, TopUpGoesOverAnOpenTableAtTheTop) {
    E env;
    GameListView* home = env.openHome();
    GameView* table = env.openTable();
    // Set before the request, because the view recorded on opening is taken from it: 8044 here in
    // place of 2.
    session()->curGameId = 8044;
    ui()->addRunningPopup(POPUP_NT);
    ASSERT_NE(NTView::getInstance(), nullptr);
    EXPECT_EQ(NTView::getInstance()->getParent(), table);
    EXPECT_EQ(NTView::getInstance()->getLocalZOrder(), kTop);
    EXPECT_EQ(session()->curView, 8044);  // a table keeps its game id as the view
    EXPECT_TRUE(popupsOn(home).empty());
}

// The popups opened here are never closed, so they pile up on one home screen and are counted
// together at the end.
TEST(PopupsByCode, OpenersWithoutACode) {
    E env;
    GameListView* home = env.openHome();

    ui()->addPopupSendGiftFriend("77");
    ASSERT_NE(SendGift::getInstance(), nullptr);
    EXPECT_EQ(SendGift::getInstance()->userId, "77");
    EXPECT_EQ(SendGift::getInstance()->getLocalZOrder(), 15);
    EXPECT_EQ(SendGift::getInstance()->effectType, EFFECT_SCALE);
    EXPECT_EQ(titleOf(SendGift::getInstance()), E::missing("txt_gift_title"));
    EXPECT_EQ(session()->curView, 35);

    FriendData friendData;
    friendData.friendName = "dan";
    ui()->addPopupFriendProfileView(friendData);
    ASSERT_NE(FriendsProfileView::getInstance(), nullptr);
    EXPECT_EQ(FriendsProfileView::getInstance()->friendData.friendName, "dan");
    EXPECT_EQ(FriendsProfileView::getInstance()->getLocalZOrder(), kTop);
    EXPECT_EQ(FriendsProfileView::getInstance()->effectType, EFFECT_SLIDE);
    EXPECT_EQ(session()->curView, 37);

    // nameLQ has not been set at this point, so the title falls back to friendName.
    ui()->addPopupChatFriend(friendData);
    ASSERT_NE(ChatFriendView::getInstance(), nullptr);
    EXPECT_EQ(titleOf(ChatFriendView::getInstance()), "dan");
    // When both names are set, nameLQ wins: the title changes from "dan" to "Dan P".
    friendData.nameLQ = "Dan P";
    ui()->addPopupChatFriend(friendData);
    EXPECT_EQ(titleOf(ChatFriendView::getInstance()), "Dan P");
    EXPECT_EQ(ChatFriendView::getInstance()->getLocalZOrder(), 1);
    EXPECT_EQ(session()->curView, 28);

    // The chat has just recorded 28, so the marker is put back to show that the daily bonus
    // records no view of its own.
    session()->setCurView(kUnchanged);
    ui()->addPopupDailyBonus();
    ASSERT_NE(DailyBonus::getInstance(), nullptr);
    EXPECT_EQ(DailyBonus::getInstance()->getLocalZOrder(), 9);
    EXPECT_EQ(titleOf(DailyBonus::getInstance()), E::missing("txt_daily_bonus"));
    EXPECT_EQ(session()->curView, kUnchanged);

    ui()->addPopupMail(1);
    ASSERT_NE(MailView::getInstance(), nullptr);
    EXPECT_EQ(MailView::getInstance()->getSelectedTab(), 1);
    // Opening the mailbox again with another argument must move it from tab 1 to tab 0, not keep
    // the tab chosen before.
    ui()->addPopupMail(0);
    EXPECT_EQ(MailView::getInstance()->getSelectedTab(), 0);

    // Seven opens leave five popups: the gift, the friend's profile, the friend chat, the daily
    // bonus and the mailbox. The chat and the mailbox were each opened twice, and the second one
    // replaced the first.
    EXPECT_EQ(popupsOn(home).size(), 5u);
}

TEST(PopupsByCode, JoinTableModes) {
    E env;
    env.openHome();
    session()->setCurView(kUnchanged);
    // Mode 0 takes a table code: the text passed in is not put in the edit box, and no view is
    // recorded.
    ui()->addPopupJoinTable(0, "ignored");
    ASSERT_NE(JoinTable::getInstance(), nullptr);
    EXPECT_FALSE(JoinTable::getInstance()->isGiftCode());
    EXPECT_EQ(titleOf(JoinTable::getInstance()), E::missing("txt_code"));
    ASSERT_NE(JoinTable::getInstance()->edtCode, nullptr);
    EXPECT_EQ(JoinTable::getInstance()->edtCode->getText(), "");
    EXPECT_EQ(JoinTable::getInstance()->getLocalZOrder(), 9);
    EXPECT_EQ(session()->curView, kUnchanged);

    // Mode 1 takes a gift code: the title is made of two texts joined by a space, the box starts
    // with the given code, and view 36 is recorded. It is opened straight over the mode 0 popup,
    // so that one's mode and empty box must not survive.
    ui()->addPopupJoinTable(1, "GIFT42");
    ASSERT_NE(JoinTable::getInstance(), nullptr);
    EXPECT_TRUE(JoinTable::getInstance()->isGiftCode());
    EXPECT_EQ(titleOf(JoinTable::getInstance()), E::missing("txt_gift_title") + " " + E::missing("txt_code"));
    EXPECT_EQ(JoinTable::getInstance()->edtCode->getText(), "GIFT42");
    EXPECT_EQ(session()->curView, 36);
}

// Makes the same two calls before and after a table opens. A home screen alone is not enough for
// these popups, since their parent is the table.
TEST(PopupsByCode, TablePopupsNeedATable) {
    E env;
    env.openHome();
    ui()->addPopupJackPot();
    ui()->addPopupBinhRule();
    EXPECT_EQ(BinhJackPotView::getInstance(), nullptr);
    EXPECT_EQ(BinhRuleView::getInstance(), nullptr);

    GameView* table = env.openTable();
    ui()->addPopupJackPot();
    ui()->addPopupBinhRule();
    ASSERT_NE(BinhJackPotView::getInstance(), nullptr);
    ASSERT_NE(BinhRuleView::getInstance(), nullptr);
    EXPECT_EQ(BinhJackPotView::getInstance()->getParent(), table);
    EXPECT_EQ(BinhRuleView::getInstance()->getLocalZOrder(), kTop);
    EXPECT_EQ(titleOf(BinhJackPotView::getInstance()), upper("hu"));
    EXPECT_EQ(titleOf(BinhRuleView::getInstance()), upper("txt_rule"));
}

// No screen is opened at all, so the openers have no parent to attach to. Each must return without
// creating its popup and without touching the view id.
TEST(PopupsByCode, OpenersWithoutTheHomeScreenOpenNothing) {
    E env;
    session()->setCurView(kUnchanged);
    ui()->addPopupKet();
    ui()->addPopupNT();
    ui()->addPopupJackPot();
    ui()->addPopupOffer();
    ui()->addPopupMail(1);
    ui()->addPopupSendGiftFriend("1");
    ui()->addPopupChatFriend(FriendData());
    ui()->addPopupFriendProfileView(FriendData());
    ui()->addPopupJoinTable(1, "x");
    ui()->addPopupDailyBonus();
    EXPECT_EQ(OfferView::getInstance(), nullptr);
    EXPECT_EQ(MailView::getInstance(), nullptr);
    EXPECT_EQ(SendGift::getInstance(), nullptr);
    EXPECT_EQ(ChatFriendView::getInstance(), nullptr);
    EXPECT_EQ(FriendsProfileView::getInstance(), nullptr);
    EXPECT_EQ(JoinTable::getInstance(), nullptr);
    EXPECT_EQ(DailyBonus::getInstance(), nullptr);
    EXPECT_EQ(KetView::getInstance(), nullptr);
    EXPECT_EQ(NTView::getInstance(), nullptr);
    EXPECT_EQ(BinhJackPotView::getInstance(), nullptr);
    EXPECT_EQ(session()->curView, kUnchanged);  // nothing opened, no view recorded
}

// Saves a view id, runs the reload and checks what comes back. A row with a function expects that
// popup alone on the home screen and its view recorded again; a row with nullptr expects no popup.
TEST(PopupsByCode, ConfigurationReloadReopensThePopupOfTheSavedView) {
    const std::vector<std::pair<int, std::function<BasePopup*()>>> cases = {
        {2, of<NTView>()},
        {3, of<MailView>()},
        {4, of<ProfileView>()},
        {8, of<FeedBackView>()},
        {12, nullptr},
        {13, of<SettingView>()},
        {14, nullptr},
        {15, of<FreeChipView>()},
        {16, of<DTView>()},
        {17, of<InviteFriend>()},
        {18, of<FriendsView>()},
        {19, of<ChatWorldView>()},
        {20, of<TopgameView>()},
        {21, of<CreateTable>()},
        {22, of<OfferView>()},
        {23, of<HelpVip>()},
        {24, of<RankGame>()},
        {26, of<LevelGameView>()},
        {29, of<KetView>()},
        {1003, of<FootballView>()},
        // Views with no popup to reopen.
        {0, nullptr},
        {1, nullptr},
        {7, nullptr},
        {25, nullptr},
        {28, nullptr},
        {35, nullptr},
        {37, nullptr},
        {8802, nullptr},
        {-1, nullptr},
    };
    const std::set<int> recordedOnly = {12, 14};  // the jackpot and ranking views open no popup
    for (const auto& [view, instance] : cases) {
        SCOPED_TRACE("view " + std::to_string(view));
        E env;
        GameListView* home = env.openHome();
        GameConfigManager* config = GameConfigManager::getInstance();
        config->rank_list = {8044};
        // The reload holds popup requests until the saved one is reopened.
        config->isReloadUI = true;
        // viewReload is the only thing that tells the reload what to reopen: curView is
        // overwritten with 999 on the next line, so the popup cannot have been found through it.
        config->viewReload = view;
        session()->setCurView(kUnchanged);
        ui()->reloadUIWithConfig();
        // The reload has to clear the flag itself; otherwise popup requests made after it would
        // still be dropped.
        EXPECT_FALSE(config->isReloadUI);
        EXPECT_TRUE(E::logged("on reload ui - view: " + std::to_string(view)));
        // A std::function made from nullptr is empty and tests false, which selects the branch for
        // views without a popup.
        if (instance) {
            BasePopup* popup = instance();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getParent(), home);
            EXPECT_EQ(popupsOn(home).size(), 1u);
            EXPECT_EQ(session()->curView, view);
        } else {
            EXPECT_TRUE(popupsOn(home).empty());
            // View 12 is in the set, so curView must become 12; view 7 is not, so it must still be
            // 999.
            EXPECT_EQ(session()->curView, recordedOnly.count(view) != 0 ? view : kUnchanged);
        }
    }
    // The mailbox comes back on its system tab.
    E env;
    env.openHome();
    GameConfigManager::getInstance()->viewReload = 3;
    ui()->reloadUIWithConfig();
    ASSERT_NE(MailView::getInstance(), nullptr);
    EXPECT_EQ(MailView::getInstance()->getSelectedTab(), 0);
}

// Samples each effect at the start, after 0.2 s and after 0.45 s. The middle sample is checked
// only for being under way, so the exact easing curve is not fixed by this test, but the end
// values are.
TEST(PopupsByCode, OpenEffects) {
    E env;
    env.openHome();

    ui()->addPopupKet();  // scale
    BasePopup* scaled = KetView::getInstance();
    EXPECT_FLOAT_EQ(scaled->bgPopup->getScale(), 0.f);
    EXPECT_EQ(scaled->bgPopup->getOpacity(), 0);
    env.core().driver().advance(0.2f);
    EXPECT_GT(scaled->bgPopup->getScale(), 0.f);
    // 0.2 + 0.25 = 0.45 s have now passed since the opening, and the popup must have reached its
    // full size and opacity.
    env.core().driver().advance(0.25f);
    EXPECT_FLOAT_EQ(scaled->bgPopup->getScale(), 1.f);
    EXPECT_EQ(scaled->bgPopup->getOpacity(), 255);

    ui()->addPopupFriends();  // slide
    BasePopup* slid = FriendsView::getInstance();
    // The slide starts one window width, 1280, to the left of its resting place at 0.
    EXPECT_FLOAT_EQ(slid->bgPopup->getPositionX(), -1280.f);
    EXPECT_EQ(slid->bgPopup->getOpacity(), 0);
    env.core().driver().advance(0.2f);
    EXPECT_GT(slid->bgPopup->getPositionX(), -1280.f);
    EXPECT_LT(slid->bgPopup->getPositionX(), 0.f);
    env.core().driver().advance(0.25f);
    EXPECT_FLOAT_EQ(slid->bgPopup->getPositionX(), 0.f);
    EXPECT_EQ(slid->bgPopup->getOpacity(), 255);

    ui()->addPopupOffer();  // none: shown as it is at once
    BasePopup* plain = OfferView::getInstance();
    // The clock is not advanced after this open, so these are the values the popup has from its
    // first moment.
    EXPECT_FLOAT_EQ(plain->bgPopup->getScale(), 1.f);
    EXPECT_FLOAT_EQ(plain->bgPopup->getPositionX(), 0.f);
    EXPECT_EQ(plain->bgPopup->getOpacity(), 255);
    // No running action means that nothing is left to change the frame later.
    EXPECT_EQ(plain->bgPopup->getNumberOfRunningActions(), 0u);

    // Every popup sits at the window's centre.
    EXPECT_EQ(plain->getPosition(), engine::Vec2(640.f, 360.f));
}

}  // namespace
