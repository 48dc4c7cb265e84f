// The Binh hand rules on random cards: the kind of 3- and 5-card rows, the
// comparison of random row pairs, the special-hand check and the automatic
// arrangement of random 13-card hands.
// The "allocs" counter is heap allocations per call (it should be 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "games/binh/rules/BinhRules.h"

namespace {
std::atomic<long long> gAllocs{0};
}  // namespace

// Counting replacements of the global allocation functions. GCC cannot see
// that this new and this delete pair up once they are inlined.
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

constexpr int kHands = 1024;

std::vector<std::vector<CardValue>> randomHands(int size, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[static_cast<size_t>(i)] = i + 1;
    std::vector<std::vector<CardValue>> hands;
    for (int h = 0; h < kHands; ++h) {
        std::shuffle(deck.begin(), deck.end(), rng);
        std::vector<CardValue> v;
        for (int i = 0; i < size; ++i)
            v.push_back(CardCodes::decode(deck[static_cast<size_t>(i)], RankConvention::AceHigh));
        hands.push_back(v);
    }
    return hands;
}

template <typename Fn>
void run(benchmark::State& state, size_t count, Fn fn) {
    size_t i = 0;
    long long sum = 0;
    const long long before = gAllocs.load();
    for (auto _ : state) {
        sum += fn(i);
        if (++i == count) i = 0;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocs.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_RowKind(benchmark::State& state) {
    const auto rows = randomHands(static_cast<int>(state.range(0)), 3u + static_cast<unsigned>(state.range(0)));
    run(state, rows.size(), [&](size_t i) { return static_cast<int>(BinhRules::getMauBinhRank(rows[i])); });
}
BENCHMARK(BM_RowKind)->Arg(3)->Arg(5);

// Random pairs of rows: a 5-card row against a 3-card or another 5-card row.
void BM_CompareRank(benchmark::State& state) {
    const auto a = randomHands(5, 11);
    const auto b = randomHands(static_cast<int>(state.range(0)), 12);
    run(state, a.size(), [&](size_t i) { return BinhRules::compareRank(a[i], b[i]); });
}
BENCHMARK(BM_CompareRank)->Arg(3)->Arg(5);

// Pairs of rows of one kind, so the same-kind rules run every time.
void BM_CompareRankSameKind(benchmark::State& state) {
    const auto pool = randomHands(5, 21);
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < pool.size() && pairs.size() < 512; ++i)
        for (size_t j = i + 1; j < pool.size() && pairs.size() < 512; ++j)
            if (BinhRules::getMauBinhRank(pool[i]) == BinhRules::getMauBinhRank(pool[j]) &&
                BinhRules::getMauBinhRank(pool[i]) > BinhRules::HIGH_CARD)
                pairs.emplace_back(i, j);
    run(state, pairs.size(),
        [&](size_t i) { return BinhRules::compareRank(pool[pairs[i].first], pool[pairs[i].second]); });
}
BENCHMARK(BM_CompareRankSameKind);

void BM_CheckMauBinh(benchmark::State& state) {
    const auto hands = randomHands(13, 13);
    run(state, hands.size(), [&](size_t i) { return BinhRules::checkMauBinh(hands[i]); });
}
BENCHMARK(BM_CheckMauBinh);

// A press of the automatic arrangement: a fresh kind order, then the search.
void BM_AutoArrange(benchmark::State& state) {
    const auto hands = randomHands(13, 14);
    std::mt19937 rng(15);
    run(state, hands.size(), [&](size_t i) {
        std::array<int, BinhRules::kHandSize> order{};
        return BinhRules::autoArrange(hands[i], BinhRules::shuffleBackKinds(rng), order) ? order[12] : -1;
    });
}
BENCHMARK(BM_AutoArrange);

// The slowest press: a hand that no kind order arranges, so all seven are tried.
void BM_AutoArrangeNothingFound(benchmark::State& state) {
    static const int kCodes[] = {9, 31, 40, 17, 51, 1, 42, 33, 14, 21, 23, 45, 37};
    std::vector<CardValue> hand;
    for (int code : kCodes) hand.push_back(CardCodes::decode(code, RankConvention::AceHigh));
    std::mt19937 rng(16);
    run(state, 1, [&](size_t) {
        std::array<int, BinhRules::kHandSize> order{};
        return BinhRules::autoArrange(hand, BinhRules::shuffleBackKinds(rng), order) ? 1 : 0;
    });
}
BENCHMARK(BM_AutoArrangeNothingFound);

}  // namespace
