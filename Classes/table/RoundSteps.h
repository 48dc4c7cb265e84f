#pragma once
// Timed steps of a table round. Every step is an engine action on the screen
// (so it ends with the screen), carries a tag (so it is stopped by its tag,
// never by a broad stop of the screen's actions) and the number of the round
// it was started in: when the round has moved on by the time it fires, it
// does nothing. One scheme for every table: a table bumps the round at each
// deal, countdown to a round, "finish" and rebuild, and schedules its steps
// and retries through later().

#include <cstdint>
#include <functional>

namespace engine {
class Action;
class Node;
}  // namespace engine

class RoundSteps {
public:
    // The current round's number.
    uint32_t round() const { return _round; }
    // A new round (or a rebuild of the table): every pending step of the old
    // one drops when it fires.
    uint32_t nextRound() { return ++_round; }
    bool isCurrent(uint32_t round) const { return round == _round; }

    // Runs step on node `on` after seconds, once, under tag, while the round
    // is still the one current now. A pending step of the same tag on `on`
    // is replaced. `on` must not outlive the owner of this object (schedule
    // on the screen that holds it, or on one of its children).
    engine::Action* later(engine::Node* on, float seconds, int tag, std::function<void()> step) const;
    // The same, for a step that belongs to round rather than the current one
    // (a retry that carries its round along).
    engine::Action* laterIn(uint32_t round, engine::Node* on, float seconds, int tag, std::function<void()> step) const;
    // Stops the pending step of tag on `on`.
    static void cancel(engine::Node* on, int tag);
    // Whether a step of tag is pending on `on`.
    static bool pending(const engine::Node* on, int tag);

private:
    uint32_t _round = 0;
};

// A one-off mark of a round (its result was shown): it reads true only while
// the round it was set in is current, so a mark of an old round neither
// blocks nor replays the next one. Set it after the round's own bumps (a
// "finish" that moves the round on marks the round it moved to).
class RoundFlag {
public:
    explicit RoundFlag(const RoundSteps& steps) : _steps(&steps) {}
    RoundFlag(const RoundFlag&) = delete;
    RoundFlag& operator=(const RoundFlag&) = delete;
    RoundFlag& operator=(bool on) {
        _on = on;
        _round = _steps->round();
        return *this;
    }
    operator bool() const { return _on && _steps->isCurrent(_round); }  // NOLINT: reads as the flag it replaces

private:
    const RoundSteps* _steps;
    bool _on = false;
    uint32_t _round = 0;
};
