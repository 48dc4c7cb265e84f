#pragma once
// The quiz's splash: its picture for 3 s, then the menu.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class IntroScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static IntroScene* create();
    bool init() override;
    void gotoMenuScene(float dt);
};
