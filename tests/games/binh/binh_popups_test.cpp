// The Binh jackpot popup (reward table by bet level, winners' history, tabs)
// and rule popup (row kinds, special hands with the table's multipliers,
// bonus points), opened through the UI shell over a table screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "../../table/WidgetTestSupport.h"
#include "../../ui/PopupTestSupport.h"
#include "core/GameConfigManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/TreePtr.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "games/binh/BinhJackPotView.h"
#include "games/binh/BinhRuleLists.h"
#include "games/binh/BinhRuleView.h"
#include "table/Card.h"
#include "table/GameView.h"

namespace {

using E = DispatchEnv;

// A table screen that hands the rule popup its lists.
class ListsTable : public GameView, public BinhRuleLists {
public:
    // Two-step creation: if init fails, the object is deleted and the caller gets null. On success
    // autorelease leaves it to the pool, so it has to be put on a scene to stay alive.
    static ListsTable* make() {
        auto* t = new ListsTable();
        if (!t->init()) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }
    // Returns a reference to the public vector, so a test can change the list while the popup is
    // open and see what the next selection makes of it.
    const std::vector<int>& ruleInstantWin() const override { return instantWin; }
    const std::vector<int>& ruleBonusScore() const override { return bonusScore; }
    std::vector<int> instantWin;
    // Points by bonus index, the number that also ends the row's text key. A zero gives no row.
    std::vector<int> bonusScore;
};

// The texts of a node's labels, in tree order.
std::vector<std::string> texts(engine::Node* node) {
    std::vector<std::string> out;
    if (node == nullptr) return out;
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        for (const std::string& t : texts(child)) out.push_back(t);
    }
    return out;
}

// The band of a list row (its first child) and whether it shows.
engine::Node* band(engine::ui::ListView* list, size_t row) { return list->getItems().at(row)->getChildren().at(0); }
bool banded(engine::ui::ListView* list, size_t row) { return band(list, row)->getOpacity() == 255; }

// A running total, as is telemetry() below, so the tests note it before an action and compare the
// difference.
size_t clicks() {
    return engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT,
                                                          "sounds/click.mp3");
}
size_t telemetry() {
    return engine::LogSink::getInstance().count("check tracking: behavior   ----  ClickTabGuide_" +
                                                GamePlayManager::getInstance()->getCurrentSceneName());
}

class BinhPopups : public ::testing::Test {
protected:
    // The pictures are written before a popup is built from them. The table is shown and then set
    // as gameView, and the popups opened through the shell become its children.
    void SetUp() override {
        popuptest::writePictures(env);
        widgettest::registerCardFrames(env);
        const auto& assets = env.core().assets();
        assets.write("img/popups/jackpot/row_blue.png", assettest::makePng(400, 40));
        assets.write("img/popups/jackpot/bg.png", assettest::makePng(200, 200));
        assets.write("img/popups/jackpot/btn_chip.png", assettest::makePng(300, 50));
        assets.write("img/popups/jackpot/help_board.png", assettest::makePng(200, 200));
        assets.write("img/popups/base/btn_gray.png", assettest::makePng(180, 70));
        // The jackpot popup picks its reward rows by this id, so it has to match the 8044 items in
        // the test data.
        GamePlayManager::getInstance()->curGameId = 8044;
        table = ListsTable::make();
        ASSERT_NE(table, nullptr);
        env.show(table);
        GameUIManager::getInstance()->gameView = table;
    }
    // The managers are singletons that outlive the fixture. Without this the next test would start
    // with these lists, and with gameView pointing at a table of an environment that no longer
    // exists.
    void TearDown() override {
        GameUIManager::getInstance()->gameView = nullptr;
        GameConfigManager::getInstance()->listJackPotItem.clear();
        GameConfigManager::getInstance()->listHistoryJackpot.clear();
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    BinhJackPotView* openJackpot() {
        GameUIManager::getInstance()->addPopupJackPot();
        driver().advance(0.5f);  // the open effect
        return BinhJackPotView::getInstance();
    }
    BinhRuleView* openRule() {
        GameUIManager::getInstance()->addPopupBinhRule();
        driver().advance(0.5f);
        return BinhRuleView::getInstance();
    }

    // Held by value, so it is built before SetUp and destroyed after TearDown. The table pointer
    // below does not own its node.
    E env;
    ListsTable* table = nullptr;
};

JackpotHistory win(const std::string& name, int64_t amount, int64_t ms) {
    JackpotHistory h;
    h.userName = name;
    h.markWin = amount;
    h.timeWin = ms;
    return h;
}

TEST_F(BinhPopups, JackpotRewardsByBetLevelHighestFirst) {
    // An item is the game id, its bet levels and the rewards at the same indexes. In the last one
    // 70000 is at index 1 but the rewards end at 0, so that row keeps its level and shows an empty
    // reward.
    GameConfigManager::getInstance()->listJackPotItem = {
        {8044, {5000, 50000, 500000}, {100000, 1000000, 10000000}},
        {8810, {1, 2}, {3, 4}},        // another game's table
        {8044, {7000, 70000}, {900}},  // a second item; its reward list is short
    };
    const size_t before = clicks();
    BinhJackPotView* popup = openJackpot();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tabIndex, 0);
    EXPECT_TRUE(popup->nodeRule->isVisible());
    EXPECT_FALSE(popup->nodeHistory->isVisible());
    EXPECT_EQ(clicks(), before);  // opening on the rule tab is silent
    ASSERT_EQ(popup->lvRule->getItems().size(), 5u);
    // Levels run backwards within an item while the items keep their order, so 70,000 follows
    // 5,000 instead of moving up. Three rows and two make the five asserted; the 8810 item adds
    // none.
    const std::vector<std::vector<std::string>> rows = {{"500,000 +", "10,000,000"},
                                                        {"50,000 +", "1,000,000"},
                                                        {"5,000 +", "100,000"},
                                                        {"70,000 +", ""},
                                                        {"7,000 +", "900"}};
    const bool bands[] = {true, false, true, false, true};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(texts(popup->lvRule->getItems()[i]), rows[i]) << i;
        EXPECT_EQ(banded(popup->lvRule, i), bands[i]) << i;
    }
}

TEST_F(BinhPopups, JackpotHistoryLastWinnerFirstRebuiltOnEachEntry) {
    // The popup prints local time, so the zone is fixed to UTC, and tzset makes the C library take
    // up the change. Otherwise the hour expected below would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    std::vector<JackpotHistory>& history = GameConfigManager::getInstance()->listHistoryJackpot;
    for (int i = 0; i < 20; ++i) history.push_back(win("p" + std::to_string(i), 1000 * (i + 1), 0));
    history[19] = win("winner_with_a_very_long_name_indeed", 2500000, 1767225600000LL + 7 * 60 * 1000);  // 00:07 1/1
    BinhJackPotView* popup = openJackpot();
    ASSERT_NE(popup, nullptr);

    popup->onHistoryClick(popup->listBtnTab[1]);
    EXPECT_EQ(popup->tabIndex, 1);
    EXPECT_TRUE(popup->nodeHistory->isVisible());
    EXPECT_FALSE(popup->nodeRule->isVisible());
    ASSERT_EQ(popup->lvHistory->getItems().size(), 20u);
    const std::vector<std::string> top = texts(popup->lvHistory->getItems()[0]);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0], "00:07 1/1");
    // Fixes the two dots and that the name got shorter, not the place where it is cut.
    EXPECT_EQ(top[1].substr(top[1].size() - 2), "..");
    EXPECT_LT(top[1].size(), history[19].userName.size());
    EXPECT_EQ(top[2], "2,500,000");
    EXPECT_EQ(texts(popup->lvHistory->getItems()[19])[1], "p0");
    // Stripes follow the entry's index: entry 19 on top has no band.
    EXPECT_FALSE(banded(popup->lvHistory, 0));
    EXPECT_TRUE(banded(popup->lvHistory, 1));

    // A new reply shows only when the tab is entered again.
    history.assign(1, win("late", 5, 0));
    // The tab is already shown, so this click rebuilds nothing and the twenty old rows stay,
    // although the list has one entry by now. Leaving for the rule tab and coming back builds them
    // afresh.
    popup->onHistoryClick(popup->listBtnTab[1]);
    EXPECT_EQ(popup->lvHistory->getItems().size(), 20u);
    popup->onRuleClick(popup->listBtnTab[0]);
    popup->onHistoryClick(popup->listBtnTab[1]);
    ASSERT_EQ(popup->lvHistory->getItems().size(), 1u);
    EXPECT_EQ(texts(popup->lvHistory->getItems()[0])[1], "late");
    // Drops the fixed zone again, so that later tests in the same process do not run with it.
    unsetenv("TZ");
    tzset();
}

TEST_F(BinhPopups, JackpotTabsByTapAndReopening) {
    BinhJackPotView* first = openJackpot();
    ASSERT_NE(first, nullptr);
    // While a popup is open, create() hands it back instead of building a second one over it.
    EXPECT_EQ(BinhJackPotView::create(EFFECT_NONE), first);  // one at a time
    const size_t before = clicks();
    ASSERT_TRUE(driver().tap(first->listBtnTab[1].get()));
    EXPECT_EQ(first->tabIndex, 1);
    ASSERT_TRUE(driver().tap(first->listBtnTab[1].get()));  // already shown: the click only
    EXPECT_EQ(first->tabIndex, 1);
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_EQ(popuptest::pictureOf(first->listBtnTab[1]), "img/popups/shop/tab_active.png");
    EXPECT_EQ(popuptest::pictureOf(first->listBtnTab[0]), "img/popups/shop/tab_normal.png");

    // A fresh popup, on the rule tab; the old one is gone (its address may
    // come back for the new one, so the tree tells which is which).
    const engine::TreePtr<BinhJackPotView> old = first;
    BinhJackPotView* second = openJackpot();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(second->tabIndex, 0);
    EXPECT_EQ(second->getParent(), table);
    EXPECT_EQ(popuptest::popupsOn(table).size(), 1u);
}

TEST_F(BinhPopups, RuleOpensOnTheStraightFlush) {
    const size_t sounds = clicks(), events = telemetry();
    BinhRuleView* popup = openRule();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tabIndex, 0);
    EXPECT_EQ(clicks(), sounds + 1);     // the automatic entry selection
    EXPECT_EQ(telemetry(), events + 2);  // the tab and the entry
    ASSERT_EQ(popup->listButtonLeft.size(), 9u);
    EXPECT_EQ(popuptest::pictureOf(popup->listButtonLeft[0]), "img/popups/base/btn_blue.png");
    for (size_t i = 1; i < popup->listButtonLeft.size(); ++i)
        EXPECT_EQ(popuptest::pictureOf(popup->listButtonLeft[i]), "img/popups/base/btn_gray.png") << i;
    // The expected text is built from the key, so the check settles which string was asked for and
    // not how it is worded.
    EXPECT_EQ(popup->lblNomalName->getString(), E::missing("binh_tps"));
    EXPECT_EQ(popup->lblNomalNote->getString(), E::missing("binh_rule_note_0"));
    ASSERT_EQ(popup->listCardNomal.size(), 5u);
    const int codes[] = {48, 49, 50, 51, 52};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(popup->listCardNomal[k]->encodeCard(), codes[k]) << k;
    EXPECT_TRUE(popup->nodeNomal->isVisible());
    EXPECT_FALSE(popup->nodeSpecial->isVisible());
    EXPECT_FALSE(popup->nodeBonus->isVisible());
}

TEST_F(BinhPopups, RuleEntriesShowTheirExamples) {
    BinhRuleView* popup = openRule();
    ASSERT_NE(popup, nullptr);
    // Every row kind shows its five cards.
    for (size_t e = 0; e < 9; ++e) {
        popup->onClickTab(popup->listButtonLeft[e]);  // the lower buttons sit below the list's view
        EXPECT_EQ(popuptest::pictureOf(popup->listButtonLeft[e]), "img/popups/base/btn_blue.png");
        // The shown cards are compared with the popup's own example table, so this checks that an
        // entry picks its row, not that the example is a correct hand.
        for (size_t k = 0; k < 5; ++k)
            EXPECT_EQ(popup->listCardNomal[k]->encodeCard(), popup->listCardExample[e][k]) << e << " " << k;
        EXPECT_EQ(popup->lblNomalNote->getString(), E::missing("binh_rule_note_" + std::to_string(e)));
    }
    // The special hands, with the table's multipliers when it has one.
    table->instantWin = {60, 40, 30};
    popup->onSpecialClick(popup->listBtnTab[1]);
    ASSERT_EQ(popup->listButtonLeft.size(), 6u);
    EXPECT_EQ(popup->lblSpecialName->getString(), E::missing("binh_grand_dragon") + " (x60)");
    ASSERT_EQ(popup->listCardSpecial.size(), 13u);
    for (int k = 0; k < 13; ++k) EXPECT_EQ(popup->listCardSpecial[static_cast<size_t>(k)]->encodeCard(), k + 1);
    // Rows of 3, 5 and 5, the front row on top and centred.
    auto at = [&](size_t k) { return popup->listCardSpecial[k]->getPosition(); };
    // Cards 0 to 2, 3 to 7 and 8 to 12 form the rows, so 1, 5 and 10 are the middle ones; an equal
    // x means that the rows share a centre line.
    EXPECT_FLOAT_EQ(at(1).x, at(5).x);
    EXPECT_FLOAT_EQ(at(5).x, at(10).x);
    EXPECT_GT(at(0).y, at(3).y);
    EXPECT_GT(at(3).y, at(8).y);
    EXPECT_FLOAT_EQ(at(3).y, at(7).y);
    driver().tap(popup->listButtonLeft[4].get());  // three straights: no multiplier sent
    EXPECT_EQ(popup->lblSpecialName->getString(), E::missing("binh_3sanh"));
    // Cleared with the popup still open. Selecting entry 0 again then loses its (x60), which shows
    // that the list is read at selection and not kept from opening.
    table->instantWin.clear();
    driver().tap(popup->listButtonLeft[0].get());
    EXPECT_EQ(popup->lblSpecialName->getString(), E::missing("binh_grand_dragon"));
}

TEST_F(BinhPopups, RuleBonusRowsPerRow) {
    BinhRuleView* popup = openRule();
    ASSERT_NE(popup, nullptr);
    popup->onBonusPointClick(popup->listBtnTab[2]);
    EXPECT_EQ(popup->tabIndex, 2);
    ASSERT_EQ(popup->listButtonLeft.size(), 3u);
    EXPECT_TRUE(popup->lvBonus->getItems().empty());  // no points from the table yet

    // Zeros give no row: entry 1 gets +4, +2 and +10 from indexes 2, 4 and 5, and the 0 at index 3
    // is left out. Entry 2 gets +20 and +40 from indexes 9 and 10 and copes with the list ending
    // there.
    table->bonusScore = {3, 0, 4, 0, 2, 10, 0, 0, 0, 20, 40};  // eleven: entries 11 and 12 not sent
    const struct {
        size_t entry;
        std::vector<std::string> values;
    } cases[] = {{0, {"+3"}}, {1, {"+4", "+2", "+10"}}, {2, {"+20", "+40"}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(driver().tap(popup->listButtonLeft[c.entry].get())) << c.entry;
        const auto& rows = popup->lvBonus->getItems();
        ASSERT_EQ(rows.size(), c.values.size()) << c.entry;
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string> shown = texts(rows[r]);
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1], c.values[r]) << c.entry << " " << r;
            // Stripes follow the rows shown and not the bonus index: +20 comes from index 9, an
            // odd one, yet heads its list with a band.
            EXPECT_EQ(banded(popup->lvBonus, r), r % 2 == 0) << c.entry << " " << r;
        }
    }
    // The last case is still on screen. Its first row has the bonus index 9 in its key, not the
    // row number 0.
    EXPECT_EQ(texts(popup->lvBonus->getItems()[0])[0], E::missing("binh_rule_note_bonus_9"));

    // Back to the row kinds.
    popup->onNomalClick(popup->listBtnTab[0]);
    EXPECT_EQ(popup->tabIndex, 0);
    EXPECT_TRUE(popup->nodeNomal->isVisible());
    EXPECT_FALSE(popup->nodeBonus->isVisible());
}

TEST_F(BinhPopups, RuleSelectedTabTappedAgainKeepsItsEntry) {
    BinhRuleView* popup = openRule();
    ASSERT_NE(popup, nullptr);
    driver().tap(popup->listButtonLeft[3].get());
    // Kept to compare addresses later: the same button in place means that the left list was not
    // rebuilt.
    engine::ui::Button* third = popup->listButtonLeft[3];
    // Taken after the entry was tapped, so the differences belong to the tab alone. Opening logs
    // two events, the tab and the entry; here one is expected, because no entry is selected anew.
    const size_t sounds = clicks(), events = telemetry();
    ASSERT_TRUE(driver().tap(popup->listBtnTab[0].get()));
    EXPECT_EQ(clicks(), sounds + 1);
    EXPECT_EQ(telemetry(), events + 1);
    EXPECT_EQ(popup->listButtonLeft[3].get(), third);  // not rebuilt
    EXPECT_EQ(popuptest::pictureOf(third), "img/popups/base/btn_blue.png");
    EXPECT_EQ(popup->lblNomalName->getString(), E::missing("binh_thung"));

    const engine::TreePtr<BinhRuleView> old = popup;
    BinhRuleView* again = openRule();  // reopening starts over, in a new popup
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(popuptest::popupsOn(table).size(), 1u);
    EXPECT_EQ(again->tabIndex, 0);
    EXPECT_EQ(again->lblNomalName->getString(), E::missing("binh_tps"));
}

TEST_F(BinhPopups, RuleWithoutListsFromTheTable) {
    // A plain table screen gives no lists: names alone, no bonus rows.
    GameView* plain = env.openTable();
    ASSERT_NE(plain, nullptr);
    BinhRuleView* popup = openRule();
    ASSERT_NE(popup, nullptr);
    // The handlers are called with no sender, so they must not rely on the button. The first
    // special hand is then named without a multiplier, and the bonus tab opens empty instead of
    // failing for lack of points.
    popup->onSpecialClick(nullptr);
    EXPECT_EQ(popup->lblSpecialName->getString(), E::missing("binh_grand_dragon"));
    popup->onBonusPointClick(nullptr);
    EXPECT_TRUE(popup->lvBonus->getItems().empty());
}

}  // namespace
