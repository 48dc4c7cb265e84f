// A long session's log: one million lines of about 110 bytes through
// engine::log, with the sink as the desktop host leaves it and with a test
// capture of 1,000 and 100,000 lines. Reports the time per line and what the
// process holds afterwards: heap in use (mallinfo2) and resident set growth.
// Run one case per process for clean resident-set numbers, e.g.
//   bench_log_lines --benchmark_filter=HostDefault
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace {

constexpr int kLines = 1000000;

double heapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double residentMB() {
    long pages = 0;
    long resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0.0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void logMillion(benchmark::State& state) {
    engine::LogSink& sink = engine::LogSink::getInstance();
    sink.setStderrEnabled(false);
    const std::string text = R"({"evt":"bm","N":"ann","M":123400,"pad":"................................"})";
    const double heapBefore = heapInUseMB();
    const double rssBefore = residentMB();
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) engine::log("GameTransportPacket: %s #%d", text.c_str(), i);
    }
    state.counters["ns_per_line"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLines / 1e9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["heap_before_MB"] = heapBefore;
    state.counters["heap_after_MB"] = heapInUseMB();
    state.counters["rss_before_MB"] = rssBefore;
    state.counters["rss_after_MB"] = residentMB();
    sink.clear();
}

// The sink as the desktop host leaves it (nothing asked for a capture).
void BM_LogMillionLines_HostDefault(benchmark::State& state) { logMillion(state); }
BENCHMARK(BM_LogMillionLines_HostDefault)->Iterations(1)->Unit(benchmark::kMillisecond);

// A test or tool that captures the last N lines.
void BM_LogMillionLines_Capture(benchmark::State& state) {
    engine::LogSink::getInstance().setCapacity(static_cast<size_t>(state.range(0)));
    logMillion(state);
}
BENCHMARK(BM_LogMillionLines_Capture)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
