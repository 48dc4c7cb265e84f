/*
 * Drives the rule page, the jackpot popup and the history popup in a headless test scene, then
 * checks the date text of a history row. Each scene test opens a popup on a fresh screen node,
 * moves the clock past the opening animation, taps, and reads back texts, visibility and child
 * counts. The rule page and jackpot popup are hidden on closing and reused, while the history
 * popup is removed and built again from the stored list. That list lives in a singleton shared by
 * the tests, so the fixture empties it after each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "../../messages/DispatchTestEnv.h"
#include "core/GameConfigManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/boogyi/BoogyiPopups.h"
#include "messages/JackpotHistory.h"
#include "platform/StringUtil.h"
#include "support/ImageBytes.h"

namespace {

// Collects texts depth first, a node's own before those of its children. A null node gives an
// empty list, so a missing widget shows up as a failed expectation instead of a crash.
std::vector<std::string> textsUnder(engine::Node* node) {
    std::vector<std::string> out;
    if (node == nullptr) return out;
    std::string t;
    if (engine::testing::Driver::textOf(node, t)) out.push_back(t);
    for (engine::Node* child : node->getChildren())
        for (const std::string& s : textsUnder(child)) out.push_back(s);
    return out;
}

bool holds(const std::vector<std::string>& texts, const std::string& t) {
    for (const std::string& s : texts)
        if (s == t) return true;
    return false;
}

// The environment is declared first, so it is built before the node pointers and destroyed after
// them.
class BoogyiPopupsTest : public ::testing::Test {
protected:
    // Writes a 40 by 40 PNG under each listed path before a popup is opened, so the tests do not
    // depend on the real artwork.
    void SetUp() override {
        for (const char* png : {"img/bkg_black.png", "img/popups/base/bkg_popup.png", "img/popups/base/bkg_title_popup.png",
                                "img/popups/base/btn_close.png", "img/popups/base/bkg_popup_dark.png",
                                "img/game/boogyi/rule.png", "img/gamelistnew/icon_vip.png",
                                "img/gamelistnew/icon_chip.png", "img/gamelistnew/default_avatar.png"})
            env.core().assets().write(png, assettest::makePng(40, 40));
        screen = engine::Node::create();
        env.show(screen);
    }
    // The history list outlives the test; records left in it would appear in the test that expects
    // an empty history. The screen is checked for null because TearDown also runs when SetUp fails
    // part way.
    void TearDown() override {
        GameConfigManager::getInstance()->listHistoryJackpot.clear();
        if (screen != nullptr) screen->removeFromParent();
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    // Looks at direct children only, which is where the popups are attached; a second build would
    // raise the count to 2.
    size_t childrenNamed(const std::string& name) const {
        size_t n = 0;
        for (engine::Node* c : screen->getChildren()) n += c->getName() == name ? 1 : 0;
        return n;
    }
    // Only the id and name vary, so a row is recognised by its player name. The fixed win of
    // 1234567 is what the rows must show as 1,234,567.
    static JackpotHistory record(int i, const std::string& name = "") {
        JackpotHistory h;
        h.userId = i;
        h.userName = name.empty() ? "player" + std::to_string(i) : name;
        h.avatar = 2;
        h.markUnit = 5000;
        h.markWin = 1234567;
        h.timeWin = 0;
        h.vip = 3;
        return h;
    }

    DispatchEnv env;
    engine::Node* screen = nullptr;
    // Passed by reference to the popup calls, which fill them in. The same pointer has to be
    // handed over on the next opening, since that is how an already built popup is found again.
    engine::TreePtr<engine::Scale9Sprite> spriteRule, bgJackpot, bgHistory;
    engine::TreePtr<engine::ui::ListView> scrollHistory;
};

TEST_F(BoogyiPopupsTest, RulePageIsBuiltOnceAndClosesByItsBackdrop) {
    BoogyiRulePage::showRule(screen, spriteRule);
    ASSERT_NE(spriteRule, nullptr);
    EXPECT_EQ(spriteRule->getLocalZOrder(), 400);
    // Must be read before the clock moves; after 0.4 seconds the pop has ended at full scale.
    EXPECT_FLOAT_EQ(spriteRule->getScale(), 0.8f) << "the pop starts small";
    driver().advance(0.4f);
    EXPECT_FLOAT_EQ(spriteRule->getScale(), 1.f);
    // Outside the panel (the right half of the window) the backdrop takes the tap.
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    driver().tap(engine::Vec2(0.75f * win.width, 0.5f * win.height));
    driver().advance(0.4f);
    ASSERT_NE(spriteRule, nullptr) << "kept, only hidden";
    EXPECT_FALSE(spriteRule->isVisible());
    // Remembers the node's address, so the second opening can be shown to reuse the same node and
    // not an equal new one.
    engine::Scale9Sprite* first = spriteRule;
    BoogyiRulePage::showRule(screen, spriteRule);
    EXPECT_EQ(spriteRule.get(), first);
    EXPECT_TRUE(spriteRule->isVisible());
    EXPECT_EQ(childrenNamed("boogyi.rule"), 1u);
}

TEST_F(BoogyiPopupsTest, JackpotPopupIsBuiltOnceWithItsTable) {
    BoogyiJackpotPopup::onjackPotClick(screen, bgJackpot);
    ASSERT_NE(bgJackpot, nullptr);
    // Read right after opening, as the texts exist before the animation has run. Amounts use the
    // comma between thousands, percentages use it as the decimal mark.
    const std::vector<std::string> texts = textsUnder(bgJackpot);
    for (const char* t : {"Jackpot Info", "Bet Limit", "Reward(% of the Jackpot)", "Max Reward", "5,000", "0,25%",
                          "5,000,000", "100,00%", "5,000,000,000", BoogyiJackpotPopup::infoText()})
        EXPECT_TRUE(holds(texts, t)) << t;
    driver().advance(0.4f);
    engine::Node* close = driver().findByName("close", bgJackpot);
    ASSERT_TRUE(driver().tap(close));
    driver().advance(0.4f);
    EXPECT_FALSE(bgJackpot->isVisible());
    BoogyiJackpotPopup::onjackPotClick(screen, bgJackpot);
    EXPECT_TRUE(bgJackpot->isVisible());
    // Checked without advancing the clock, because the action would be finished 0.4 seconds later.
    EXPECT_GT(bgJackpot->getNumberOfRunningActions(), 0u) << "the second opening plays the pop";
    EXPECT_EQ(childrenNamed("boogyi.jackpotPopup"), 1u) << "built once";
}

TEST_F(BoogyiPopupsTest, HistoryShowsTheStoredListNewestFirstAndAsksForAFreshOne) {
    // A reference to the singleton's own list, so changes made here are what the popup reads at
    // its next opening.
    std::vector<JackpotHistory>& stored = GameConfigManager::getInstance()->listHistoryJackpot;
    for (int i = 1; i <= 20; ++i) stored.push_back(record(i));
    BoogyiHistoryPopup::onhistoryClick(screen, bgHistory, scrollHistory);
    ASSERT_NE(scrollHistory, nullptr);
    EXPECT_EQ(engine::LogSink::getInstance().count("GCManager->listHistoryJackpot:20"), 1u);
    size_t asked = 0;
    // Adds 1 for each sent message that contains the quoted command name; opening the popup must
    // ask exactly once.
    for (const std::string& json : DispatchEnv::sent()) asked += json.find("\"jackpothistory\"") != std::string::npos;
    EXPECT_EQ(asked, 1u);
    const std::vector<engine::ui::Widget*>& rows = scrollHistory->getItems();
    ASSERT_EQ(rows.size(), 20u);
    // Tags and the printed position count from 1, while players run backwards: row 0 shows 1 and
    // player20, row 19 shows 20 and player1.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->getTag(), static_cast<int>(i) + 1);
        const std::vector<std::string> texts = textsUnder(rows[i]);
        EXPECT_TRUE(holds(texts, std::to_string(i + 1)));
        EXPECT_TRUE(holds(texts, "player" + std::to_string(20 - i))) << "the last element on top";
        EXPECT_TRUE(holds(texts, "1,234,567"));
    }
    // A reply arriving now changes the stored list, not the open popup.
    stored.assign(1, record(99));
    EXPECT_EQ(scrollHistory->getItems().size(), 20u);
    // Closing removes it; the next opening shows the new list.
    ASSERT_TRUE(driver().tap(driver().findByName("close", bgHistory)));
    driver().advance(0.4f);
    EXPECT_EQ(bgHistory, nullptr);
    EXPECT_EQ(childrenNamed("boogyi.historyPopup"), 0u);
    BoogyiHistoryPopup::onhistoryClick(screen, bgHistory, scrollHistory);
    ASSERT_NE(scrollHistory, nullptr);
    EXPECT_EQ(scrollHistory->getItems().size(), 1u);
}

// The row is built directly, without a popup around it. At a width of 900 the name may take 180,
// far less than 60 wide letters need, so it must be cut and end in two dots.
TEST_F(BoogyiPopupsTest, EmptyHistoryAndALongName) {
    BoogyiHistoryPopup::onhistoryClick(screen, bgHistory, scrollHistory);
    ASSERT_NE(scrollHistory, nullptr);
    EXPECT_TRUE(scrollHistory->getItems().empty());
    const float width = 900.f;
    engine::ui::Layout* row = BoogyiHistoryPopup::createLayoutItem(record(1, std::string(60, 'w')), 1, width);
    ASSERT_NE(row, nullptr);
    auto* name = dynamic_cast<engine::Label*>(row->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    const std::string shown = name->getString();
    // Has to stop the test on a shorter text: size() - 2 would wrap around and substr would throw.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    // What is left of the name fits a fifth of the row.
    EXPECT_LE(StringUtil::labelTextWidth(shown.substr(0, shown.size() - 2), 30.f, 1.f), width * 0.2f);
}

TEST(BoogyiHistoryTime, DayMonthYearThenTheTimeInLocalTime) {
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = old != nullptr ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    // Times are in milliseconds and shown in whole seconds: 999 is still second 0, and -1000 is
    // one second before 1970.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "01-01-1970 \n00:00:00"},
        {999, "01-01-1970 \n00:00:00"},
        {1700000000123LL, "14-11-2023 \n22:13:20"},
        {-1000, "31-12-1969 \n23:59:59"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(BoogyiHistoryPopup::times(ms), text) << ms;
    // An unset variable is not the same as an empty one, so it is removed again instead of being
    // set to an empty text. The closing tzset makes the C library take up the restored zone for
    // later tests.
    if (old != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
