// The table-creation popup: step buttons and slider over the bet levels,
// the warning look when the money is short, and the create request. The
// level list may change under an open popup.
#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Slider.h"
#include "frontend/CreateTable.h"

using namespace lobbytest;

namespace {

// Each test gets a fresh environment and a player with 150,000 in ag. The level requirements in
// the tests are chosen around that sum to turn the warning on or off.
struct CreateTableTest : ::testing::Test {
    void SetUp() override {
        writeLobbyPictures(env);
        GamePlayManager::getInstance()->curGameId = 8802;
        user()->ag = 150000;
        user()->vip = 20;
    }
    CreateTable* open() {
        env.openHome();
        GameUIManager::getInstance()->addRunningPopup(POPUP_CREATE_TABLE);
        // Gives the popup half a second of stepped time to open before it is tapped. The log is
        // cleared afterwards, so later log checks see just what the test itself caused.
        env.core().driver().advance(0.5f);
        engine::LogSink::getInstance().clear();
        return CreateTable::getInstance();
    }
    void tap(engine::Node* node) { ASSERT_TRUE(env.core().driver().tap(node)); }
    DispatchEnv env;
};

// Checks the whole look in one call. The warning flag drives five things together: the create
// button, the tag and colour of the money box, and the slider's tag and bar picture. The step
// buttons are passed separately, because they depend on the position in the list.
void expectLook(CreateTable* popup, bool sub, bool add, bool warning, const std::string& need) {
    EXPECT_EQ(popup->btnSub->isEnabled(), sub);
    EXPECT_EQ(popup->btnAdd->isEnabled(), add);
    EXPECT_EQ(popup->btnCreate->isEnabled(), !warning);
    EXPECT_EQ(popup->bgMinMoney->getTag(), warning ? 1 : 0);
    EXPECT_EQ(popup->bgMinMoney->getColor(), warning ? engine::Color3B::RED : engine::Color3B::WHITE);
    EXPECT_EQ(popup->sliderStake->getTag(), warning ? 1 : 0);
    EXPECT_EQ(popup->sliderStake->getProgressBarRenderer()->getResourceName(),
              warning ? "img/popups/createtable/bkg_warning_bar.png" : "img/popups/createtable/bkg_bar.png");
    EXPECT_EQ(popup->lbMinMoney->getString(), need);
}

}  // namespace

TEST_F(CreateTableTest, StepsThroughLevelsWithTheWarningLook) {
    config()->listLtvData = {level(1000, 20000, 0, 0), level(5000, 100000, 0, 0), level(10000, 200000, 0, 0)};
    CreateTable* popup = open();
    ASSERT_NE(popup, nullptr);
    // The last index is the number of levels less one, and the slider uses it as its maximum, so a
    // slider percent is a level index here and not a share of 100.
    EXPECT_EQ(popup->maxIndexLevel, 2);
    EXPECT_EQ(popup->sliderStake->getMaxPercent(), 2);
    expectLook(popup, false, true, false, "20,000");
    EXPECT_EQ(popup->lbStake->getString(), "1K");
    tap(popup->btnAdd.get());
    tap(popup->btnAdd.get());
    EXPECT_EQ(popup->indexLevel, 2);
    EXPECT_EQ(popup->sliderStake->getPercent(), 2);
    // The third level needs 200,000 against the player's 150,000, so the warning shows. One step
    // back needs 100,000 and clears it.
    expectLook(popup, true, false, true, "200,000");
    EXPECT_EQ(popup->lbStake->getString(), "10K");
    tap(popup->btnSub.get());
    expectLook(popup, true, true, false, "100,000");
    // Opening again while open returns the live popup.
    EXPECT_EQ(CreateTable::create(EFFECT_NONE), popup);
}

TEST_F(CreateTableTest, ASingleLevelClampsTheIndex) {
    config()->listLtvData = {level(1000, 20000, 0, 0)};
    CreateTable* popup = open();
    expectLook(popup, false, true, false, "20,000");
    tap(popup->btnAdd.get());
    EXPECT_EQ(popup->indexLevel, 0);
    // With one level the index cannot move, but the tap still updates the buttons: the one just
    // used is disabled and the other enabled. The tap on the minus button turns this round again.
    expectLook(popup, true, false, false, "20,000");
    tap(popup->btnSub.get());
    expectLook(popup, false, true, false, "20,000");
}

TEST_F(CreateTableTest, TheSliderEndCreatesAtTheLastLevel) {
    config()->listLtvData = {level(1000, 0, 0, 0), level(5000, 0, 0, 0), level(10000, 0, 0, 0)};
    CreateTable* popup = open();
    popup->sliderStake->setPercent(2);
    // The slider's callback is called by hand with event 0, which makes the popup take over the
    // percent set above.
    popup->updateSlider(popup->sliderStake.get(), 0);
    EXPECT_EQ(popup->lbStake->getString(), "10K");
    popup->updateSlider(popup->sliderStake.get(), 2);  // ball released: nothing
    tap(popup->btnCreate.get());
    EXPECT_EQ(sentWith(R"({"idevt":1,"M":10000})"), 1u);
    EXPECT_TRUE(DispatchEnv::logged("ActionPlayCreate_8802"));
    ASSERT_NE(GameUIManager::getInstance()->progressLayer, nullptr);
    EXPECT_TRUE(GameUIManager::getInstance()->progressLayer->isAutoHide());
    EXPECT_EQ(CreateTable::getInstance(), popup);  // stays open
}

TEST_F(CreateTableTest, ALevelListReplacedWhileOpenIsShownBeforeItIsSent) {
    config()->listLtvData = {level(1000, 0, 0, 0), level(5000, 0, 0, 0), level(10000, 0, 0, 0)};
    CreateTable* popup = open();
    tap(popup->btnAdd.get());
    tap(popup->btnAdd.get());
    ASSERT_EQ(popup->lbStake->getString(), "10K");
    // The list changes under the popup without a word to it: the tap shows
    // the new level and sends nothing; the next tap sends what is shown.
    config()->listLtvData = {level(300, 0, 0, 0)};
    tap(popup->btnCreate.get());
    EXPECT_EQ(sentWith(R"("idevt":1)"), 0u);
    EXPECT_EQ(popup->lbStake->getString(), "300");
    EXPECT_EQ(popup->indexLevel, 0);
    tap(popup->btnCreate.get());
    EXPECT_EQ(sentWith(R"({"idevt":1,"M":300})"), 1u);
    // The request just sent brought up the progress layer, so it is closed before the popup is
    // used again.
    GameUIManager::getInstance()->closeProgressLayer();

    // A new "ltv" refreshes the open popup at once and keeps the stake shown
    // when the new list has it.
    config()->handleLtvData(R"([{"mark":100},{"mark":200},{"mark":300},{"mark":900}])");
    // The stake of 300 is third in the new list, so the index moves from 0 to 2 while the label
    // stays the same.
    EXPECT_EQ(popup->indexLevel, 2);
    EXPECT_EQ(popup->lbStake->getString(), "300");
    EXPECT_EQ(popup->sliderStake->getMaxPercent(), 3);
    config()->handleLtvData(R"([{"mark":5000,"minAgCon":500000}])");
    // The list no longer has 300, so the popup falls back to its one level. That needs 500,000,
    // more than the player's 150,000, hence the warning.
    EXPECT_EQ(popup->lbStake->getString(), "5K");
    expectLook(popup, false, true, true, "500,000");
    tap(popup->btnCreate.get());  // disabled: the money is short
    // Still the one request for 300 from above; the count runs over the whole test.
    EXPECT_EQ(sentWith(R"("idevt":1)"), 1u);
    // Calling the handler directly goes round the disabled button, so this tests the money check
    // inside the handler itself.
    popup->onClickCreate(popup->btnCreate.get());  // and refused at the send too
    EXPECT_EQ(sentWith(R"("idevt":1)"), 1u);

    // No levels left: the start look, and the stake of 100 it shows.
    config()->handleLtvData("[]");
    EXPECT_EQ(popup->lbStake->getString(), "100");
    expectLook(popup, false, true, false, "100");
    tap(popup->btnCreate.get());
    // The closing brace in the searched text matters: without it, a stake of 10000 would match as
    // well.
    EXPECT_EQ(sentWith(R"({"idevt":1,"M":100})"), 1u);
}

TEST_F(CreateTableTest, ALevelListThatGrowsWhileOpenCanBeReached) {
    config()->listLtvData = {level(1000, 0, 0, 0), level(5000, 0, 0, 0)};
    CreateTable* popup = open();
    ASSERT_EQ(popup->sliderStake->getMaxPercent(), 1);
    // The list is swapped without telling the popup, so the taps must read it afresh. With the old
    // maximum of 1 the index would stop there instead of reaching 3.
    config()->listLtvData = {level(1000, 0, 0, 0), level(5000, 0, 0, 0), level(10000, 0, 0, 0), level(50000, 0, 0, 0)};
    for (int i = 0; i < 3; ++i) tap(popup->btnAdd.get());
    EXPECT_EQ(popup->indexLevel, 3);
    EXPECT_EQ(popup->maxIndexLevel, 3);
    EXPECT_EQ(popup->sliderStake->getMaxPercent(), 3);
    EXPECT_EQ(popup->sliderStake->getPercent(), 3);
    EXPECT_EQ(popup->lbStake->getString(), "50K");
}

TEST_F(CreateTableTest, NoLevelsKeepsTheStartLabelsAndSendsOneHundred) {
    CreateTable* popup = open();
    // With an empty list the last index is 0 - 1 = -1. The current index must still stay at 0
    // after a tap on the plus button and not follow the maximum below zero.
    EXPECT_EQ(popup->maxIndexLevel, -1);
    EXPECT_EQ(popup->lbMinMoney->getString(), "100");
    EXPECT_EQ(popup->lbStake->getString(), "100");
    tap(popup->btnAdd.get());
    EXPECT_EQ(popup->indexLevel, 0);
    EXPECT_TRUE(popup->btnCreate->isEnabled());
    tap(popup->btnCreate.get());
    EXPECT_EQ(sentWith(R"({"idevt":1,"M":100})"), 1u);
}
