#pragma once
// Runs the scene and steps time. Headless: a frame happens only when
// mainLoop(dt) is called (by the host's loop or a test driver).
//
// Frame order of mainLoop(dt):
//   0) the manual clock (tests) advances by dt;
//   1) the main-thread queue runs, in posting order;
//   2) queued input is delivered;
//   3) scheduler: per-frame updates, then timers in scheduling order (what
//      was scheduled during this frame, from anywhere, waits for the next);
//   4) actions, in the order they were started;
//      then a scene change asked for during the frame takes effect;
//   5) the render hook, when one is set, gets the running scene;
//   6) the autorelease pool is drained.
// Paused (pause()): steps 3 and 4 are skipped; the queue, input, scene
// changes and rendering go on. Stopped (stopAnimation(), the app in the
// background): only steps 0, 1 and 6 run (and scene changes the queue asks
// for); input that arrives meanwhile is dropped, touches in progress get
// cancelled, and timers and actions see no time pass. The frame counter
// counts frames that were not stopped.
// Ended (end()): the scene and every timer, action and listener are dropped
// at the end of the current frame (at once outside a frame); later frames do
// nothing until reset().
//
// Scene changes: replaceScene outside a frame switches at once; from inside a
// frame (a callback) it switches after step 4, so the outgoing scene outlives
// the callbacks that asked. Without a transition the outgoing scene gets
// onExitTransitionDidStart, onExit and cleanup, then the incoming one onEnter
// and onEnterTransitionDidFinish. With a transition (a TransitionScene) the
// transition becomes the running scene for its duration: at its start the
// outgoing scene gets onExitTransitionDidStart and the incoming one onEnter;
// at its end the outgoing one gets onExit (and cleanup) and the incoming one,
// now the running scene, onEnterTransitionDidFinish. Input is off meanwhile.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- window ---
    // Retains the view. There is none until the host or a test sets one; the
    // sizes below then follow a default view (1280 x 720 design, fixed height,
    // over GLView's default frame size).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _openGLView; }
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Points from the top-left (y down) to design points and back.
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    float getContentScaleFactor() const { return 1.f; }

    // --- scenes ---
    Scene* getRunningScene() const { return _runningScene; }
    // Runs the first scene (at once); with a scene running it acts as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // A scene change waits for the end of the current frame.
    bool hasPendingScene() const { return _nextScene != nullptr; }
    // Every node of the running scene in draw order (during a transition: the
    // outgoing scene, the incoming one, then the transition's own nodes).
    void listRunningNodesInDrawOrder(bool visibleOnly, std::vector<Node*>& out) const;

    // --- frames ---
    void mainLoop(float dt);
    // One frame of the animation interval.
    void mainLoop();
    bool isInFrame() const { return _inFrame; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    void stopAnimation();
    void startAnimation();
    bool isAnimationStopped() const { return _animationStopped; }
    void end();
    bool isEnded() const { return _ended; }

    using RenderHook = std::function<void(Scene*)>;
    void setRenderHook(RenderHook hook) { _renderHook = std::move(hook); }

    // Back to a fresh process's state (between tests; not from inside a
    // frame): drops the scenes, timers, actions, listeners, queued input, the
    // view and the render hook, drains the autorelease pool and restores the
    // defaults (running, not paused, frame counter 0, interval 1/60).
    void reset();

private:
    Director();
    ~Director() = delete;
    void applyPendingScene();
    void switchScene(Scene* next);
    void dropScenes();
    void purge();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    GLView* _openGLView = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    RenderHook _renderHook;
    unsigned int _totalFrames = 0;
    float _deltaTime = 0.f;
    float _animationInterval = 1.f / 60.f;
    double _clockCarryMillis = 0.0;
    bool _inFrame = false;
    bool _switching = false;
    bool _paused = false;
    bool _animationStopped = false;
    bool _ended = false;
    bool _purgePending = false;
    bool _displayStats = false;
};

}  // namespace engine
