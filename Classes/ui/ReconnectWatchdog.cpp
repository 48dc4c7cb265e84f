/*
 * Sorts the silence since the last packet into windows and runs the retry schedule: start enters
 * Trying, step alternates between Trying and Waiting, and stop returns to Idle.
 */
#include "ui/ReconnectWatchdog.h"

ReconnectWatchdog::Window ReconnectWatchdog::windowFor(float t) {
    if (t > 1.f && t < 5.f) return Window::Slow;
    if (t > 15.f && t < 20.f) return Window::NetworkIcon;
    if (t >= 20.f && t <= kReconnectAfter) return Window::Toast;
    if (t > kReconnectAfter) return Window::Reconnect;
    return Window::None;
}

float ReconnectRetry::waitAfter(int failedTries) {
    if (failedTries <= 1) return 1.f;
    if (failedTries > 4) return kLongestWait;
    // The wait doubles: after the third failed try 1 << 2 gives 4 s.
    return static_cast<float>(1 << (failedTries - 1));
}

void ReconnectRetry::start() {
    _phase = Phase::Trying;
    _left = kTryBound;
}

void ReconnectRetry::stop() {
    _phase = Phase::Idle;
    _left = 0.f;
    _failed = 0;
}

ReconnectRetry::Step ReconnectRetry::step(float dt, bool linkDown) {
    switch (_phase) {
        case Phase::Idle: return Step::None;
        case Phase::Trying:
            _left -= dt;
            if (!linkDown && _left > 0.f) return Step::None;
            // The cap keeps the counter from overflowing; the wait no longer changes by then.
            if (_failed < 1000000) ++_failed;
            _phase = Phase::Waiting;
            _left = waitAfter(_failed);
            return Step::TryFailed;
        case Phase::Waiting:
            _left -= dt;
            if (_left > 0.f) return Step::None;
            // start leaves _failed as it is, so waits keep growing until stop clears it.
            start();
            return Step::TryNow;
    }
    return Step::None;
}
