// The table screen's pot and jackpot counters, jackpot wins, win effects,
// chips in flight and tips to the dealer, on the engine clock.
#include <gtest/gtest.h>

#include <climits>

#include "SeatTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/ResourcePaths.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/testing/Driver.h"
#include "platform/StringUtil.h"
#include "table/Chip.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"

using widgettest::session;

namespace {

// Effects are mostly started on the table without handing back a node, so the helpers find them
// again among its children by type and z order. The driver then moves the clock to the moments
// where an effect should appear or end.
class TableEffectsTest : public ::testing::Test {
protected:
    // Images and texts are in place before the table opens. The sizes matter: the 400 x 60 pot and
    // the 300 x 80 jackpot button are the base of the positions expected below.
    void SetUp() override {
        auto& assets = env.core().assets();
        assets.write("img/game/pot.png", assettest::makePng(400, 60));
        assets.write("img/game/boogyi/btn_jackpot.png", assettest::makePng(300, 80));
        assets.write("img/game/girl.png", assettest::makePng(100, 200));
        // Thanks texts 1, 4 and 7 are the ones supplied; the other numbers go through the lookup
        // for a missing key.
        widgettest::loadTexts(env, R"("binh_jackpot_win":"%s wins %s","tip_thanks_1":"thanks one",)"
                                   R"("tip_thanks_4":"thanks four","tip_thanks_7":"thanks seven")");
        table = env.openTable();
    }

    // Money is written straight into the field, so seating a player starts no counting and no
    // flying text of its own.
    Player* seat(const std::string& name, long long money, engine::Vec2 at) {
        Player* player = seattest::seatAt(table, name, at);
        player->money = money;
        return player;
    }

    std::vector<std::string> texts(const std::vector<engine::Label*>& labels) {
        std::vector<std::string> out;
        for (engine::Label* l : labels) out.push_back(l->getString());
        return out;
    }
    // A counter holds one label per digit; joining them in order lets a test compare the whole
    // figure, leading zeros included.
    std::string shown(const std::vector<engine::Label*>& labels) {
        std::string out;
        for (engine::Label* l : labels) out += l->getString();
        return out;
    }
    // A popping digit is recognised by having a running action, so this has to be read before the
    // clock moves past the pop.
    std::vector<bool> popping(const std::vector<engine::Label*>& labels) {
        std::vector<bool> out;
        for (engine::Label* l : labels) out.push_back(l->getNumberOfRunningActions() > 0);
        return out;
    }
    // Labels on the table other than the layout's own.
    std::vector<engine::Label*> effectLabels() {
        std::vector<engine::Label*> out;
        for (engine::Label* l : childrenOf<engine::Label>(table))
            if (l != table->lbGameName.get() && l != table->lbTableInfo.get()) out.push_back(l);
        return out;
    }
    // Looks at direct children and keeps their order, so the last element is the newest when z
    // orders are equal. Classes derived from T match as well.
    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> out;
        for (engine::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    engine::testing::Driver& driver() { return env.core().driver(); }

    DispatchEnv env;
    GameView* table = nullptr;
};

TEST_F(TableEffectsTest, PotCounterPopsFromTheFirstChangedDigit) {
    session()->curGameId = 1001;
    // The first call builds the panel. Zero is what a fresh counter already shows, so no digit
    // pops.
    table->setPot(0);
    ASSERT_NE(table->potPanel, nullptr);
    ASSERT_EQ(table->listPotDigits.size(), 10u);
    EXPECT_EQ(shown(table->listPotDigits), "0000000000");
    EXPECT_EQ(popping(table->listPotDigits), std::vector<bool>(10, false));
    EXPECT_FLOAT_EQ(table->potPanel->getPositionX(), 640.f);
    EXPECT_FLOAT_EQ(table->potPanel->getPositionY(), 0.77f * 720.f);
    // Digit positions are fractions of the panel: 0.23 of 400 is 92 across, and half of its height
    // of 60 is 30.
    EXPECT_FLOAT_EQ(table->listPotDigits[0]->getPositionX(), 0.23f * 400.f);
    EXPECT_FLOAT_EQ(table->listPotDigits[9]->getPositionY(), 30.f);
    EXPECT_EQ(table->potPanel->getLocalZOrder(), 0);

    table->setPot(5);
    // Between "0000000005" and "0000000015" the first difference is at index 8. Every digit from
    // there to the end pops, which is why index 9 is included.
    table->setPot(15);
    EXPECT_EQ(shown(table->listPotDigits), "0000000015");
    std::vector<bool> expect(10, false);
    expect[8] = expect[9] = true;  // the tenth pops too though it stays "5"
    EXPECT_EQ(popping(table->listPotDigits), expect);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(table->listPotDigits[i]->getScale(), 0.8f);
    // The pop peaks at 1.5 after 0.2 s and settles at 0.75, slightly below the 0.8 of digits that
    // never popped.
    driver().advance(0.2f);
    EXPECT_NEAR(table->listPotDigits[9]->getScale(), 1.5f, 0.02f);
    driver().advance(0.25f);
    EXPECT_FLOAT_EQ(table->listPotDigits[9]->getScale(), 0.75f);

    const engine::Node* panel = table->potPanel;
    // Values are padded on the left to ten characters and the minus sign takes one of them, so -5
    // becomes eight zeros and "-5". A longer value loses its front, sign included.
    const std::pair<long long, const char*> cases[] = {
        {-5, "00000000-5"},
        {1234, "0000001234"},
        {9999999999LL, "9999999999"},
        {12345678901LL, "2345678901"},  // longer than the counter: its last digits
        {-123456789012LL, "3456789012"},
    };
    for (const auto& [value, text] : cases) {
        table->setPot(value);
        EXPECT_EQ(shown(table->listPotDigits), text) << value;
        // Just the display is cut to ten characters; the stored value stays whole.
        EXPECT_EQ(table->potValue, value);
    }
    EXPECT_EQ(table->potPanel.get(), panel);  // made once
    EXPECT_EQ(table->listPotDigits.size(), 10u);
}

TEST_F(TableEffectsTest, JackpotCounterOnlyInBoogyiAndBinhAndApartFromThePot) {
    session()->curGameId = 1001;
    // In this game the call must build nothing, neither a panel nor digits.
    table->setJackPot(77);
    EXPECT_EQ(table->jackpotPanel, nullptr);
    EXPECT_TRUE(table->listJackpotDigits.empty());

    session()->curGameId = 8044;
    table->setPot(10);
    table->setJackPot(1234);
    // The jackpot has eleven digits, one more than the pot, and its own list. Both counters are
    // filled here so that a mix-up between them would show.
    ASSERT_EQ(table->listJackpotDigits.size(), 11u);
    EXPECT_EQ(shown(table->listJackpotDigits), "00000001234");
    EXPECT_EQ(table->listJackpotDigits[0]->getTextColor(), engine::Color4B::BLACK);
    EXPECT_FLOAT_EQ(table->listJackpotDigits[0]->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(table->listJackpotDigits[10]->getPositionX(), 0.861f * 300.f);
    EXPECT_FLOAT_EQ(table->listJackpotDigits[10]->getPositionY(), 20.f);
    // The panel stands 20 in from the right edge: 1280 less its width of 300 less 20 is 960. Its
    // height is 40 below the top, at 680.
    EXPECT_FLOAT_EQ(table->jackpotPanel->getPositionX(), 1280.f - 300.f - 20.f);
    EXPECT_FLOAT_EQ(table->jackpotPanel->getPositionY(), 720.f - 40.f);
    EXPECT_EQ(shown(table->listPotDigits), "0000000010");

    table->setPot(20);  // "jackpot" reply: only the pot
    EXPECT_EQ(shown(table->listJackpotDigits), "00000001234");
    // Fifteen digits are cut to the last eleven, dropping the leading 1234.
    table->setJackPot(123456789012345LL);  // "updatejackpot": only the jackpot, last 11 digits
    EXPECT_EQ(shown(table->listJackpotDigits), "56789012345");
    EXPECT_EQ(shown(table->listPotDigits), "0000000020");
    session()->curGameId = 8810;
    table->setJackPot(5);
    EXPECT_EQ(shown(table->listJackpotDigits), "00000000005");
}

TEST_F(TableEffectsTest, JackpotWinOverTheSeat) {
    session()->curGameId = 8810;
    // A winner without a seat is still recorded with the amount, but there is no place to play the
    // animation, so none is added.
    table->hieuUngWinJackpot("nobody", 50);
    EXPECT_EQ(table->jackpotWinnerName, "nobody");
    EXPECT_EQ(table->jackpotWinAmount, 50);
    EXPECT_TRUE(childrenOf<engine::SkeletonAnimation>(table).empty());

    seat("bob", 100, engine::Vec2(200, 150));
    table->hieuUngWinJackpot("bob", 10);
    auto anims = childrenOf<engine::SkeletonAnimation>(table);
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0]->getJsonFile(), "animation/jackoooi/skeleton.json");
    EXPECT_EQ(anims[0]->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(anims[0]->getPositionX(), 200.f);
    EXPECT_EQ(table->jackpotWinnerName, "bob");
    // The animation is still there at 2 s and has removed itself by 2.2 s.
    driver().advance(2.f);
    EXPECT_EQ(childrenOf<engine::SkeletonAnimation>(table).size(), 1u);
    driver().advance(0.2f);
    EXPECT_TRUE(childrenOf<engine::SkeletonAnimation>(table).empty());
}

TEST_F(TableEffectsTest, BinhJackpotBannerShowsEachWinner) {
    session()->curGameId = 8044;
    // Without a seat for the name the banner is not even created.
    table->showJackpotWin("ghost", 900);
    EXPECT_EQ(table->jackpotWinBanner, nullptr);

    Player* ann = seat("ann", 1000, engine::Vec2(100, 100));
    Player* bob = seat("bob", 50, engine::Vec2(300, 100));
    table->showJackpotWin("ann", 1234567);
    ASSERT_NE(table->jackpotWinBanner, nullptr);
    EXPECT_EQ(table->jackpotWinBanner->getLocalZOrder(), 420);
    EXPECT_EQ(table->jackpotWinLabel->getString(), "ann wins 1,234,567");
    // Showing the win also pays it: the seat's money rises by the amount in the same call, before
    // the banner has grown.
    EXPECT_EQ(ann->money, 1000 + 1234567);
    // The banner starts at scale 0 and reaches full size within 0.3 s.
    EXPECT_FLOAT_EQ(table->jackpotWinBanner->getScale(), 0.f);
    driver().advance(0.3f);
    EXPECT_FLOAT_EQ(table->jackpotWinBanner->getScale(), 1.f);
    driver().advance(1.8f);
    // After 2.1 s the banner is hidden, not removed, so that the next win can show the same node
    // again.
    EXPECT_FALSE(table->jackpotWinBanner->isVisible());

    const engine::Node* banner = table->jackpotWinBanner;
    table->showJackpotWin("bob", 20);
    EXPECT_EQ(table->jackpotWinBanner.get(), banner);
    EXPECT_TRUE(table->jackpotWinBanner->isVisible());
    EXPECT_EQ(table->jackpotWinLabel->getString(), "bob wins 20");
    EXPECT_EQ(bob->money, 70);
    // The second win pays bob alone, 50 + 20 = 70; reusing the banner must not credit ann again.
    EXPECT_EQ(ann->money, 1000 + 1234567);
}

TEST_F(TableEffectsTest, WinLoseDrawAnimationsAndTheFlyingResult) {
    // Each position gets a win, a lose and a draw animation, created hidden and shown later by the
    // round's result.
    table->setAnimationWinLose({engine::Vec2(10, 20), engine::Vec2(30, 40)});
    ASSERT_EQ(table->listAnimWin.size(), 2u);
    ASSERT_EQ(table->listAnimLose.size(), 2u);
    ASSERT_EQ(table->listAnimDraw.size(), 2u);
    EXPECT_EQ(table->listAnimDraw[1]->getJsonFile(), "animation/draw/draw.json");
    EXPECT_EQ(table->listAnimLose[0]->getJsonFile(), "animation/thua/lose.json");
    EXPECT_FLOAT_EQ(table->listAnimWin[1]->getPositionX(), 30.f);
    EXPECT_FALSE(table->listAnimWin[0]->isVisible());
    EXPECT_EQ(table->listAnimWin[0]->getLocalZOrder(), 300);
    table->setAnimationWinLose({engine::Vec2(1, 1)});
    EXPECT_EQ(table->listAnimWin.size(), 1u);
    // The lists are replaced by the new call but the nodes are not taken off the table: three
    // positions in total times three animations make nine.
    EXPECT_EQ(childrenOf<engine::SkeletonAnimation>(table).size(), 9u);  // earlier ones stay

    // A plus sign and the positive font go with amounts above zero. Zero counts with the losses
    // and gets the negative font without a sign.
    const std::tuple<long long, std::string, const std::string*> cases[] = {
        {1500, "+" + StringUtil::formatMoneyNumber(1500), &res::FONTS_POSITIVE_FONT_FNT},
        {0, StringUtil::formatMoneyNumber(0), &res::FONTS_NEGATIVE_FONT_FNT},
        {-2000000, StringUtil::formatMoneyNumber(-2000000), &res::FONTS_NEGATIVE_FONT_FNT},
    };
    for (const auto& [amount, text, font] : cases) {
        // The clock does not move within the loop, so earlier texts are still flying. The count is
        // compared with the one before the call, and the newest label is the last.
        const size_t before = effectLabels().size();
        table->showEffectWhenFinish(engine::Vec2(500, 100), amount);
        auto labels = effectLabels();
        ASSERT_EQ(labels.size(), before + 1);
        engine::Label* label = labels.back();
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getFontFile(), *font);
        EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 500.f);
    }
    driver().advance(2.6f);
    EXPECT_TRUE(effectLabels().empty());
}

TEST_F(TableEffectsTest, ChipsFlyAtAThousandUnitsASecond) {
    int arrived = 0;
    // The sides 300 and 400 give a distance of 500, which at 1000 units a second takes 0.5 s. The
    // checks at 0.45 s and 0.55 s stand on both sides of the arrival.
    table->flyChipToTable(engine::Vec2(0, 0), engine::Vec2(300, 400), 1000, true, [&] { ++arrived; });
    ASSERT_EQ(table->listChip.size(), 1u);  // at once
    Chip* chip = table->listChip[0];
    EXPECT_EQ(chip->getLocalZOrder(), 100);
    EXPECT_EQ(chip->getValue(), 1000);
    EXPECT_TRUE(driver().logContains("Khoang cach 2 diem:   500.000000  thoi gian:  0.500000"));
    driver().advance(0.45f);
    EXPECT_EQ(arrived, 0);
    driver().advance(0.1f);
    EXPECT_EQ(arrived, 1);
    // The fourth argument was true, so the chip stays visible where it landed; the flights with
    // false below end hidden.
    EXPECT_TRUE(chip->isVisible());
    EXPECT_FLOAT_EQ(chip->getPositionX(), 300.f);

    // No distance: the end step at once.
    table->flyChipToTable(engine::Vec2(5, 5), engine::Vec2(5, 5), 10, false, [&] { ++arrived; });
    // The callback has run before the clock moves, so a caller must be ready for it to be called
    // inside flyChipToTable itself.
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(table->listChip[1]->isVisible());

    // Hidden on arrival but kept, on the screen and in the list.
    table->flyChipToTable(engine::Vec2(0, 0), engine::Vec2(100, 0), 10, false, nullptr);
    driver().advance(0.2f);
    ASSERT_EQ(table->listChip.size(), 3u);
    EXPECT_FALSE(table->listChip[2]->isVisible());
    EXPECT_EQ(table->listChip[2]->getParent(), table);
}

// Puts both kinds of dealer on the table, a sprite at x 640 and a skeleton at x 900, so a test can
// tell from the positions which one a game's tip was sent to.
class TipTest : public TableEffectsTest {
protected:
    void SetUp() override {
        TableEffectsTest::SetUp();
        // Random draws become a plain counter. The chips take three numbers and the thanks takes
        // the next, so setting nextRandom fixes the whole outcome of a tip.
        table->randomSource = [this] { return nextRandom++; };
        dealer = engine::Sprite::create("img/game/girl.png");
        dealer->setPosition(engine::Vec2(640, 600));
        table->addChild(dealer);
        table->dealerSprite = dealer;
        anim = engine::SkeletonAnimation::createWithJsonFile("animation/velmarosti/dealer/dealer_vevi.json",
                                                             "animation/velmarosti/dealer/dealer_vevi.atlas");
        anim->setPosition(engine::Vec2(900, 500));
        table->addChild(anim);
        table->dealerAnim = anim;
    }
    std::vector<engine::Sprite*> topChips() {
        std::vector<engine::Sprite*> out;
        // The amount text shares the highest z order with the chips, so labels are left out here.
        for (auto* s : childrenOf<engine::Sprite>(table))
            if (s->getLocalZOrder() == INT_MAX && dynamic_cast<engine::Label*>(s) == nullptr) out.push_back(s);
        return out;
    }
    std::vector<engine::Scale9Sprite*> bubbles() {
        // The layer may still be null when no bubble has been shown, which counts as no bubbles.
        return table->dealerLayer == nullptr ? std::vector<engine::Scale9Sprite*>{}
                                             : childrenOf<engine::Scale9Sprite>(table->dealerLayer);
    }
    std::string bubbleText(engine::Scale9Sprite* bubble) {
        auto labels = childrenOf<engine::Label>(bubble);
        return labels.empty() ? std::string() : labels[0]->getString();
    }
    int nextRandom = 0;
    engine::Sprite* dealer = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
};

TEST_F(TipTest, NothingInBauCuaOrWithoutASeat) {
    Player* ann = seat("ann", 1000, engine::Vec2(100, 100));
    // Here the seat exists and the game alone refuses the tip; below, the game allows it and the
    // seat is lacking. Neither case may take money.
    session()->curGameId = 8803;
    table->tipDealer("ann", 100);
    EXPECT_TRUE(topChips().empty());
    EXPECT_EQ(ann->money, 1000);
    session()->curGameId = 8802;
    table->tipDealer("nobody", 100);
    EXPECT_TRUE(topChips().empty());
    EXPECT_EQ(ann->money, 1000);
    // A thanks bubble would appear before 2.5 s, so waiting 3 s proves that none was scheduled.
    driver().advance(3.f);
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(TipTest, AnAmountBelowOneIsDroppedWithOneLine) {
    Player* ann = seat("ann", 1000, engine::Vec2(100, 100));
    for (int game : {8802, 1001, 1004}) {
        session()->curGameId = game;
        // The lowest long long is included because it has no positive counterpart: code that
        // negated it would overflow.
        for (long long amount : {0LL, -1LL, LLONG_MIN}) {
            SCOPED_TRACE(testing::Message() << game << " " << amount);
            // Cleared on each pass so that the count of one line belongs to this call.
            engine::LogSink::getInstance().clear();
            table->tipDealer("ann", amount);
            EXPECT_EQ(ann->money, 1000);
            EXPECT_TRUE(topChips().empty());
            EXPECT_EQ(engine::LogSink::getInstance().count("not a positive amount"), 1u);
        }
    }
    dealer->removeFromParent();
    // The amount is checked before the dealer is looked for. Otherwise subtracting -100 would add
    // 100 to the seat.
    table->tipDealer("ann", -100);
    EXPECT_EQ(ann->money, 1000) << "without a dealer too";
    driver().advance(3.f);
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(TipTest, WithoutADealerOnlyTheMoneyChanges) {
    session()->curGameId = 8808;
    Player* ann = seat("ann", 1000, engine::Vec2(100, 100));
    dealer->removeFromParent();
    table->tipDealer("ann", 100);
    // The tip is paid, 1000 - 100, even though there is no target for chips, amount text or
    // bubble.
    EXPECT_EQ(ann->money, 900);
    EXPECT_TRUE(topChips().empty());
    driver().advance(3.f);
    EXPECT_TRUE(bubbles().empty());
    EXPECT_TRUE(effectLabels().empty());
}

TEST_F(TipTest, ChipsToTheDealerThenTheAmountThenTheThanks) {
    session()->curGameId = 8802;
    Player* ann = seat("ann", 1000, engine::Vec2(100, 100));
    nextRandom = 7;  // r = 7, 8, 9 for the chips; then n = 10 % 7 + 1 = 4
    // A ten second action that moves nothing gives the dealer something to be interrupted: the tip
    // must stop it at once.
    dealer->runAction(engine::MoveBy::create(10.f, engine::Vec2(0, 0)));
    table->tipDealer("ann", 300);
    EXPECT_EQ(dealer->getNumberOfRunningActions(), 0u);
    auto chips = topChips();
    ASSERT_EQ(chips.size(), 3u);
    // The chips start spread around the seat: x is 100 less the drawn number, giving 93, 92 and
    // 91, and y drops by 10 for each chip, giving 100, 90 and 80.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(chips[i]->getPositionX(), 100.f - (7 + i));
        EXPECT_FLOAT_EQ(chips[i]->getPositionY(), 100.f - 10.f * i);
    }
    // The money leaves the seat in the call, long before the chips arrive.
    EXPECT_EQ(ann->money, 700);
    // The amount text comes between 1.9 s and 2.1 s. The bubble follows it, absent at 2.25 s and
    // present at 2.45 s.
    driver().advance(1.9f);
    EXPECT_TRUE(effectLabels().empty());
    driver().advance(0.2f);
    auto labels = effectLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "300");
    EXPECT_FLOAT_EQ(labels[0]->getPositionY(), 605.f);
    EXPECT_EQ(labels[0]->getLocalZOrder(), INT_MAX);
    driver().advance(0.15f);
    EXPECT_TRUE(bubbles().empty());
    driver().advance(0.2f);
    ASSERT_EQ(bubbles().size(), 1u);
    engine::Scale9Sprite* bubble = bubbles()[0];
    EXPECT_EQ(bubbleText(bubble), "ann, thanks four");
    EXPECT_TRUE(bubble->isFlippedX() && bubble->isFlippedY());
    // The bubble is set 30 left of the dealer at 640 and 110 below his 600.
    EXPECT_FLOAT_EQ(bubble->getPositionX(), 610.f);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), 490.f);
    driver().advance(0.1f);
    EXPECT_TRUE(topChips().empty());  // every chip has landed and gone (2.5 s)
    // The clock is now at 7.15 s and the bubble, shown for about five seconds, is still there; at
    // 7.35 s it has gone.
    driver().advance(4.6f);
    EXPECT_EQ(bubbles().size(), 1u);
    driver().advance(0.2f);
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(TipTest, VeviTipsGoToTheAnimatedDealer) {
    session()->curGameId = 1001;
    seat("ann", 1000, engine::Vec2(100, 100));
    table->tipDealer("ann", 50);
    driver().advance(1.8f);
    // The chips have left the seat at x 100 and are moving right.
    for (engine::Sprite* chip : topChips()) EXPECT_GT(chip->getPositionX(), 100.f);
    driver().advance(0.6f);
    ASSERT_EQ(bubbles().size(), 1u);
    // 870 is 30 left of the skeleton at 900. A tip sent to the sprite would have put the bubble at
    // 610.
    EXPECT_FLOAT_EQ(bubbles()[0]->getPositionX(), 870.f);
    auto labels = effectLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FLOAT_EQ(labels[0]->getPositionX(), 900.f);
}

TEST_F(TipTest, ASecondTipRemovesTheFirstBubbleAtOnce) {
    session()->curGameId = 8810;
    seat("ann", 1000, engine::Vec2(100, 100));
    seat("bob", 1000, engine::Vec2(300, 100));
    nextRandom = 0;  // the thanks takes n = 3 % 7 + 1 = 4
    table->tipDealer("ann", 10);
    driver().advance(2.4f);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbleText(bubbles()[0]), "ann, thanks four");
    nextRandom = 3;  // chips 3, 4, 5; thanks 6 % 7 + 1 = 7
    table->tipDealer("bob", 20);
    // The first bubble had nearly its full five seconds left, so its absence means that the new
    // tip took it down. The next one then waits for its own chips.
    EXPECT_TRUE(bubbles().empty());
    driver().advance(2.2f);
    EXPECT_TRUE(bubbles().empty());
    driver().advance(0.15f);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbleText(bubbles()[0]), "bob, thanks seven");
}

TEST_F(TipTest, EveryThanksTextIsOneOfTheSeven) {
    session()->curGameId = 8810;
    std::vector<std::string> seen;
    for (int n = 0; n < 7; ++n) {
        nextRandom = n;
        // Called directly, without chips, so the thanks takes the first draw: n from 0 to 6 gives
        // texts 1 to 7.
        table->showTipsThanks("cy");
        seen.push_back(bubbleText(bubbles().back()));
    }
    // Keys without a text show the lookup's own missing-key text.
    EXPECT_EQ(seen[0], "cy, thanks one");
    EXPECT_EQ(seen[3], "cy, thanks four");
    EXPECT_EQ(seen[6], "cy, thanks seven");
    EXPECT_EQ(seen[1], "cy, " + ConfigLoader::getInstance()->CFS("tip_thanks_2"));
}

}  // namespace

// Server money at the int64 limits: the effects stop at the limits rather
// than overflow.
TEST_F(TipTest, MoneyEffectsSaturateAtTheLimits) {
    session()->curGameId = 8802;
    Player* ann = seat("ann", 0, engine::Vec2(100, 100));
    ann->money = -5;
    // Taking the largest value from -5 passes the lower int64 limit, so the subtraction has to
    // saturate before the result is raised to zero.
    table->tipDealer("ann", LLONG_MAX);
    EXPECT_EQ(ann->money, 0);  // INT64_MIN, raised to 0
    driver().advance(3.f);
    dealer->removeFromParent();
    ann->money = -5;
    // The same sum on the path without a dealer, which pays without any chips.
    table->tipDealer("ann", LLONG_MAX);
    EXPECT_EQ(ann->money, 0);

    session()->curGameId = 8044;
    ann->money = LLONG_MAX - 1;
    // LLONG_MAX - 1 plus 10 would overflow, so the win stops at the limit.
    table->showJackpotWin("ann", 10);
    EXPECT_EQ(ann->money, LLONG_MAX);
    ann->money = -5;
    // The argument is the new total. The total itself fits, but the difference to show, LLONG_MAX
    // + 5, does not.
    ann->updateMoney(LLONG_MAX, true);
    EXPECT_EQ(ann->money, LLONG_MAX);
    // Lets the count towards the limit and the flying text run, so their own arithmetic is
    // exercised too.
    driver().advance(2.f);
}
