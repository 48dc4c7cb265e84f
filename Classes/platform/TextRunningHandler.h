#pragma once
// Makes a money label count from an old amount to a new one instead of
// jumping.
//
// Use: create a handler, retain it, start one run. A start that returns false
// scheduled nothing and the caller releases the handler; after a start that
// returns true the run holds the caller's reference and drops it when the run
// ends. The tick is scheduled on the label under the run's key, so a run ends
// (and its handler is released) when it reaches the target, and also when the
// label is cleaned up or destroyed before that (the label then keeps the
// amount it showed last), or when another run starts on the same label (under
// any key; the label keeps the text shown last until the new run's first
// tick). The tick never touches a label that is gone.
//
// Amounts are exact over the whole 64-bit range. Main thread only.

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

class TextRunningHandler : public engine::Node {
public:
    static TextRunningHandler* create();

    // Counts every frame in steps of a thirtieth of the change (at least one
    // unit). The flag is accepted for old call sites and changes nothing.
    // False when from equals to, and (logged) for a null label, an empty key or
    // a handler that was already started.
    bool handleTextRunning(engine::Label* label, long long from, long long to, std::string key, bool unused = false);
    // The same in steps of a tenth of the change.
    bool handleTextRunningSlot(engine::Label* label, long long from, long long to, std::string key,
                               bool unused = false);
    // Counts upward every 0.1 s by step (0: the target / 50). A step that would
    // not move towards the target becomes a fiftieth of the change, at least
    // one unit, so the run always ends; a run downward shows the target on its
    // first tick.
    bool handleTextRunning2(engine::Label* label, long long from, long long to, std::string key, long long step);

    // Ends a run still counting where it stands (its label keeps the last
    // text shown); nothing for one that is not running.
    void stop();

    // Ticks of the first two runs and of the stepped run.
    void updateText(float dt);
    void updateText2(float dt);

    long long getStep() const { return m_step; }
    long long getCurrent() const { return m_current; }
    long long getTarget() const { return m_target; }
    const std::string& getKey() const { return m_key; }
    // True from a start that returned true until the run ends.
    bool isRunning() const { return m_label != nullptr; }

private:
    class RunHold;

    TextRunningHandler() = default;
    // Steps 1 and 2 of every start; false when the run cannot start.
    bool prepare(engine::Label* label, long long from, long long to, const std::string& key);
    bool startEveryFrame(engine::Label* label, long long from, long long to, const std::string& key,
                         unsigned long long parts);
    // Schedules the tick on the label under m_key; the run's hold goes with it.
    void scheduleTick(void (TextRunningHandler::*tick)(float), float interval);
    void finishTick(bool stopActions);

    long long m_step = 0;
    std::string m_key;
    long long m_current = 0;
    long long m_target = 0;
    engine::Label* m_label = nullptr;
    bool m_started = false;
};
