#include "platform/Tracking.h"

#include "core/GamePlayManager.h"

void Tracking::logEvent() {
    if (!GamePlayManager::getInstance()->checkSIO()) return;
    // The "changeScene" message comes with the tracking messages.
}
