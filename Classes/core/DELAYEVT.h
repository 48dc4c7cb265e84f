#pragma once
// One entry of the delayed game-event queue: game-packet texts held back while
// a table shows a result, and the seconds left to hold them.

#include <string>
#include <vector>

struct DELAYEVT {
    explicit DELAYEVT(float delay = 0.f) : timeDelay(delay) {}

    std::vector<std::string> listEvt;  // oldest first
    float timeDelay;                   // only the front entry's value counts down
};
