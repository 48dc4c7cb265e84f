// The card sprite: faces by game, the back for codes outside the deck,
// scales, flips, lifts, touches, borders and the squeeze faces.
#include "table/Card.h"

#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "table/CardDelegate.h"
#include "table/GameView.h"

using widgettest::session;
using widgettest::shows;

namespace {

class CardTest : public ::testing::Test {
protected:
    // The frames must be in the cache before a card is checked: shows answers false for a frame
    // that is not registered, and the layout numbers below rest on the 100 x 140 face.
    void SetUp() override { widgettest::registerCardFrames(env); }

    // The game id is set before the code is applied because the same code gives different faces in
    // different games. The card joins the running scene so that its actions are stepped and
    // touches can reach it.
    Card* onScene(int code, int game) {
        session()->curGameId = game;
        Card* card = Card::create(Card::kDefaultScale);
        widgettest::scene()->addChild(card);
        card->setTextureWithCode(code);
        return card;
    }

    DispatchEnv env;
};

// One expected reading of a code: rank is the value used for comparing, number is what is printed,
// and they differ for a high ace (14 against 1).
struct FaceCase {
    int game;
    int code;
    int suit, rank, number;
    const char* resource;
    const char* big;
    bool red;
};

TEST_F(CardTest, FacesByGame) {
    // Codes run in blocks of 13 per suit. Code 50 is 3 * 13 + 11, so suit 4, eleventh card: rank
    // 12 where the ace is high. Code 1 is rank 2 with the ace high but rank 1 with it low, and
    // code 13 is rank 14 or 13 in the same way. The suit names also change with the game: suit 4
    // is "bich" in 8807 and "co" in 8044.
    const FaceCase cases[] = {
        {8044, 1, 1, 2, 2, "img/card/a_2bich.png", "card_bich.png", false},  // Binh: ace high
        {8802, 1, 1, 1, 1, "img/card/a_1tep.png", "card_tep.png", false},    // Pokdeng: the ace of suit 1
        {1004, 1, 1, 1, 1, "img/card/a_1tep.png", "card_tep.png", false},    // Vevi Plus: ace low too
        {1001, 13, 1, 14, 1, "img/card/a_1tep.png", "card_tep.png", false},  // Vevi2: ace 14 printed 1
        {8044, 13, 1, 14, 1, "img/card/a_1bich.png", "card_bich.png", false},
        {1004, 13, 1, 13, 13, "img/card/a_13tep.png", "card_13_tep.png", false},  // the king ace-low
        {8807, 50, 4, 12, 12, "img/card/a_12bich.png", "card_12_bich.png", false},
        {8044, 50, 4, 12, 12, "img/card/a_12co.png", "card_12_co.png", true},
        {8810, 27, 3, 2, 2, "img/card/a_2co.png", "card_co.png", true},
        {8807, 14, 2, 2, 2, "img/card/a_2co.png", "card_co.png", true},
        {8819, 40, 4, 2, 2, "img/card/a_2co.png", "card_co.png", true},
        {8802, 52, 4, 13, 13, "img/card/a_13bich.png", "card_13_bich.png", false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.game) + " code " + std::to_string(c.code));
        Card* card = onScene(c.code, c.game);
        EXPECT_EQ(card->suit, c.suit);
        EXPECT_EQ(card->rank, c.rank);
        EXPECT_EQ(card->getNumber(), c.number);
        // Encoding the suit and rank again must give back the code that was set, under either ace
        // convention.
        EXPECT_EQ(card->encodeCard(), c.code);
        EXPECT_EQ(card->getResourceName(), c.resource);
        EXPECT_FALSE(card->isShowingBack());
        EXPECT_TRUE(card->rankSprite->isVisible());
        // The corner glyph follows the printed number, so an ace of rank 14 looks for card_1.png
        // and not card_14.png.
        EXPECT_TRUE(shows(card->rankSprite, "card_" + std::to_string(c.number) + ".png"));
        EXPECT_TRUE(shows(card->bigSuitSprite, c.big));
        const engine::Color3B tint = card->rankSprite->getColor();
        // The tint must match the red exactly in all three channels when a red suit is expected,
        // and must not match it otherwise.
        EXPECT_EQ(tint.r == 237 && tint.g == 28 && tint.b == 36, c.red);
        if (!c.red) {
            EXPECT_EQ(tint.r, 0);
        }
        // Jack, queen and king show a 40 x 60 figure in place of the 20 x 20 suit, and it sits
        // higher: 0.35 * 140 = 49 against 0.25 * 140 = 35.
        const bool court = c.number >= 11;
        EXPECT_FLOAT_EQ(card->bigSuitSprite->getPositionY(), (court ? 0.35f : 0.25f) * 140.f);
        EXPECT_FLOAT_EQ(card->rankSprite->getPositionX(), 0.2f * 100.f);
    }
}

TEST_F(CardTest, CodesOutsideTheDeckShowTheBackAndNameNoFace) {
    for (int game : {8044, 8802, 8819}) {
        // The values lie on both sides of the deck's 1 to 52, with 53 as the first code past the
        // end, and include the printed joker codes 60 and 61, which have no face here.
        for (int code : {-5, -1, 0, 53, 54, 60, 61, 99}) {
            SCOPED_TRACE(std::to_string(game) + " code " + std::to_string(code));
            Card* card = onScene(code, game);
            EXPECT_TRUE(card->isShowingBack());
            EXPECT_FALSE(card->rankSprite->isVisible());
            EXPECT_FALSE(card->smallSuitSprite->isVisible());
            EXPECT_FALSE(card->bigSuitSprite->isVisible());
            // On a fresh card the rank sprite must have no frame at all, not just be hidden.
            EXPECT_EQ(card->rankSprite->getSpriteFrame(), nullptr);
            EXPECT_EQ(card->getResourceName(), Card::kBackFrame);
            // The odd code is kept as given even though no suit and rank can be derived from it.
            EXPECT_EQ(card->encodeCard(), code);
        }
    }
    // A face followed by a code outside the deck turns back to the back.
    Card* card = onScene(5, 8044);
    card->setTextureWithCode(53);
    EXPECT_TRUE(card->isShowingBack());
    EXPECT_FALSE(card->rankSprite->isVisible());
    EXPECT_EQ(card->getResourceName(), Card::kBackFrame);
    // Suits run from 1 to 4, so 0 and 5 are the nearest values outside, and both answer "-1".
    EXPECT_EQ(Card::getSuitInVietnamese(0), "-1");
    EXPECT_EQ(Card::getSuitInVietnamese(5), "-1");
}

TEST_F(CardTest, ScaleIsRelativeToTheBaseScale) {
    Card* card = Card::create(0.67f);
    // The scale given to create is multiplied by the base scale of 0.67: 0.67 * 0.67 = 0.4489.
    EXPECT_NEAR(card->getScale(false), 0.4489f, 1e-5);
    EXPECT_TRUE(card->isShowingBack());
    EXPECT_TRUE(shows(card->backSprite, Card::kBackFrame));
    EXPECT_FLOAT_EQ(card->backSprite->getPositionX(), 50.f);
    // With false the number is relative to the base, so 1 becomes a real scale of 0.67, while
    // getScale(true) gives back the 1.
    card->setScale(1, false);
    EXPECT_FLOAT_EQ(card->getScale(false), 0.67f);
    EXPECT_FLOAT_EQ(card->getScale(true), 1.f);
    // With true the number is the real scale and the base is left out, so 0.5 stays 0.5.
    card->setScale(0.5f, true);
    EXPECT_FLOAT_EQ(card->getScale(false), 0.5f);
    EXPECT_FLOAT_EQ(card->getContentSize(true).width, 100.f);
    // The size asked for with false uses the base scale, not the current one: 140 * 0.67 = 93.8
    // although the card now stands at 0.5.
    EXPECT_FLOAT_EQ(card->getContentSize(false).height, 140.f * 0.67f);
}

TEST_F(CardTest, FlipShowsTheFaceAfterTheFirstHalfAndRestoresTheScale) {
    Card* card = onScene(0, 8044);
    // A scale other than 1 or the default shows that the flip returns to the scale the card had,
    // not to a fixed one.
    card->setScale(0.8f, true);
    int calls = 0;
    card->setTextureWithCodeWithFlip(20, [&] { ++calls; });
    EXPECT_TRUE(card->isShowingBack());
    env.core().driver().advance(0.05f);
    env.core().driver().step();
    // The callback comes with the face in mid-flip, not at the end: one call by now, and still one
    // after the remaining time below.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(card->isShowingBack());
    EXPECT_EQ(card->code, 20);
    env.core().driver().advance(0.25f);
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(card->getScaleY(), 0.8f);
    EXPECT_EQ(calls, 1);
    // Without a callback the flip still ends on the face.
    card->setTextureWithCodeWithFlip(21, nullptr);
    env.core().driver().advance(0.4f);
    EXPECT_EQ(card->code, 21);
    EXPECT_FALSE(card->isShowingBack());
}

// A second flip while the first still runs: both faces and callbacks land in
// order and the card returns to its scale, not to the flat one of mid-flip.
TEST_F(CardTest, AFlipDuringAFlipEndsOnTheLastFaceAtTheRestingScale) {
    // The gaps start the second flip at an early, a middle and a late point of the first, since
    // each leaves the card at a different width and stage.
    for (const float gap : {0.02f, 0.1f, 0.2f}) {
        SCOPED_TRACE(gap);
        Card* card = onScene(0, 8044);
        card->setScale(0.8f, true);
        // Codes are recorded instead of counted so that the order shows too. The callbacks hold
        // this vector by reference, so both must have run before the loop pass ends; the 0.5
        // second advance sees to that.
        std::vector<int> calls;
        card->setTextureWithCodeWithFlip(20, [&] { calls.push_back(20); });
        env.core().driver().advance(gap);
        card->setTextureWithCodeWithFlip(30, [&] { calls.push_back(30); });
        env.core().driver().advance(0.5f);
        EXPECT_EQ(calls, (std::vector<int>{20, 30}));
        EXPECT_EQ(card->code, 30);
        EXPECT_FALSE(card->isShowingBack());
        EXPECT_FLOAT_EQ(card->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(card->getScaleY(), 0.8f);
        // Takes the card out of the scene so that the next gap starts without it.
        card->removeFromParent();
    }
}

TEST_F(CardTest, TopMoveStartsAboveAndSettles) {
    Card* card = onScene(0, 8044);
    card->setPosition(engine::Vec2(40, 0));
    card->setTextureWithCodeWithTopMove(7, 100);
    EXPECT_FALSE(card->isShowingBack());
    // The start is a fifth of the card's height above the target: 0.2 * 140 * 0.67 = 18.76, so y
    // is 118.76 before it settles on 100.
    EXPECT_FLOAT_EQ(card->getPositionY(), 100 + 0.2f * 140.f * 0.67f);
    env.core().driver().advance(0.25f);
    EXPECT_FLOAT_EQ(card->getPositionY(), 100.f);
    // Only the height is animated; x stays where the card was placed.
    EXPECT_FLOAT_EQ(card->getPositionX(), 40.f);
    card->setTextureWithCodeWithTopMove(0, 50);  // no new face
    EXPECT_EQ(card->code, 7);
}

TEST_F(CardTest, LiftAndLower) {
    Card* card = onScene(3, 8810);
    card->setPosition(engine::Vec2(0, 200));
    card->setStateCardDown();  // never lifted: stays
    EXPECT_FLOAT_EQ(card->getPositionY(), 200.f);
    EXPECT_FALSE(card->isRaised);
    card->setStateCardUp();
    // The lift is 15% of the height as drawn, with both the base scale and the current scale
    // applied. At a current scale of 0.5 it would be 0.15 * 93.8 * 0.5, about 7.
    EXPECT_FLOAT_EQ(card->getPositionY(), 200.f + 0.15f * (140.f * 0.67f * card->getScaleY()));
    EXPECT_TRUE(card->isRaised);
    card->setStateCardDown();
    // Lowering must undo the lift exactly, or a card picked repeatedly would drift.
    EXPECT_FLOAT_EQ(card->getPositionY(), 200.f);
    EXPECT_FALSE(card->isRaised);
}

// Counts what the card reports. With dragTo set, each move also places that card under the touch
// point, which lets a drag end away from its start; with null the moves are only counted.
struct Listener : CardDelegate {
    int began = 0, clicks = 0, moves = 0, done = 0, lastCode = 0;
    Card* dragTo = nullptr;
    void onBegan() override { ++began; }
    void onClick(int code) override {
        ++clicks;
        lastCode = code;
    }
    void onMove(int, engine::Vec2 at) override {
        ++moves;
        if (dragTo != nullptr) dragTo->setPosition(at);
    }
    void onMoveDone(int code, engine::Vec2) override {
        ++done;
        lastCode = code;
    }
};

TEST_F(CardTest, TouchesReachTheListener) {
    auto& driver = env.core().driver();
    Card* card = onScene(9, 8810);
    card->setPosition(engine::Vec2(300, 300));
    Listener listener;
    card->addEvents();
    // Without a listener the card takes no touch.
    driver.tap(engine::Vec2(300, 300));
    EXPECT_EQ(listener.began, 0);
    // The card calls back into this local object, so no touch may be driven after the test body
    // ends.
    card->setDelegate(&listener);
    // The touch may change the drawing order while it lasts; after release the card must be back
    // at the saved order, 7.
    card->savedZOrder = 7;
    driver.tap(engine::Vec2(300, 300));
    EXPECT_EQ(listener.began, 1);
    EXPECT_EQ(listener.clicks, 1);
    EXPECT_EQ(listener.lastCode, 9);
    EXPECT_EQ(card->getLocalZOrder(), 7);
    // The touch records the card's height at that moment as its resting height.
    EXPECT_FLOAT_EQ(card->restY, 300.f);
    EXPECT_TRUE(driver.logContains("posStart = 300.000000 300.000000"));
    // A touch outside the card is not taken.
    driver.tap(engine::Vec2(900, 600));
    EXPECT_EQ(listener.began, 1);
    // Dragged away by the listener: a move done, not a tap.
    listener.dragTo = card;
    driver.drag(engine::Vec2(300, 300), engine::Vec2(600, 500), 5);
    EXPECT_GT(listener.moves, 0);
    EXPECT_EQ(listener.done, 1);
    // The card ended at the touch point, far from its start, so the release counts as a finished
    // move and the click count stays at 1.
    EXPECT_EQ(listener.clicks, 1);
    // Dragged but put back over its start: a tap again.
    listener.dragTo = nullptr;
    card->setPosition(engine::Vec2(300, 300));
    driver.drag(engine::Vec2(300, 300), engine::Vec2(310, 305), 3);
    // The touch moved by (10, 5) but the card did not, so the release is read as a click: what
    // decides is where the card lies, not that the finger travelled.
    EXPECT_EQ(listener.clicks, 2);
}

TEST_F(CardTest, BorderIsGreenOnlyAtAVevi2Table) {
    // Each case changes one of the two conditions for the green border: the game id, and whether a
    // table screen is open.
    struct Case {
        int game;
        bool table;
        const char* file;
        float scale;
    } cases[] = {
        {1001, true, "img/card/card_border_green.png", 1.05f},
        {1001, false, "img/card/card_border.png", 1.f},
        {8810, true, "img/card/card_border.png", 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        if (c.table)
            env.openTable();
        else
            GameUIManager::getInstance()->gameView = nullptr;
        // Made after the table is opened or cleared, so the case's game id is the last one set
        // when the border is chosen.
        Card* card = onScene(4, c.game);
        card->setVisibleBorder(false);
        // Hiding a border that was never shown must not create one; the sprite is built on first
        // show.
        EXPECT_EQ(card->borderSprite, nullptr);
        card->setVisibleBorder(true);
        ASSERT_NE(card->borderSprite, nullptr);
        EXPECT_EQ(card->borderSprite->getResourceName(), c.file);
        EXPECT_FLOAT_EQ(card->borderSprite->getScale(), c.scale);
        // The wider green border comes from its scale alone: its content width stays at the card's
        // 100, drawn 1.05 times as large.
        EXPECT_FLOAT_EQ(card->borderSprite->getContentSize().width, 100.f);
        EXPECT_TRUE(card->borderSprite->isVisible());
        // Keeps the first sprite to prove that hiding and showing again reuses it instead of
        // adding another child.
        engine::Scale9Sprite* first = card->borderSprite;
        card->setVisibleBorder(false);
        card->setVisibleBorder(true);
        EXPECT_EQ(card->borderSprite, first);
        EXPECT_TRUE(card->isBorderVisible);
    }
}

TEST_F(CardTest, SqueezeFacesAddPipsByNumber) {
    // Printed number -> pips added (the corner's upside-down suit comes on top).
    const int pips[] = {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (int number = 1; number <= 13; ++number) {
        SCOPED_TRACE(number);
        // With the ace high, code 13 is rank 14, printed 1, and the others sit one below their
        // number: a 7 is code 6, a king is code 12.
        const int code = number == 1 ? 13 : number - 1;  // suit 1, ace high (Vevi2)
        Card* card = onScene(code, 1001);
        ASSERT_EQ(card->getNumber(), number);
        // Only the difference counts, so the card's own rank, suit and back sprites do not enter
        // the sum.
        const size_t before = card->getChildren().size();
        card->setCardSlideNormal();
        // The squeeze face takes its width from the window, 0.117 of it, and the rank position
        // checked below is a fraction of that new width.
        EXPECT_FLOAT_EQ(card->getContentSize(true).width, 0.117f * window.width);
        const size_t added = card->getChildren().size() - before;
        if (number <= 10) {
            // A 7 adds eight children, seven pips and the upside-down corner suit; an ace adds
            // only the corner.
            EXPECT_EQ(added, 1u + static_cast<size_t>(pips[number]));
        } else {
            // A court card adds the corner suit and one figure picture, whatever its number.
            EXPECT_EQ(added, 2u);
            bool figure = false;
            // The children are of mixed types, so the figure is looked for among the Scale9Sprites
            // by its file name.
            for (engine::Node* child : card->getChildren())
                if (auto* s9 = dynamic_cast<engine::Scale9Sprite*>(child))
                    figure |= s9->getResourceName() == "img/card/card_vevi/" + std::to_string(number) + "tep.png";
            EXPECT_TRUE(figure);
        }
        EXPECT_EQ(card->bigSuitSprite->isVisible(), number == 1);
        EXPECT_FLOAT_EQ(card->rankSprite->getScale(), 0.45f);
        EXPECT_FLOAT_EQ(card->rankSprite->getPositionX(), (number >= 11 ? 0.11f : 0.13f) * 0.117f * window.width);
    }
    Card* top = onScene(26, 1001);  // the ace of "ro"
    const size_t before = top->getChildren().size();
    top->setCardSlideTop();
    EXPECT_EQ(top->getChildren().size() - before, 2u);
    // The corner index is expected as the last child; flipping it on both axes is the same as a
    // half turn.
    auto* index = dynamic_cast<engine::Sprite*>(top->getChildren().back());
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->isFlippedX() && index->isFlippedY());
    EXPECT_TRUE(shows(index, "card_1.png"));
    EXPECT_EQ(index->getColor().r, 237);
}

// The squeeze faces are built once per call, replacing the last one; a code
// outside the deck shows the back and names no frame.
TEST_F(CardTest, SqueezeFacesReplaceThemselvesAndShowTheBackOutsideTheDeck) {
    Card* card = onScene(26, 1001);
    const size_t plain = card->getChildren().size();
    card->setCardSlideTop();
    const size_t once = card->getChildren().size();
    EXPECT_EQ(once - plain, 2u);
    // Mixes both kinds of squeeze face: if either left its children behind for the other, the
    // count would end above that of a single call.
    card->setCardSlideTop();
    card->setCardSlideNormal();
    card->setCardSlideTop();
    EXPECT_EQ(card->getChildren().size(), once);
    for (int code : {0, -1, 53, 99}) {
        SCOPED_TRACE(code);
        // Cleared for each code, so a frame warning found below can only come from this card.
        engine::LogSink::getInstance().clear();
        Card* back = onScene(code, 1001);
        const size_t before = back->getChildren().size();
        back->setCardSlideNormal();
        back->setCardSlideTop();
        EXPECT_EQ(back->getChildren().size(), before);
        EXPECT_TRUE(back->isShowingBack());
        EXPECT_FALSE(engine::LogSink::getInstance().contains("unknown sprite frame"));
    }
    // A face turned to a code outside the deck drops its squeeze children.
    card->setTextureWithCode(0);
    card->setCardSlideTop();
    EXPECT_EQ(card->getChildren().size(), plain);
    EXPECT_TRUE(card->isShowingBack());
}

TEST_F(CardTest, DarkTintsTheCard) {
    Card* card = onScene(5, 8044);
    card->setDark(true);
    // Only the red channel is compared, which is enough to tell the grey tint from the untinted
    // 255.
    EXPECT_EQ(card->getColor().r, engine::Color3B::GRAY.r);
    card->setDark(false);
    EXPECT_EQ(card->getColor().r, 255);
    // The points are in the card's own unscaled space of 100 x 140, so (99, 139) is just inside
    // the far corner and x = 101 or -1 just outside.
    EXPECT_TRUE(card->isTouched(engine::Vec2(99, 139)));
    EXPECT_FALSE(card->isTouched(engine::Vec2(101, 10)));
    EXPECT_FALSE(card->isTouched(engine::Vec2(-1, 10)));
}

}  // namespace
