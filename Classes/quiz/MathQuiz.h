#pragma once
// The offline true-or-false arithmetic quiz: an equation, two answer
// buttons, a 2 s timer bar from the second question on, the score, and a
// game-over panel with the best score kept under "HIGHSCORE". It needs no
// server and no login. Main thread only.

#include <array>
#include <cstdint>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Label;
class LayerColor;
class ProgressTimer;
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

class MathQuiz : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MathQuiz* create();
    bool init() override;

    void initGameOver();
    void onbtnVClick();
    void onbtnXClick();
    void onReplayClick();
    void onMenuClick();
    void reloadQuestion();
    void updateTime();
    void gameOver();
    void restartGame();

    static const std::array<engine::Color3B, 5> listColor;

    int32_t score = 0;
    int32_t isTrue = 0;
    int32_t shownResult = 0;
    bool isStarted = false;

    engine::TreePtr<engine::LayerColor> background;
    engine::TreePtr<engine::ProgressTimer> timerBar;
    engine::TreePtr<engine::ui::Button> btnV;
    engine::TreePtr<engine::ui::Button> btnX;
    engine::TreePtr<engine::Label> lbQuestion;
    engine::TreePtr<engine::Label> lbScore;
    engine::TreePtr<engine::ui::Button> gameOverHolder;  // the invisible full-window panel holder
    engine::TreePtr<engine::Node> gameOverPanel;
    engine::TreePtr<engine::Label> lbNewScore;
    engine::TreePtr<engine::Label> lbBestScore;

private:
    void answer(bool saidTrue);
    engine::Size window() const;
};
