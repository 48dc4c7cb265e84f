// Regrouping and re-sorting a full Rummy hand after a drag: one card slides
// past its neighbour (a swap or a move into the next group), the tidy pass
// runs, and every group gets its meld kind and the hand its points, as the
// table redraws its group boxes. Plain card values, 14 cards in 5 groups.
// The "allocs" counter is heap allocations per regroup (it should be 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "games/rummy/rules/RummyHand.h"
#include "table/rules/MeldRules.h"

namespace {
std::atomic<long long> gAllocs{0};
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// Cards are indices into a fixed table of values, so a group is a list of
// small integers and a regroup moves no card value.
struct Hand {
    CardValue values[14];
    RummyHand::Groups<int> groups;
    CardValue scratch[5][14];
    CardSpan spans[5];
};

Hand makeHand() {
    Hand h;
    const int codes[14] = {1, 2, 3, 27, 28, 29, 14, 15, 16, 40, 41, 42, 60, 7};
    for (int i = 0; i < 14; ++i) h.values[i] = CardCodes::decodeRummy(codes[i]);
    h.groups = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 13}};
    // Room for every card in every group: a regroup never grows a list.
    h.groups.reserve(8);
    for (auto& g : h.groups) g.reserve(14);
    return h;
}

int scoreOf(Hand& h, bool& valid) {
    const size_t n = h.groups.size();
    for (size_t g = 0; g < n; ++g) {
        const auto& group = h.groups[g];
        for (size_t i = 0; i < group.size(); ++i) h.scratch[g][i] = h.values[group[i]];
        h.spans[g] = CardSpan(h.scratch[g], group.size());
    }
    int kinds = 0;
    for (size_t g = 0; g < n; ++g) kinds += MeldRules::getTypeCardRummy(h.spans[g]);
    benchmark::DoNotOptimize(kinds);
    return MeldRules::checkListGetScore(h.spans, n, valid, RummyHand::minSequences(2));
}

void BM_RummyRegroupAfterDrag(benchmark::State& state) {
    Hand h = makeHand();
    int dir = 1;
    const long long before = gAllocs.load();
    long long calls = 0;
    for (auto _ : state) {
        // Card 13 walks along the row and back, crossing group edges.
        if (!RummyHand::slidePast(h.groups, 13, dir)) dir = -dir;
        RummyHand::tidy(h.groups);
        bool valid = false;
        benchmark::DoNotOptimize(scoreOf(h, valid));
        ++calls;
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocs.load() - before) / static_cast<double>(calls > 0 ? calls : 1));
}
BENCHMARK(BM_RummyRegroupAfterDrag)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
