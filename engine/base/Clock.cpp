/*
 * Tells the time from the system clock or from a manual counter, chosen by an atomic flag, so no
 * lock is needed.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {
std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualMillis{0};
}  // namespace

int64_t Clock::nowMillis() {
    if (g_manual.load(std::memory_order_acquire)) return g_manualMillis.load(std::memory_order_acquire);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::setMillis(int64_t epochMillis) {
    // The value is stored before the flag: a thread that sees manual mode through the acquire load
    // then also sees this time, not an older one.
    g_manualMillis.store(epochMillis, std::memory_order_release);
    g_manual.store(true, std::memory_order_release);
}

void Clock::advanceMillis(int64_t deltaMillis) {
    if (g_manual.load(std::memory_order_acquire)) g_manualMillis.fetch_add(deltaMillis, std::memory_order_acq_rel);
}

void Clock::useRealTime() { g_manual.store(false, std::memory_order_release); }

bool Clock::isManual() { return g_manual.load(std::memory_order_acquire); }

}  // namespace engine
