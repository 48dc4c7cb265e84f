#include "platform/Tracking.h"

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"

void Tracking::logEvent() {
    if (!GamePlayManager::getInstance()->checkSIO()) return;
    // The "changeScene" message comes with the tracking messages.
}

void Tracking::sendTrackBanner(int kind, std::string id, int number) {
    engine::log("track banner %d %s %d", kind, id.c_str(), number);
}
