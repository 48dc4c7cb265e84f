#include "core/DelayEvtQueue.h"

#include <utility>

bool DelayEvtQueue::tick(std::vector<DELAYEVT>& queue, float dt, std::string& replay) {
    if (queue.empty()) return false;
    DELAYEVT& front = queue.front();
    if (front.timeDelay > 0.f) front.timeDelay -= dt;
    if (front.timeDelay < 0.f) front.timeDelay = 0.f;
    if (front.timeDelay != 0.f || front.listEvt.empty()) return false;
    // Taken out before anyone handles it, so a handler that changes the
    // queue leaves nothing to erase afterwards.
    replay = std::move(front.listEvt.front());
    front.listEvt.erase(front.listEvt.begin());
    return true;
}

void DelayEvtQueue::reset(std::vector<DELAYEVT>& queue) {
    queue.clear();
    queue.emplace_back(0.f);
}

void DelayEvtQueue::hold(std::vector<DELAYEVT>& queue, float seconds) {
    if (queue.empty()) queue.emplace_back(0.f);
    queue.front().timeDelay = seconds;
}

void DelayEvtQueue::release(std::vector<DELAYEVT>& queue) {
    if (!queue.empty()) queue.front().timeDelay = 0.f;
}
