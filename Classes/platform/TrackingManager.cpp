#include "platform/TrackingManager.h"

#include "engine/base/Log.h"

void TrackingManager::SendTracking(TRACKING_TYPE type, std::string msg) {
    engine::log("tracking %d %s", static_cast<int>(type), msg.c_str());
}
