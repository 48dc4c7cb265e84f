#pragma once
// The tick of the delayed game-event queue, apart from the session record so
// it runs without an engine.

#include <string>
#include <vector>

#include "core/DELAYEVT.h"

class DelayEvtQueue {
public:
    // One tick: counts the front entry's hold down by dt (clamped at 0) and,
    // once the hold is over, takes the front entry's oldest text out into
    // replay. True when a text was taken (at most one per tick). Later entries
    // never count down and are never replayed from here.
    static bool tick(std::vector<DELAYEVT>& queue, float dt, std::string& replay);

    // Leaves exactly one entry with an empty list and no hold.
    static void reset(std::vector<DELAYEVT>& queue);

    // The front entry holds the queue for `seconds` from now (replacing its
    // hold); an entry is made when there is none.
    static void hold(std::vector<DELAYEVT>& queue, float seconds);
    // Ends the front entry's hold, when there is an entry.
    static void release(std::vector<DELAYEVT>& queue);
};
