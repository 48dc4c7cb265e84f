// The offline arithmetic quiz: the drawing rules of an equation, and a game
// from the splash to game over and a replay on the stepped engine.
#include <gtest/gtest.h>

#include <deque>

#include "../core/CoreTestEnv.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "quiz/IntroScene.h"
#include "quiz/MathQuiz.h"
#include "quiz/QuizQuestion.h"
#include "support/ImageBytes.h"

namespace {

// A random source that plays the given numbers in order.
std::function<int()> playing(std::deque<int> numbers) {
    auto left = std::make_shared<std::deque<int>>(std::move(numbers));
    return [left] {
        if (left->empty()) return 0;
        const int n = left->front();
        left->pop_front();
        return n;
    };
}

}  // namespace

TEST(QuizQuestion, OperandsWrongResultsAndSubtraction) {
    // Draws in order: isTrue, operation, a, b, then kind and offset for a wrong one.
    const struct {
        int score;
        std::deque<int> draws;
        const char* text;
        int isTrue;
    } cases[] = {
        {15, {1, 0, 8, 0}, "9 + 1 = 10", 1},        // one digit up to 15
        {16, {1, 0, 89, 0}, "99 + 10 = 109", 1},    // two digits from 16
        {51, {1, 0, 899, 0}, "999 + 100 = 1099", 1},  // three digits from 51
        {0, {1, 1, 4, 7}, "8 - 5 = 3", 1},          // 5 - 8 is swapped
        {0, {0, 1, 0, 0, 1, 1}, "1 - 1 = 2", 0},    // kind 1, offset 2: |0 - 2|
        {0, {0, 0, 0, 0, 1, 0}, "1 + 1 = 1", 0},    // kind 1, offset 1: |2 - 1|
        {0, {0, 1, 1, 0, 1, 3}, "2 - 1 = 3", 0},    // |1 - 4| = 3
        {20, {0, 0, 0, 0, 0, 9}, "10 + 10 = 120", 0},  // offsets of tens from 16
    };
    for (const auto& c : cases) {
        const QuizQuestion q = QuizQuestion::draw(c.score, playing(c.draws));
        EXPECT_EQ(q.text(), c.text) << c.score;
        EXPECT_EQ(q.isTrue, c.isTrue) << c.text;
        if (q.isTrue == 0) {
            EXPECT_NE(q.shownResult, q.result) << c.text;
        }
    }
    // A true result of 1 with offset 2 (kind 1) would show 1 again: it shows 2.
    const QuizQuestion q = QuizQuestion::draw(0, playing({0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(q.result, 1);
    EXPECT_EQ(q.shownResult, 2);
}

class MathQuizTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* p : {"img/mathquiz/btn.png", "img/mathquiz/btn_v.png", "img/mathquiz/btn_x.png",
                              "img/mathquiz/bar.png", "img/mathquiz/bg.png", "img/mathquiz/logo.png", "img/bkg_black.png"})
            env.assets().write(p, assettest::makePng(120, 120));
        engine::Director::getInstance()->runWithScene(IntroScene::createScene());
        driver().advance(0.1f);
    }
    engine::testing::Driver& driver() { return env.driver(); }
    MathQuiz* quiz() { return dynamic_cast<MathQuiz*>(driver().findByName("mathQuiz")); }
    bool panelShown() { return quiz()->gameOverHolder->isVisible(); }
    void answerRight() { ASSERT_TRUE(driver().tap(quiz()->isTrue == 1 ? quiz()->btnV.get() : quiz()->btnX.get())); }
    void answerWrong() { ASSERT_TRUE(driver().tap(quiz()->isTrue == 1 ? quiz()->btnX.get() : quiz()->btnV.get())); }

    CoreTestEnv env;
};

TEST_F(MathQuizTest, FromTheSplashToGameOverAndAReplay) {
    EXPECT_NE(driver().findByName("quizIntro"), nullptr);
    driver().advance(3.0f);
    driver().advance(0.6f);  // the shrink-and-grow
    ASSERT_NE(driver().findByName("quizMenu"), nullptr);
    ASSERT_TRUE(driver().tap(driver().findByName("quizPlay")));
    driver().advance(0.6f);  // the fade
    ASSERT_NE(quiz(), nullptr);
    EXPECT_EQ(quiz()->lbScore->getString(), "0");

    // The first question waits without a timer.
    driver().advance(5.f);
    EXPECT_FALSE(panelShown());
    for (int i = 1; i <= 3; ++i) {
        answerRight();
        EXPECT_EQ(quiz()->score, i);
        driver().advance(1.f);  // within the 2 s
    }
    EXPECT_EQ(quiz()->lbScore->getString(), "3");
    EXPECT_FALSE(panelShown());
    driver().advance(1.1f);  // the timeout
    ASSERT_TRUE(panelShown());
    EXPECT_FALSE(quiz()->btnV->isVisible());
    EXPECT_EQ(quiz()->lbNewScore->getString(), "3");
    EXPECT_EQ(quiz()->lbBestScore->getString(), "3");
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("HIGHSCORE", 0), 3);

    // Replay slides the panel away and starts a game whose first question has no timer.
    driver().advance(0.5f);
    ASSERT_TRUE(driver().tap(driver().findByName("quizReplay")));
    EXPECT_EQ(quiz()->score, 0);
    driver().advance(0.5f);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(quiz()->btnV->isVisible());
    driver().advance(3.f);
    EXPECT_FALSE(panelShown());

    // A wrong answer ends it; the best score stays.
    answerWrong();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(quiz()->lbNewScore->getString(), "0");
    EXPECT_EQ(quiz()->lbBestScore->getString(), "3");
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("HIGHSCORE", 0), 3);
    driver().advance(0.5f);
    ASSERT_TRUE(driver().tap(driver().findByName("quizMenu")));
    driver().advance(0.6f);
    EXPECT_NE(driver().findByName("quizMenu"), nullptr);
    EXPECT_EQ(quiz(), nullptr);
}

TEST_F(MathQuizTest, ATimeoutAtScoreZeroKeepsTheBestScore) {
    engine::KeyValueStore::getInstance()->setIntegerForKey("HIGHSCORE", 7);
    engine::Director::getInstance()->replaceScene(MathQuiz::createScene());
    driver().advance(0.1f);
    ASSERT_NE(quiz(), nullptr);
    quiz()->isStarted = true;  // as after a first answer
    quiz()->reloadQuestion();
    driver().advance(2.1f);
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(quiz()->lbBestScore->getString(), "7");
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getIntegerForKey("HIGHSCORE", 0), 7);
}
