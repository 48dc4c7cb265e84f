#pragma once
// The modal waiting spinner: dims the screen, takes every touch, turns a
// wheel, and after its time-out either closes itself (auto-hide) or, once,
// shows the high "low_network" warning whose buttons reconnect or stop
// waiting. The UI shell shows and removes it. Main thread only.

#include "engine/scene/Node.h"

class ProgressLayer : public engine::Node {
public:
    static ProgressLayer* create();
    bool init() override;
    void update(float dt) override;

    // Auto-hide after `seconds` (true), or the slow-network warning (false).
    ProgressLayer* setAutoHide(bool autoHide, float seconds);

    float getElapsed() const { return _elapsed; }
    bool isAutoHide() const { return _autoHide; }
    float getTimeOut() const { return _timeOut; }

private:
    ProgressLayer() = default;
    void closeSelf();
    void showLowNetwork();

    float _elapsed = 0.f;  // -1: the time-out was handled, the clock stopped
    float _timeOut = 20.f;
    bool _autoHide = false;
};
