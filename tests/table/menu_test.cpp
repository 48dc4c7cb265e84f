// The in-game menus: built once, sliding in and out, their entries and the
// sound and music boxes.
#include "TestTableView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "platform/SoundManager.h"

namespace {

// Gives null both when no node under root has the name and when the node found is not a button.
engine::ui::Button* button(engine::testing::Driver& d, engine::Node* root, const std::string& name) {
    return dynamic_cast<engine::ui::Button*>(d.findByName(name, root));
}

TEST_F(TableTest, TableMenuIsBuiltOnceAndSlidesInFromTheLeft) {
    open(8802);
    table->hideGroupMenu();  // never built: nothing happens
    EXPECT_EQ(table->groupMenu.get(), nullptr);
    ASSERT_TRUE(driver().tap(table->btnMenu));
    engine::Scale9Sprite* menu = table->groupMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 300);
    const engine::Size size = menu->getContentSize();
    EXPECT_FLOAT_EQ(size.width, 0.24f * W());
    EXPECT_FLOAT_EQ(size.height, 0.64f * H());
    driver().advance(0.25f);
    EXPECT_TRUE(menu->isVisible());
    // Open, the panel rests in the top left corner: its middle is half its width from the left
    // edge and half its height below the top.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(size.width / 2, H() - size.height / 2));
    // Rows top to bottom: back, invite, change, sound, music, rules.
    const char* rows[] = {"rules", "music", "sound", "change", "invite", "back"};
    // The names are listed from the bottom up, since y grows upwards. Each row sits in the middle
    // of its sixth: k = 0 at 1/12 of the height, k = 5 at 11/12.
    for (int k = 0; k < 6; ++k) {
        engine::Node* row = driver().findByName(std::string("menuRow_") + rows[k], menu);
        ASSERT_NE(row, nullptr) << rows[k];
        EXPECT_NEAR(row->getPositionY(), (k / 6.f + 1.f / 12.f) * size.height, 0.01f) << rows[k];
    }
    EXPECT_NE(table->btnChangeTable.get(), nullptr);
    // A tap outside the rows slides it out and hides it.
    driver().tap(engine::Vec2(W() * 0.8f, H() * 0.2f));
    driver().advance(0.25f);
    EXPECT_FALSE(menu->isVisible());
    // The hidden place is a full width left of the screen edge, so no part of the panel shows.
    EXPECT_EQ(menu->getPosition(), engine::Vec2(-size.width, H() - size.height / 2));
    // The second opening slides the same panel in again.
    table->showGroupMenu();
    driver().advance(0.25f);
    // The same pointer as before: closing only hides the panel, and reopening does not build
    // another.
    EXPECT_EQ(table->groupMenu.get(), menu);
    EXPECT_TRUE(menu->isVisible());
}

// Choosing an entry also closes the menu, so it has to be opened again before the back entry can
// be tapped. No round is running, so back sends autoExit straight away.
TEST_F(TableTest, MenuEntriesReachTheirHandlers) {
    open(8802);
    table->showGroupMenu();
    driver().advance(0.25f);
    ASSERT_TRUE(driver().tap(button(driver(), table->groupMenu, "menuTap_rules")));
    EXPECT_EQ(table->rulesShown, 1);
    driver().advance(0.25f);
    EXPECT_FALSE(table->groupMenu->isVisible());
    table->showGroupMenu();
    driver().advance(0.25f);
    ASSERT_TRUE(driver().tap(button(driver(), table->groupMenu, "menuTap_back")));
    EXPECT_EQ(sentCount("autoExit"), 1u);
}

TEST_F(TableTest, MusicBoxStartsTheTableMusic) {
    // Music has to be off at first, or the tap on the box would stop it instead of starting it.
    SoundManager::setTurnOffMusic();
    open(8802);
    table->showGroupMenu();
    driver().advance(0.25f);
    // Drops the calls made while opening, leaving only the music that the tap starts.
    engine::AudioEngine::getInstance()->clearCalls();
    ASSERT_TRUE(driver().tap(button(driver(), table->groupMenu, "musicBox")));
    EXPECT_TRUE(SoundManager::isMusicTurnOn());
    const auto music = engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_MUSIC);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().file, "sounds/table_music.mp3");
    ASSERT_TRUE(driver().tap(button(driver(), table->groupMenu, "musicBox")));
    EXPECT_FALSE(SoundManager::isMusicTurnOn());
    // The sound box is checked against the state found here, as this test does not set one itself.
    const bool sound = SoundManager::isSoundTurnOn();
    ASSERT_TRUE(driver().tap(button(driver(), table->groupMenu, "soundBox")));
    EXPECT_NE(SoundManager::isSoundTurnOn(), sound);
    // The switches are static and outlast the table, so both are turned on again for the tests
    // that follow.
    SoundManager::setTurnOnMusic();
    SoundManager::setTurnOnSFX();
}

// The width is a fixed 307.2, unlike the table menu's, which is a share of the screen; only the
// height follows the screen.
TEST_F(TableTest, SlotMenuKeepsItsDesignWidth) {
    open(8818);
    table->showGroupMenuSlot();
    driver().advance(0.25f);
    engine::Scale9Sprite* menu = table->groupMenuSlot;
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->getContentSize().width, 307.2f);
    EXPECT_FLOAT_EQ(menu->getContentSize().height, 0.35f * H());
    EXPECT_EQ(driver().findByName("menuRow_invite", menu), nullptr);
    // With three rows, back is the topmost: 2/3 + 1/6 puts its middle at 5/6 of the height.
    EXPECT_NEAR(driver().findByName("menuRow_back", menu)->getPositionY(), (2 / 3.f + 1 / 6.f) * 0.35f * H(), 0.01f);
    // The base back entry hides the slot menu too.
    table->onBackClick(nullptr);
    driver().advance(0.25f);
    EXPECT_FALSE(menu->isVisible());
}

}  // namespace
