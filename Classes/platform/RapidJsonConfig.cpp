// The hard failure behind RAPIDJSON_ASSERT (RapidJsonConfig.h).
#include "platform/RapidJsonConfig.h"

#include <cstdio>
#include <cstdlib>

extern "C" void veviRapidJsonAssertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "RapidJSON check failed: %s (%s:%d)\n", condition, file, line);
    // abort() need not flush open streams, so the message is pushed out before the process ends.
    std::fflush(stderr);
    std::abort();
}
