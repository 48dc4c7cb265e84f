#pragma once
// The modal waiting spinner: dims the screen, takes every touch, turns a
// wheel, and after its time-out either closes itself (auto-hide) or, once,
// shows the high "low_network" warning whose buttons reconnect or stop
// waiting. While the shell retries a lost session it carries a message
// under the wheel. The warning goes with the spinner. If the warning cannot
// be shown the spinner closes rather than hold the screen with no way out.
// The UI shell shows and removes it. Main thread only.

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

class DialogUtil;
namespace engine {
class Label;
}

class ProgressLayer : public engine::Node {
public:
    static ProgressLayer* create();
    bool init() override;
    void update(float dt) override;

    // Auto-hide after `seconds` (true), or the slow-network warning (false).
    ProgressLayer* setAutoHide(bool autoHide, float seconds);

    // The line under the wheel; empty hides it.
    void setMessage(const std::string& text);
    std::string getMessage() const;
    // Removes the time-out warning if it still shows.
    void dropWarning();
    DialogUtil* getWarning() const { return _warning.get(); }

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
    engine::TreePtr<engine::Label> _message;
    engine::TreePtr<DialogUtil> _warning;
};
