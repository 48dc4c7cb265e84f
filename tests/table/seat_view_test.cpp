// The seat view: layout by game, host mark, ready tint, the turn ring and
// the money effects.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/testing/Driver.h"
#include "platform/StringUtil.h"
#include "platform/TextRunningHandler.h"
#include "table/PlayerView.h"
#include "ui/Avatar.h"

using widgettest::session;

namespace {

// Tests share one environment and use the engine's driver both for time and for taps, so every
// delay below is engine time rather than real waiting.
class SeatViewTest : public ::testing::Test {
protected:
    // The images are written before a view is created because the layout is measured from them:
    // the 100 x 100 avatar and the 200 wide plate give the figures expected in LayoutByGame.
    void SetUp() override {
        auto& assets = env.core().assets();
        assets.write(res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG, assettest::makePng(100, 100));
        assets.write("img/game/bkg_thanhbar.png", assettest::makePng(200, 50));
        assets.write("img/game/boogyi/playerview/bkg_thanhbar.png", assettest::makePng(180, 50));
        assets.write("img/game/boogyi/playerview/bg_vip.png", assettest::makePng(60, 30));
    }
    // The game id goes into the session before create(), which takes no argument, since the layout
    // differs by game. The position is fixed because the tap test aims at it.
    PlayerView* seat(int game) {
        session()->curGameId = game;
        PlayerView* view = PlayerView::create();
        widgettest::scene()->addChild(view);
        view->setPosition(engine::Vec2(400, 300));
        return view;
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    // Collects the floating amounts by looking at direct Label children. The seat's name sits on
    // infoBar, one level down, so it is not picked up, and an idle seat yields an empty list.
    std::vector<engine::Label*> flyTexts(PlayerView* view) {
        std::vector<engine::Label*> out;
        for (engine::Node* child : view->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label);
        return out;
    }
    DispatchEnv env;
};

TEST_F(SeatViewTest, LayoutByGame) {
    PlayerView* plain = seat(8044);
    EXPECT_FLOAT_EQ(plain->avatarScale, 1.f);
    EXPECT_FLOAT_EQ(plain->getContentSize().width, 100.f);
    // The offset is a fraction of the avatar's height: 0.549 of 100 puts the plate at -54.9.
    EXPECT_FLOAT_EQ(plain->infoBar->getPositionY(), -0.549f * 100.f);
    EXPECT_EQ(plain->nameLabel->getParent(), plain->infoBar);
    // Positions on the plate follow its width here: the name at 0.3 of 200 is 60, the money at
    // half is 100.
    EXPECT_FLOAT_EQ(plain->nameLabel->getPositionX(), 0.3f * 200.f);
    EXPECT_FLOAT_EQ(plain->moneyLabel->getPositionX(), 100.f);
    EXPECT_FLOAT_EQ(plain->moneyLabel->getPositionY(), 11.f);
    EXPECT_FLOAT_EQ(plain->levelLabel->getPositionX(), 178.f);
    EXPECT_EQ(plain->vipBackground, nullptr);
    EXPECT_EQ(plain->chipIcon, nullptr);
    EXPECT_FALSE(plain->hostIcon->isVisible());
    EXPECT_FLOAT_EQ(plain->hostIcon->getPositionX(), plain->infoBar->getPositionX() - 85.f);

    PlayerView* boogyi = seat(8810);
    // The plate is 157 wide although its image is 180, so in this game the width does not simply
    // come from the texture; the name is centred on the 157.
    EXPECT_FLOAT_EQ(boogyi->infoBar->getContentSize().width, 157.f);
    EXPECT_FLOAT_EQ(boogyi->nameLabel->getPositionX(), 157.f / 2);
    ASSERT_NE(boogyi->vipBackground, nullptr);
    ASSERT_NE(boogyi->chipIcon, nullptr);
    EXPECT_EQ(boogyi->starLabel->getParent(), boogyi->vipBackground);
    EXPECT_FLOAT_EQ(boogyi->vipBackground->getPositionY(), 50.f);

    // The text setters must give the same strings in both layouts. The star text is filled in but
    // stays fully transparent.
    for (PlayerView* view : {plain, boogyi}) {
        view->setStar(3);
        EXPECT_EQ(view->starLabel->getString(), "V.3");
        EXPECT_EQ(view->starLabel->getOpacity(), 0);
        view->setLevel(12);
        EXPECT_EQ(view->levelLabel->getString(), "Lv.12");
        view->setMoney(1234567);
        EXPECT_EQ(view->moneyLabel->getString(), "1,234,567");
    }
}

TEST_F(SeatViewTest, HostMarkByGame) {
    // The flag says whether the game shows a host mark at all. Where it is false, setHost(true)
    // must leave the icon hidden, and setHost(false) hides it in every row.
    const std::pair<int, bool> cases[] = {{8044, true},  {8808, true},  {1001, true},  {8810, false},
                                          {8802, false}, {1004, false}, {8807, false}, {8818, false}};
    for (const auto& [game, shown] : cases) {
        PlayerView* view = seat(game);
        view->setHost(true);
        EXPECT_EQ(view->hostIcon->isVisible(), shown) << game;
        view->setHost(false);
        EXPECT_FALSE(view->hostIcon->isVisible()) << game;
    }
}

TEST_F(SeatViewTest, ReadyTintAndAvatarTap) {
    PlayerView* view = seat(8044);
    view->setReady(false);
    EXPECT_EQ(view->avatar->getColor().r, engine::Color3B::GRAY.r);
    view->setReady(true);
    // Full red means the tint is gone; one channel is enough to tell it from grey.
    EXPECT_EQ(view->avatar->getColor().r, 255);
    int taps = 0;
    view->setTochCallBack([&] { ++taps; });
    // The tap lands on the point where seat() placed the view, so it hits the avatar.
    driver().tap(engine::Vec2(400, 300));
    EXPECT_EQ(taps, 1);
}

TEST_F(SeatViewTest, LongNameIsCutToHalfThePlate) {
    PlayerView* view = seat(8044);
    view->setName("Bo");
    EXPECT_EQ(view->nameLabel->getString(), "Bo");
    view->setName("A very long player name indeed");
    // The full name stays in the field and just the label's text is shortened, so code reading the
    // name never sees the cut form.
    EXPECT_EQ(view->name, "A very long player name indeed");
    EXPECT_NE(view->nameLabel->getString(), view->name);
    EXPECT_LT(view->nameLabel->getString().size(), view->name.size());
    // The plate is 200 wide, half is 100, and the bound of 120 leaves some margin. The scale is
    // multiplied in because it changes the width on screen.
    EXPECT_LT(view->nameLabel->getContentSize().width * view->nameLabel->getScaleX(), 120.f);
}

TEST_F(SeatViewTest, TurnRingEmptiesThenEndsTheTurn) {
    PlayerView* view = seat(8044);
    int ends = 0;
    view->setEndTurnCallBack([&] { ++ends; });
    view->endTurn(false);  // no turn yet: nothing
    EXPECT_EQ(view->turnTimer, nullptr);
    EXPECT_EQ(ends, 0);

    view->startTurn(2.f);
    ASSERT_NE(view->turnTimer, nullptr);
    EXPECT_TRUE(view->turnTimer->isVisible());
    EXPECT_TRUE(view->turnTimer->isReverseDirection());
    EXPECT_FLOAT_EQ(view->turnTimer->getScale(), 1.15f);
    EXPECT_EQ(view->turnTimer->getParent(), view->avatar);
    EXPECT_EQ(view->turnTimer->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(view->turnParticle->getPositionY(), 55.f);
    // The avatar pulses while the turn runs: at 0.25 s it is at its largest, 1.1, and by 1 s it is
    // back at 1.
    driver().advance(0.25f);
    EXPECT_NEAR(view->avatar->getScale(), 1.1f, 1e-3);
    driver().advance(0.75f);
    // One second of a two second turn has passed, so the ring is half empty.
    EXPECT_NEAR(view->turnTimer->getPercentage(), 50.f, 2.f);
    EXPECT_NEAR(view->avatar->getScale(), 1.f, 1e-3);
    // This brings the total to 2.1 s, just past the end. The callback must have run once, and both
    // ring and spinner are hidden, with the rotation set back to zero for the next turn.
    driver().advance(1.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(view->turnTimer->isVisible());
    EXPECT_FALSE(view->turnSpinner->isVisible());
    EXPECT_FLOAT_EQ(view->turnSpinner->getRotation(), 0.f);

    // Ended by the seat model: no callback, the ring stops at once.
    {
        // The pointer is kept to show that a second turn reuses the ring instead of building
        // another.
        engine::ProgressTimer* ring = view->turnTimer;
        view->startTurn(5.f);
        driver().advance(1.f);
        view->endTurn(false);
        EXPECT_EQ(ring, view->turnTimer);  // made once
        EXPECT_FLOAT_EQ(ring->getPercentage(), 0.f);
        // Four seconds of the turn were left when it was ended. Running past them shows that the
        // pending end was cancelled too, as the count stays at 1.
        driver().advance(5.f);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(SeatViewTest, MoneyEffects) {
    PlayerView* view = seat(8044);
    view->setMoney(500);
    view->updateMoney(500, 500, true);  // nothing to show or count
    EXPECT_TRUE(flyTexts(view).empty());
    EXPECT_EQ(view->moneyRun(), nullptr);

    // The new figure comes first, then the old one. Going from 100 to -20 flies the true
    // difference, -120, while the count's target is raised to 0; the run's key still carries the
    // raw -20.
    view->updateMoney(-20, 100, true);
    auto texts = flyTexts(view);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getString(), "-120");
    EXPECT_EQ(texts[0]->getFontFile(), res::FONTS_NEGATIVE_FONT_FNT);
    EXPECT_FLOAT_EQ(texts[0]->getGlobalZOrder(), 500.f);
    EXPECT_FLOAT_EQ(texts[0]->getScale(), 0.6f);
    ASSERT_NE(view->moneyRun(), nullptr);
    EXPECT_EQ(view->moneyRun()->getKey(), "ChangeMoney-20");
    EXPECT_EQ(view->moneyRun()->getTarget(), 0);
    // The count is done by now, but the flying text is still on its way and must be near height
    // 60.
    driver().advance(1.5f);
    EXPECT_EQ(view->moneyLabel->getString(), "0");
    EXPECT_NEAR(texts[0]->getPositionY(), 60.f, 2.f);
    driver().advance(1.1f);
    EXPECT_TRUE(flyTexts(view).empty());  // removed after 2.5 s

    view->effectChangeMoney(250);
    texts = flyTexts(view);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getString(), "+250");
    EXPECT_EQ(texts[0]->getFontFile(), res::FONTS_POSITIVE_FONT_FNT);
    // A change of zero adds no text, so the one still present is the +250.
    view->effectChangeMoney(0);
    EXPECT_EQ(flyTexts(view).size(), 1u);
}

// A second change while the first still counts: the label ends on the
// second figure, not on whichever run finishes last.
TEST_F(SeatViewTest, ANewMoneyChangeEndsTheRunStillCounting) {
    PlayerView* view = seat(8803);
    view->setMoney(200000);
    view->updateMoney(100000, 200000, false);
    driver().frames(2);
    // The first run has 100000 to cover and this one just 5, so the older run must be stopped or
    // it would keep writing its own figures over the label.
    view->updateMoney(99995, 100000, false);
    driver().advance(1.5f);
    EXPECT_EQ(view->moneyLabel->getString(), StringUtil::formatNumber(99995));
    EXPECT_EQ(view->getShownMoney(), 99995);

    // A figure set outright (a snapshot) while a count runs ends that count;
    // the count's own figure, as an update sets it, does not.
    view->updateMoney(50000, 99995, false);
    driver().frames(2);
    // 150000 is not the running count's target of 50000, so it is taken as a new figure and the
    // count stops.
    view->setMoney(150000);
    driver().advance(1.5f);
    EXPECT_EQ(view->moneyLabel->getString(), StringUtil::formatNumber(150000));
    view->updateMoney(20000, 150000, false);
    // 20000 equals the running count's target, so the count carries on to its end.
    view->setMoney(20000);
    EXPECT_TRUE(view->moneyRun()->isRunning());
    driver().advance(1.5f);
    EXPECT_EQ(view->moneyLabel->getString(), StringUtil::formatNumber(20000));
}

}  // namespace
