#pragma once
// Base of scene transitions. A transition is created with a duration and the
// incoming scene; the Director hands it the outgoing scene when it starts.
// It runs for its duration in frames of the scheduler (so a paused Director
// holds it), counting from the first frame after it started, and ends in the
// frame where the summed frame time reaches the duration (within 1e-4 s).
// See Director.h for the order of the enter and exit calls.
//
// The two scenes are not children of the transition. A renderer draws the
// bottom scene, then the top one (isInSceneOnTop), then the transition's own
// children (a fade's colour layer); hidden scenes are skipped.

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;
    // A null scene, a transition as the scene, or a negative duration fail.
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }
    float getElapsed() const { return _elapsed; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return _finished; }
    virtual bool isInSceneOnTop() const { return true; }

    // Ends now: the final look is applied and the incoming scene is run.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    TransitionScene() = default;
    // The look at a progress in [0, 1]; called at the start (0), every
    // frame, and at the end (1).
    virtual void applyProgress(float progress);
    // Puts both scenes back in their plain look (visible, unscaled).
    virtual void restoreScenes();

private:
    friend class Director;
    void setOutScene(Scene* scene);
    // Final look without running the incoming scene (the Director does that).
    void settle();
    // Exits and cleans both scenes instead of completing (Director reset).
    void abandon();

    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0.f;
    float _elapsed = 0.f;
    bool _finished = false;
    bool _abandoned = false;
    bool _inputWasEnabled = true;
};

}  // namespace engine
