/*
 * Runs one scene at a time through a frame loop that the host steps by calling mainLoop. A scene
 * request is parked in _nextScene with a reference held; applyPendingScene hands it to
 * switchScene, which moves that reference into _runningScene and sends the lifecycle callbacks.
 * The flags _inFrame, _switching and _ended decide whether a request acts at once, waits or is
 * dropped. Teardown goes through purge, which end and reset share, and which end puts off until
 * the frame is over when called inside one.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace {
// Scene changes that ask for further changes settle within this many rounds;
// the rest wait for the next frame.
constexpr int kMaxSceneSwitchesPerFrame = 16;

// Keeps the design height and lets the width follow the frame's aspect: with a height of 720, a
// 1440 x 1080 frame gives 1440 * 720 / 1080 = 960, so 960 x 720.
Size defaultWinSize() {
    const Size frame = GLView::getDefaultFrameSize();
    return Size(frame.width * GLView::DEFAULT_DESIGN_HEIGHT / frame.height, GLView::DEFAULT_DESIGN_HEIGHT);
}
}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released late (static holders) still reach it.
    static Director* instance = new Director();
    return instance;
}

// The three helpers live as long as the Director; reset empties them instead of replacing them, so
// pointers taken from the getters stay valid.
Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {
    // The thread that makes the Director is the main thread: it owns the counts.
    Ref::claimOwnerThread();
}

// --- window ---

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) return;
    // The new view is retained and stored before the old one is released, so code run by that
    // release already sees the new view.
    if (view) view->retain();
    GLView* old = _openGLView;
    _openGLView = view;
    if (old) old->release();
}

Size Director::getWinSize() const { return _openGLView ? _openGLView->getDesignResolutionSize() : defaultWinSize(); }

Size Director::getWinSizeInPixels() const { return getWinSize(); }

Size Director::getVisibleSize() const { return _openGLView ? _openGLView->getVisibleSize() : defaultWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _openGLView ? _openGLView->getVisibleOrigin() : Vec2::ZERO; }

// Flips y against the design height: with a height of 720, y = 100 becomes 620. The flip is its
// own inverse, which is why convertToUI uses the same formula.
Vec2 Director::convertToGL(const Vec2& uiPoint) const { return Vec2(uiPoint.x, getWinSize().height - uiPoint.y); }

Vec2 Director::convertToUI(const Vec2& glPoint) const { return Vec2(glPoint.x, getWinSize().height - glPoint.y); }

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logOnce("Director.runWithScene.null", "Director: runWithScene(nullptr) ignored");
        return;
    }
    // A scene that is only pending counts as running here, so a second call replaces the request
    // instead of leaking its reference.
    if (_runningScene || _nextScene) {
        logOnce("Director.runWithScene.running", "Director: runWithScene with a scene running acts as replaceScene");
        replaceScene(scene);
        return;
    }
    if (_ended) {
        logOnce("Director.scene.ended", "Director: a scene change after end() is ignored");
        return;
    }
    scene->retain();
    _nextScene = scene;
    // Unlike replaceScene this does not wait for the frame to end, as no outgoing scene needs to
    // outlive its callbacks. During a switch the request is only stored, and the loop in
    // applyPendingScene picks it up.
    if (!_switching) applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logOnce("Director.replaceScene.null", "Director: replaceScene(nullptr) ignored");
        return;
    }
    if (_ended) {
        logOnce("Director.scene.ended", "Director: a scene change after end() is ignored");
        return;
    }
    // Retain comes before release because both may be the same scene. The last request wins:
    // asking for B and then C in one frame enters only C, and B is released without any callbacks.
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    if (!_inFrame && !_switching) applyPendingScene();
}

// Loops because the callbacks sent by switchScene may ask for yet another scene; _switching makes
// such nested requests only fill _nextScene instead of recursing.
void Director::applyPendingScene() {
    for (int round = 0; _nextScene != nullptr; ++round) {
        if (round == kMaxSceneSwitchesPerFrame) {
            logOnce("Director.scene.loop", "Director: scene changes keep asking for more; the rest wait a frame");
            return;
        }
        // The slot is emptied before the switch so that a request made by a callback is kept for
        // the next round and not wiped afterwards.
        Scene* next = _nextScene;
        _nextScene = nullptr;
        _switching = true;
        switchScene(next);
        _switching = false;
    }
}

// Takes over the reference held on next.
void Director::switchScene(Scene* next) {
    Scene* old = _runningScene;
    if (auto* oldTransition = dynamic_cast<TransitionScene*>(old)) {
        // The transition ends here, either on its own or because another
        // scene was asked for mid-way: its incoming scene takes over first.
        Scene* in = oldTransition->getInScene();
        oldTransition->settle();
        // The running slot needs its own reference to the incoming scene, since releasing the
        // transition below may drop the one the transition holds.
        in->retain();
        _runningScene = in;
        oldTransition->onExitTransitionDidStart();
        oldTransition->onExit();
        oldTransition->cleanup();
        oldTransition->release();
        old = in;
        // The usual end of a transition: the requested scene has just taken the running slot, so
        // only the request's extra reference is given back. For another target, the incoming scene
        // goes on as the outgoing one below.
        if (next == in) {
            next->release();
            return;
        }
    }
    if (next == old) {
        logOnce("Director.scene.same", "Director: replacing the running scene with itself is ignored");
        next->release();
        return;
    }
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        if (transition->getInScene() == old) {
            logOnce("Director.scene.sameTransition", "Director: a transition into the running scene is ignored");
            next->release();
            return;
        }
        // With nothing running, an empty scene stands in as the outgoing one, so the transition
        // has two scenes to work with.
        transition->setOutScene(old ? old : Scene::create());
        _runningScene = transition;
        if (old) old->release();  // the transition holds it now
        transition->onEnter();
        transition->onEnterTransitionDidFinish();
        return;
    }
    // The exit callbacks run while _runningScene still points at the outgoing scene; it is
    // released only after the slot has moved on.
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    _runningScene = next;
    if (old) old->release();
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::listRunningNodesInDrawOrder(bool visibleOnly, std::vector<Node*>& out) const {
    out.clear();
    if (_runningScene == nullptr) return;
    auto* transition = dynamic_cast<TransitionScene*>(_runningScene);
    if (transition == nullptr) {
        Node::listInDrawOrder(_runningScene, visibleOnly, out);
        return;
    }
    // The order follows isInSceneOnTop: when it is false, the incoming scene is listed first and
    // the outgoing one above it. The transition's own nodes come last either way.
    Scene* top = transition->isInSceneOnTop() ? transition->getInScene() : transition->getOutScene();
    Scene* bottom = top == transition->getInScene() ? transition->getOutScene() : transition->getInScene();
    std::vector<Node*> part;
    for (Node* root : {static_cast<Node*>(bottom), static_cast<Node*>(top), static_cast<Node*>(transition)}) {
        Node::listInDrawOrder(root, visibleOnly, part);
        out.insert(out.end(), part.begin(), part.end());
    }
}

void Director::dropScenes() {
    // Scene changes asked for by exit callbacks are dropped as well.
    const bool wasSwitching = _switching;
    _switching = true;
    // Exit callbacks may store new requests, so dropping repeats for a bounded number of rounds; a
    // request left after the last round is released below without being entered.
    for (int round = 0; round < kMaxSceneSwitchesPerFrame && (_runningScene || _nextScene); ++round) {
        if (_nextScene) {
            Scene* next = _nextScene;
            _nextScene = nullptr;
            next->release();
        }
        if (Scene* scene = _runningScene) {
            if (auto* transition = dynamic_cast<TransitionScene*>(scene)) transition->abandon();
            if (scene->isRunning()) {
                scene->onExitTransitionDidStart();
                scene->onExit();
            }
            scene->cleanup();
            _runningScene = nullptr;
            scene->release();
        }
    }
    if (Scene* next = _nextScene) {
        _nextScene = nullptr;
        next->release();
    }
    _switching = wasSwitching;
}

// --- frames ---

void Director::mainLoop() { mainLoop(_animationInterval); }

void Director::mainLoop(float dt) {
    if (_ended) return;
    if (_inFrame) {
        logOnce("Director.mainLoop.reentry", "Director: mainLoop called from inside a frame ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0.f) {
        logOnce("Director.mainLoop.badDt", "Director: a negative or non-finite frame time is taken as 0");
        dt = 0.f;
    }
    _inFrame = true;
    _deltaTime = dt;

    // Whole milliseconds go to the clock and the fraction is carried over: frames of 1/60 s
    // advance it by 16, 17 and 17, which is 50 ms in three frames. The 1e-6 lets a sum such as
    // 16.9999999 count as 17 despite rounding.
    _clockCarryMillis += static_cast<double>(dt) * 1000.0;
    const double whole = std::floor(_clockCarryMillis + 1e-6);
    if (whole >= 1.0) {
        Clock::advanceMillis(static_cast<int64_t>(whole));
        _clockCarryMillis -= whole;
    }

    // Comes before the queue and input, so that timers scheduled by either count as scheduled
    // during this frame.
    _scheduler->beginFrame();
    MainThreadQueue::getInstance().runPending();
    if (_animationStopped) {
        // In the background no finger is down: touches in progress are cancelled.
        _eventDispatcher->discardQueuedInput();
        if (_eventDispatcher->getActiveTouchCount() > 0) _eventDispatcher->cancelAllTouches();
    } else {
        _eventDispatcher->deliverQueuedInput();
        // Read after input delivery, so a listener that calls resume or pause affects the updates
        // of this same frame.
        if (!_paused) {
            _scheduler->update(dt);
            _actionManager->update(dt);
        }
    }
    if (!_ended) applyPendingScene();
    // Checked again because a callback may have stopped the animation meanwhile; such a frame is
    // neither rendered nor counted.
    if (!_animationStopped) {
        if (_renderHook && _runningScene && !_ended) _renderHook(_runningScene);
        ++_totalFrames;
    }
    // Drained while _inFrame is still set, so a replaceScene made by an object being destroyed
    // waits for the next frame.
    AutoreleasePool::getInstance().clear();
    _inFrame = false;
    if (_purgePending) purge();
}

void Director::setAnimationInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.f) {
        logOnce("Director.interval.bad", "Director: an animation interval that is not positive is ignored");
        return;
    }
    _animationInterval = seconds;
}

void Director::pause() { _paused = true; }
void Director::resume() { _paused = false; }
void Director::stopAnimation() { _animationStopped = true; }
void Director::startAnimation() { _animationStopped = false; }

// Inside a frame the scheduler, actions or dispatcher may be in the middle of calling out, so the
// teardown is left to the end of mainLoop; _ended already blocks new scene requests.
void Director::end() {
    _ended = true;
    if (_inFrame) {
        _purgePending = true;
    } else {
        purge();
    }
}

// Scenes go first, because their exit callbacks may still add timers, actions or listeners, which
// the later steps then remove.
void Director::purge() {
    _purgePending = false;
    dropScenes();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->reset();
}

void Director::reset() {
    if (_inFrame) {
        logOnce("Director.reset.inFrame", "Director: reset from inside a frame ignored");
        return;
    }
    purge();
    setOpenGLView(nullptr);
    _renderHook = nullptr;
    _totalFrames = 0;
    _deltaTime = 0.f;
    _animationInterval = 1.f / 60.f;
    _clockCarryMillis = 0.0;
    _paused = false;
    _animationStopped = false;
    _ended = false;
    _displayStats = false;
    _scheduler->setTimeScale(1.f);
    GLView::setDefaultFrameSize(Size(GLView::DEFAULT_DESIGN_WIDTH, GLView::DEFAULT_DESIGN_HEIGHT));
    GLView::setGLContextAttrs(GLContextAttrs());
    AutoreleasePool::getInstance().clear();
    // What the drain released may have scheduled or listened again.
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->reset();
}

}  // namespace engine
