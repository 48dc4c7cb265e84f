/*
 * Runs a true-or-false quiz on sums against the clock. restartGame resets the round and leads to
 * reloadQuestion, which draws a question; the two buttons go through answer, which either scores
 * and loads the next question or calls gameOver. The first question of a round has no time limit,
 * since isStarted is set only by the first answer; after that each question gets 2 s. The timeout
 * on the layer and the run of the bar are separate actions that must be started and stopped
 * together.
 */
#include "quiz/MathQuiz.h"

#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFadeBL.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "quiz/MenuView.h"
#include "quiz/QuizQuestion.h"

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
const char* const kHighScore = "HIGHSCORE";
// The tags let reloadQuestion and gameOver stop just these two actions. They run on different
// nodes, so each has to be stopped on its own node.
constexpr int kTimeoutTag = 7101;  // the question's 2 s timeout on the layer
constexpr int kBarTag = 7102;      // the timer bar's run to 0 %
const engine::Color3B kPanel(32, 47, 62);
const engine::Color3B kButtonText(43, 132, 210);

engine::Label* label(const std::string& text, float size) {
    return engine::Label::createWithTTF(text, kFont, size);
}

}  // namespace

// restartGame picks an entry with rand() % 5, so the array's size and that divisor have to change
// together.
const std::array<engine::Color3B, 5> MathQuiz::listColor = {
    engine::Color3B(106, 121, 124), engine::Color3B(199, 63, 5), engine::Color3B(122, 43, 57),
    engine::Color3B(27, 45, 114), engine::Color3B(37, 162, 78)};

engine::Scene* MathQuiz::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MathQuiz* layer = MathQuiz::create()) scene->addChild(layer);
    return scene;
}

MathQuiz* MathQuiz::create() {
    auto* layer = new MathQuiz();
    // On failure the layer is not yet in the autorelease pool and must be deleted here;
    // createScene then returns an empty scene.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Size MathQuiz::window() const { return engine::Director::getInstance()->getVisibleSize(); }

// Builds the nodes from back to front and starts the first round. Missing pictures leave their
// pointer null, which the later code checks; the labels lbQuestion and lbScore are used without
// such a check.
bool MathQuiz::init() {
    if (!engine::Layer::init()) return false;
    setName("mathQuiz");
    const engine::Size win = window();
    background = engine::LayerColor::create(engine::Color4B(listColor[0]), win.width, win.height);
    if (background != nullptr) addChild(background);

    if (engine::Sprite* bar = engine::Sprite::create("img/mathquiz/bar.png")) {
        bar->setColor(engine::Color3B::GREEN);
        engine::ProgressTimer* timer = engine::ProgressTimer::create(bar);
        const engine::Size size = bar->getContentSize();
        // Keeps a picture without size from causing a division by zero. The bar is stretched to
        // the full width and 1/30 of the height: in a window 720 high it is 24 high with its
        // centre at 708, flush with the top.
        if (size.width > 0.f && size.height > 0.f) {
            timer->setScaleX(win.width / size.width);
            timer->setScaleY(win.height / 30.f / size.height);
        }
        timer->setType(engine::ProgressTimer::Type::BAR);
        // The midpoint on the left and a change rate in x alone make the bar shorten sideways
        // towards its left end.
        timer->setMidpoint(engine::Vec2(0.f, 0.5f));
        timer->setBarChangeRate(engine::Vec2(1.f, 0.f));
        timer->setPercentage(100.f);
        timer->setPosition(win.width / 2.f, win.height - win.height / 60.f);
        timer->setName("quizTimer");
        addChild(timer);
        timerBar = timer;
    }

    btnV = engine::ui::Button::create("img/mathquiz/btn_v.png");
    if (btnV != nullptr) {
        const engine::Size s = btnV->getContentSize();
        btnV->setPosition(engine::Vec2(0.6f * s.width, 0.6f * s.height));
        btnV->setName("quizTrue");
        btnV->addClickEventListener([this](engine::Ref*) { onbtnVClick(); });
        addChild(btnV);
    }
    btnX = engine::ui::Button::create("img/mathquiz/btn_x.png");
    if (btnX != nullptr) {
        const engine::Size s = btnX->getContentSize();
        btnX->setPosition(engine::Vec2(win.width - 0.6f * s.width, 0.6f * s.height));
        btnX->setName("quizFalse");
        btnX->addClickEventListener([this](engine::Ref*) { onbtnXClick(); });
        addChild(btnX);
    }
    // Sample text, replaced by restartGame before init returns; the score below is replaced the
    // same way.
    lbQuestion = label("1 + 2 = 3", 150.f);
    lbQuestion->setPosition(0.5f * win.width, 0.6f * win.height);
    lbQuestion->setName("quizQuestion");
    addChild(lbQuestion);
    lbScore = label("100", 70.f);
    lbScore->setPosition(0.9f * win.width, 0.85f * win.height);
    lbScore->setName("quizScore");
    addChild(lbScore);

    initGameOver();
    // Must come last, as it writes to both labels. The game-over holder is still hidden here, so
    // the question is drawn at once without the slide.
    restartGame();
    return true;
}

// Builds the hidden result panel on a holder as large as the window, so that gameOver and
// restartGame can move everything by moving one node.
void MathQuiz::initGameOver() {
    const engine::Size win = window();
    engine::ui::Button* holder = engine::ui::Button::create("img/bkg_black.png", "img/bkg_black.png");
    if (holder == nullptr) return;
    holder->setScale9Enabled(true);
    holder->setContentSize(win);
    // The holder's own picture is made invisible; with cascading off, the panel and its children
    // keep their opacity.
    holder->setOpacity(0);
    holder->setCascadeOpacityEnabled(false);
    holder->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    holder->setName("quizGameOver");
    holder->setVisible(false);
    addChild(holder, 100);
    gameOverHolder = holder;

    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/mathquiz/btn.png");
    if (panel == nullptr) return;
    panel->setColor(kPanel);
    panel->setContentSize(engine::Size(0.55f * win.width, 0.55f * win.height));
    panel->setPosition(0.5f * win.width, 0.6f * win.height);
    holder->addChild(panel);
    gameOverPanel = panel;
    const float w = panel->getContentSize().width;
    const float h = panel->getContentSize().height;

    engine::Label* title = label("Game Over", 100.f);
    title->setPosition(0.5f * w, 0.8f * h);
    panel->addChild(title);
    engine::Label* newText = label("New:", 60.f);
    newText->setPosition(0.25f * w, 0.45f * h);
    panel->addChild(newText);
    engine::Label* bestText = label("Best:", 60.f);
    bestText->setPosition(0.25f * w, 0.2f * h);
    panel->addChild(bestText);
    lbNewScore = label("0", 60.f);
    // Anchored on the left so that a longer score grows to the right and its first digit stays in
    // place.
    lbNewScore->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbNewScore->setAlignment(engine::TextHAlignment::LEFT);
    lbNewScore->setPosition(0.65f * w, 0.45f * h);
    lbNewScore->setName("quizNewScore");
    panel->addChild(lbNewScore);
    lbBestScore = label("0", 60.f);
    lbBestScore->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    lbBestScore->setAlignment(engine::TextHAlignment::LEFT);
    lbBestScore->setPosition(0.65f * w, 0.2f * h);
    lbBestScore->setName("quizBestScore");
    panel->addChild(lbBestScore);

    struct Entry {
        const char* name;
        const char* text;
        float x;
    };
    for (const Entry& e : {Entry{"quizReplay", "Replay", 0.2f}, Entry{"quizMenu", "Menu", 0.8f}}) {
        engine::ui::Button* button = engine::ui::Button::create("img/mathquiz/btn.png");
        if (button == nullptr) continue;
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(320.f, 120.f));
        // A negative y puts the buttons below the panel's lower edge: 120 high and centred at -96,
        // they span -156 to -36.
        button->setPosition(engine::Vec2(e.x * w, -96.f));
        button->setName(e.name);
        if (engine::Label* text = Util::addButtonName(button, e.text, 60, kFont)) {
            text->setColor(kButtonText);
            text->enableOutline(engine::Color4B::WHITE, 2);  // readable on a light button
        }
        // The position tells the two entries apart: 0.2 is replay, 0.8 is menu. The lambda
        // captures this flag by value because the loop's entry is gone by the time of a tap.
        const bool replay = e.x < 0.5f;
        button->addClickEventListener([this, replay](engine::Ref*) { replay ? onReplayClick() : onMenuClick(); });
        panel->addChild(button);
    }
}

// Serves both the first start and a replay. With the panel on screen the new question waits until
// it has slid away; otherwise it is drawn immediately.
void MathQuiz::restartGame() {
    score = 0;
    lbScore->setString("0");
    isStarted = false;
    if (btnV != nullptr) btnV->setVisible(true);
    if (btnX != nullptr) btnX->setVisible(true);
    if (background != nullptr) background->setColor(listColor[static_cast<size_t>(std::rand() % 5)]);
    if (gameOverHolder != nullptr && gameOverHolder->isVisible()) {
        const engine::Size win = window();
        gameOverHolder->stopAllActions();
        // In a window 720 high the holder rises from 360 to 396, then drops to -360, where its top
        // edge meets the window's bottom. Hide comes after the moves, or the slide would not be
        // seen, and the question is loaded last.
        gameOverHolder->runAction(engine::Sequence::create(
            engine::EaseInOut::create(
                engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(0.5f * win.width, 0.55f * win.height)),
                                         engine::MoveTo::create(0.1f, engine::Vec2(0.5f * win.width, -0.5f * win.height))),
                1.f),
            engine::Hide::create(), engine::CallFunc::create([this] { reloadQuestion(); })));
        return;
    }
    reloadQuestion();
}

// Ends the previous question's countdown before drawing the next, or the old timeout would cut the
// new question short.
void MathQuiz::reloadQuestion() {
    stopActionByTag(kTimeoutTag);
    if (timerBar != nullptr) {
        timerBar->stopActionByTag(kBarTag);
        timerBar->setPercentage(100.f);
    }
    // Seeded with the whole second: questions drawn within one second repeat.
    std::srand(static_cast<unsigned>(engine::Clock::nowMillis() / 1000));
    const QuizQuestion q = QuizQuestion::draw(score, [] { return std::rand(); });
    isTrue = q.isTrue;
    shownResult = q.shownResult;
    lbQuestion->setString(q.text());
    // False for the first question of a round, which therefore waits for as long as the player
    // likes with a full bar.
    if (isStarted) updateTime();
}

// Expects the old countdown to be stopped already, as reloadQuestion does. The bar only displays
// the time; it is the delayed call on the layer that ends the round, so both durations must stay
// equal.
void MathQuiz::updateTime() {
    if (timerBar != nullptr) {
        engine::Action* run = engine::ProgressFromTo::create(2.f, timerBar->getPercentage(), 0.f);
        run->setTag(kBarTag);
        timerBar->runAction(run);
    }
    engine::Action* timeout =
        engine::Sequence::create(engine::DelayTime::create(2.f), engine::CallFunc::create([this] { gameOver(); }));
    timeout->setTag(kTimeoutTag);
    runAction(timeout);
}

// isStarted has to be set before reloadQuestion, which reads it to start the countdown. Saying
// false to a question whose isTrue is 0 compares false with false and scores a point.
void MathQuiz::answer(bool saidTrue) {
    isStarted = true;
    if (saidTrue == (isTrue == 1)) {
        ++score;
        lbScore->setString(StringUtil::intToString(score));
        reloadQuestion();
    } else {
        gameOver();
    }
}

void MathQuiz::onbtnVClick() { answer(true); }
void MathQuiz::onbtnXClick() { answer(false); }
void MathQuiz::onReplayClick() { restartGame(); }

void MathQuiz::onMenuClick() {
    engine::Director::getInstance()->replaceScene(engine::TransitionFadeBL::create(0.5f, MenuView::createScene()));
}

// Reached by a wrong answer or by the timeout. Stopping the countdown first keeps a wrong answer
// from being followed by a second call when the 2 s run out.
void MathQuiz::gameOver() {
    stopActionByTag(kTimeoutTag);
    if (timerBar != nullptr) timerBar->stopActionByTag(kBarTag);
    const engine::Size win = window();
    if (btnV != nullptr) btnV->setVisible(false);
    if (btnX != nullptr) btnX->setVisible(false);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    int best = store->getIntegerForKey(kHighScore, 0);
    // Writes only on a real improvement: with 7 stored, a score of 9 replaces it, while another 7
    // leaves the store alone.
    if (best < score) {
        best = score;
        store->setIntegerForKey(kHighScore, best);
    }
    if (lbNewScore != nullptr) lbNewScore->setString(StringUtil::intToString(score));
    if (lbBestScore != nullptr) lbBestScore->setString(StringUtil::intToString(best));
    if (gameOverHolder == nullptr) return;
    gameOverHolder->stopAllActions();
    // Starts one window height above its resting place. At 720 high it falls from 1080 to 324 in
    // 0.3 s, then settles back up to 360 in 0.1 s.
    gameOverHolder->setPosition(engine::Vec2(0.5f * win.width, 1.5f * win.height));
    gameOverHolder->setVisible(true);
    gameOverHolder->runAction(engine::EaseInOut::create(
        engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(0.5f * win.width, 0.45f * win.height)),
                                 engine::MoveTo::create(0.1f, engine::Vec2(0.5f * win.width, 0.5f * win.height))),
        1.f));
}
