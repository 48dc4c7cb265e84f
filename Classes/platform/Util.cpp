#include "platform/Util.h"

#include "engine/base/Clock.h"

int64_t Util::getMillisecondTimestamp() { return engine::Clock::nowMillis(); }

int64_t Util::getSecondTimestamp() { return engine::Clock::nowMillis() / 1000; }
