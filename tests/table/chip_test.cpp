// Chips by amount and by kind, the chip kinds' amounts, and the bet box.
#include "table/Chip.h"

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/StringUtil.h"
#include "table/BoxBetMoney.h"
#include "table/GameView.h"
#include "table/Player.h"

using widgettest::session;

namespace {

// Writes pictures of known sizes, since the tests read those sizes back: 60 for a chip by amount,
// 80 for a chip by kind and a height of 40 for the bet box.
class ChipTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.core().assets().write("img/game/chip_1.png", assettest::makePng(60, 60));
        env.core().assets().write("img/chip/3.png", assettest::makePng(80, 80));
        env.core().assets().write("img/game/box_bet_bg.png", assettest::makePng(90, 40));
    }
    DispatchEnv env;
};

// Kinds 1 to 14 have fixed amounts. The numbers 0, 16 and -1 name no kind and give 0 instead of
// failing.
TEST_F(ChipTest, AmountsOfTheChipKinds) {
    const std::pair<int, long long> cases[] = {
        {1, 100},        {2, 500},        {3, 1000},    {4, 5000},     {5, 10000},     {6, 50000},
        {7, 100000},     {8, 500000},     {9, 1000000}, {10, 5000000}, {11, 10000000}, {12, 50000000},
        {13, 100000000}, {14, 500000000}, {0, 0},       {16, 0},       {-1, 0},
    };
    for (const auto& [kind, amount] : cases) EXPECT_EQ(Chip::getMoney(static_cast<CHIP_TYPE>(kind)), amount) << kind;
    EXPECT_EQ(Chip::getChipTexture(CHIP_5K), "img/chip/4.png");
}

// The amount depends on the situation at the moment of the call. Without a table or without a seat
// it is the user's 777; once the local player is seated, that seat's 4200 takes over.
TEST_F(ChipTest, AllMoneyIsTheSeatsMoneyOrTheUsers) {
    session()->user->ag = 777;
    EXPECT_EQ(Chip::getMoney(CHIP_ALL), 777);  // no table open
    GameView* table = env.openTable();
    EXPECT_EQ(Chip::getMoney(CHIP_ALL), 777);  // watching without a seat
    Player* me = Player::create();
    me->money = 4200;
    table->addPlayer(me);
    table->myPlayer = me;
    EXPECT_EQ(Chip::getMoney(CHIP_ALL), 4200);
}

TEST_F(ChipTest, ChipByAmountShowsTheShortFormOnImageOne) {
    Chip* small = Chip::createWithValue(1500);
    Chip* big = Chip::createWithValue(500000);
    ASSERT_NE(small->amountLabel, nullptr);
    EXPECT_EQ(small->amountLabel->getString(), StringUtil::formatMoneyNumber(1500));
    EXPECT_EQ(big->amountLabel->getString(), StringUtil::formatMoneyNumber(500000));
    EXPECT_EQ(small->chipSprite->getTexture(), big->chipSprite->getTexture());
    // Guards the comparison above, which two missing pictures would also pass.
    EXPECT_NE(small->chipSprite->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(small->amountLabel->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(small->amountLabel->getFontSize(), 30.f);
    EXPECT_FLOAT_EQ(small->getContentSize().width, 60.f);
    EXPECT_FLOAT_EQ(small->amountLabel->getPositionX(), 30.f);
    small->setValue(0);  // keeps the amount and the label
    EXPECT_EQ(small->getValue(), 1500);
    EXPECT_EQ(small->amountLabel->getString(), StringUtil::formatMoneyNumber(1500));
    // Only zero is ignored. A negative amount is stored and shown like a positive one.
    small->setValue(-2000);
    EXPECT_EQ(small->getValue(), -2000);
    EXPECT_EQ(small->amountLabel->getString(), StringUtil::formatMoneyNumber(-2000));
}

TEST_F(ChipTest, ChipByKindHasItsImageAndNoLabel) {
    Chip* chip = Chip::createWithValue(1000, 3, "ann");
    EXPECT_EQ(chip->amountLabel, nullptr);
    EXPECT_EQ(chip->chipType, 3);
    EXPECT_EQ(chip->ownerName, "ann");
    // The scale of 0.5 applies to the sprite alone, so the chip node keeps the picture's full
    // width of 80.
    EXPECT_FLOAT_EQ(chip->chipSprite->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(chip->getContentSize().width, 80.f);
    // The angle is not fixed, so only its range is checked.
    EXPECT_GE(chip->getRotation(), 0.f);
    EXPECT_LE(chip->getRotation(), 360.f);
    // This chip has no label, so setting the amount must work without one.
    chip->setValue(5);
    EXPECT_EQ(chip->getValue(), 5);
    // A kind without a picture still gives a chip.
    EXPECT_NE(Chip::createWithValue(1, 99, "x"), nullptr);
}

// The box shows from an amount of 1 upward. Its label is updated even while hidden, and the
// background keeps the width it had before any amount was set.
TEST_F(ChipTest, BetBoxShowsDollarsAndHidesBelowOne) {
    BoxBetMoney* box = BoxBetMoney::create();
    const float width = box->background->getContentSize().width;
    EXPECT_GT(width, 0.f);
    EXPECT_EQ(box->amountLabel->getTag(), BoxBetMoney::kLabelTag);
    EXPECT_EQ(box->amountLabel->getParent(), box->background);
    EXPECT_EQ(box->amountLabel->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(box->background->getContentSize().height, 40.f);
    const struct {
        long long amount;
        // Going from hidden to shown, and from twelve digits back to three, checks that neither
        // state nor width sticks from the case before.
        bool visible;
    } cases[] = {{0, false}, {-5, false}, {1, true}, {123456789012LL, true}, {999, true}};
    for (const auto& c : cases) {
        box->setValue(c.amount);
        EXPECT_EQ(box->isVisible(), c.visible) << c.amount;
        EXPECT_EQ(box->amountLabel->getString(), "$" + StringUtil::formatMoneyNumber(static_cast<double>(c.amount)));
        EXPECT_EQ(box->getValue(), c.amount);
        EXPECT_FLOAT_EQ(box->background->getContentSize().width, width);  // fixed by the placeholder
    }
    box->setValue(1);
    // A literal text, because the loop above compares the label with the same formatter's output.
    EXPECT_EQ(box->amountLabel->getString(), "$1");
}

}  // namespace
