/*
 * Times the change from one scene to another while holding a reference to both. onEnter disables
 * input, enters the incoming scene and starts the updates; update adds up frame time until finish
 * settles the look and passes the incoming scene to the Director. onExit puts input back and exits
 * the outgoing scene, and the abandoned flag decides whether the incoming one is completed or
 * exited too.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
constexpr float kTimeTolerance = 1e-4f;

void plainLook(Scene* scene) {
    if (scene == nullptr) return;
    scene->setVisible(true);
    scene->setPosition(Vec2::ZERO);
    scene->setScale(1.f);
    scene->setRotation(0.f);
    scene->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (scene == nullptr || dynamic_cast<TransitionScene*>(scene) != nullptr) {
        logOnce("TransitionScene.init.scene", "TransitionScene: needs a plain incoming scene");
        return false;
    }
    if (!std::isfinite(duration) || duration < 0.f) {
        logOnce("TransitionScene.init.duration", "TransitionScene: a negative or non-finite duration fails");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = duration;
    scene->retain();
    _inScene = scene;
    return true;
}

void TransitionScene::setOutScene(Scene* scene) {
    // Retaining before releasing keeps the scene alive when the one already held is passed in
    // again.
    if (scene) scene->retain();
    if (_outScene) _outScene->release();
    _outScene = scene;
}

float TransitionScene::getProgress() const {
    if (_finished) return 1.f;
    // A zero duration reads 0 until finished, which also avoids dividing by zero below.
    if (_duration <= 0.f) return 0.f;
    return std::min(1.f, _elapsed / _duration);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Remembered so that onExit restores the earlier state instead of always enabling input.
    _inputWasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(false);
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    applyProgress(0.f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    // With a duration of 1, a sum of 0.99995 already ends it, so rounding in the added frame times
    // costs no extra frame.
    if (_elapsed + kTimeTolerance >= _duration) {
        finish();
        return;
    }
    applyProgress(getProgress());
}

void TransitionScene::settle() {
    if (_finished) return;
    _finished = true;
    unscheduleUpdate();
    applyProgress(1.f);
    // Must follow the last applyProgress, which can leave a scene hidden or scaled down.
    restoreScenes();
}

void TransitionScene::finish() {
    if (_finished) return;
    settle();
    // Last: outside a frame this switches at once and may free the transition.
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::abandon() {
    _abandoned = true;
    _finished = true;
    unscheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(_inputWasEnabled);
    if (_outScene && _outScene->isRunning()) _outScene->onExit();
    if (_abandoned) {
        if (_inScene->isRunning()) {
            _inScene->onExitTransitionDidStart();
            _inScene->onExit();
        }
        return;
    }
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) _outScene->cleanup();
    // After a normal end the incoming scene goes on running, so it is cleaned only when abandoned.
    if (_abandoned) _inScene->cleanup();
}

void TransitionScene::applyProgress(float progress) { (void)progress; }

void TransitionScene::restoreScenes() {
    plainLook(_inScene);
    plainLook(_outScene);
}

}  // namespace engine
