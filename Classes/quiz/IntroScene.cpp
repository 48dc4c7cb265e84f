/*
 * Shows a centred picture and moves on to the menu without any input. init schedules one call 3 s
 * ahead, and gotoMenuScene then replaces the scene with a 0.5 s transition.
 */
#include "quiz/IntroScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionShrinkGrow.h"
#include "quiz/MenuView.h"

engine::Scene* IntroScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (IntroScene* layer = IntroScene::create()) scene->addChild(layer);
    return scene;
}

IntroScene* IntroScene::create() {
    auto* layer = new IntroScene();
    // A failed layer is deleted by hand because autorelease has not taken it yet; createScene then
    // returns a scene without a layer.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool IntroScene::init() {
    if (!engine::Layer::init()) return false;
    setName("quizIntro");
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* bg = engine::Sprite::create("img/mathquiz/bg.png")) {
        bg->setPosition(win.width / 2.f, win.height / 2.f);
        addChild(bg);
    }
    // Scheduled even when the picture is missing.
    scheduleOnce([this](float dt) { gotoMenuScene(dt); }, 3.f, "gotoMenu");
    return true;
}

void IntroScene::gotoMenuScene(float) {
    engine::Director::getInstance()->replaceScene(engine::TransitionShrinkGrow::create(0.5f, MenuView::createScene()));
}
