// Hand kinds on random 5-card hands, the Binh special hands on random
// 13-card hands and Rummy meld kinds on random groups of 3 and 4 cards with
// jokers: through the plain rules and through the calls on table cards.
// The "allocs" counter is heap allocations per call (it should be 0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "core/GamePlayManager.h"
#include "games/rummy/Card_India.h"
#include "table/Card.h"
#include "table/LogicManager.h"
#include "table/rules/HandRules.h"
#include "table/rules/MeldRules.h"

namespace {
// Builds 1024 card groups per case from seeded generators and times the rule checks on them, one
// call per iteration. Groups take two paths: as CardValue vectors into HandRules and MeldRules,
// and as retained Card or Card_India objects into LogicManager, with equal seeds so both paths see
// equal groups. Both end in run(), which reads this counter before and after its loop. The
// replaced operator new raises the counter for the whole process, so groups must be built before
// run() starts or their allocations would be charged to the rule.
std::atomic<long long> gAllocs{0};
}  // namespace

// Counting replacements of the global allocation functions. GCC cannot see
// that this new and this delete pair up once they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// The counter is constant-initialised, so allocations by static constructors before main can
// already be counted here. malloc does not call operator new, so there is no recursion.
void* operator new(size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, while operator new must not, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int kHands = 1024;
constexpr int kBinh = 8044;

// Each hand is the first size entries of a reshuffled deck of codes 1 to 52, so a hand holds no
// duplicates, though hands may share cards. size must not exceed 52. The fixed seed repeats the
// hands with the same standard library.
std::vector<std::vector<int>> randomHands(int size, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i + 1;
    std::vector<std::vector<int>> hands;
    for (int h = 0; h < kHands; ++h) {
        std::shuffle(deck.begin(), deck.end(), rng);
        hands.emplace_back(deck.begin(), deck.begin() + size);
    }
    return hands;
}

std::vector<std::vector<CardValue>> valuesOf(const std::vector<std::vector<int>>& hands) {
    std::vector<std::vector<CardValue>> out;
    for (const auto& h : hands) {
        std::vector<CardValue> v;
        for (int code : h) v.push_back(CardCodes::decode(code, RankConvention::AceHigh));
        out.push_back(v);
    }
    return out;
}

// Rummy groups: a third random cards of two decks with jokers, a third runs
// of one suit with a joker in them, a third sets with a joker.
std::vector<std::vector<CardValue>> rummyGroups(int size, unsigned seed) {
    std::mt19937 rng(seed);
    // The highest start leaves room for a whole run up to rank 14: size 3 starts at 2 to 12, so
    // the last run is 12, 13, 14, and size 4 stops at 11.
    std::uniform_int_distribution<int> code(1, 52), suit(1, 4), start(2, 14 - size + 1), rank(2, 14), pick(0, 9);
    std::vector<std::vector<CardValue>> out;
    for (int g = 0; g < kHands; ++g) {
        std::vector<CardValue> v;
        const int kind = g % 3;
        const int s = suit(rng), r0 = start(rng), r = rank(rng);
        for (int i = 0; i < size; ++i) {
            CardValue c;
            // Kind 0 takes a joker code, 60 or 61, on two picks out of ten and otherwise one of 52
            // codes, repeats allowed. Kind 1 counts up from r0 in suit s. Kind 2 keeps rank r and
            // steps through the suits: s = 3 gives 4, 1, 2, 3, so even four cards differ in suit.
            if (kind == 0)
                c = pick(rng) < 2 ? CardCodes::decodeRummy(60 + pick(rng) % 2) : CardCodes::decodeRummy(code(rng));
            else if (kind == 1)
                c = CardCodes::decodeRummy(CardCodes::encode(s, r0 + i, RankConvention::AceHigh));
            else
                c = CardCodes::decodeRummy(CardCodes::encode(1 + (s + i) % 4, r, RankConvention::AceHigh));
            c.eaten = pick(rng) == 0;
            v.push_back(c);
        }
        // This replaces a whole card after the eaten flags are drawn, so the joker has the flag
        // decodeRummy() gives it, not the drawn one.
        if (kind != 0) v[pick(rng) % size] = CardCodes::decodeRummy(60);
        std::shuffle(v.begin(), v.end(), rng);
        out.push_back(v);
    }
    return out;
}

// Calls fn(i) once per iteration and wraps i to 0 at count, so count must be at least 1 and fn may
// index its groups without a check.
template <typename Fn>
void run(benchmark::State& state, size_t count, Fn fn) {
    size_t i = 0;
    long long hits = 0;
    const long long before = gAllocs.load();
    for (auto _ : state) {
        hits += fn(i);
        if (++i == count) i = 0;
    }
    // Using the sum keeps the compiler from dropping calls whose results are not read elsewhere.
    benchmark::DoNotOptimize(hits);
    // kAvgIterations divides the difference by the iteration count: 2000 allocations in 1000
    // iterations show as 2.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(gAllocs.load() - before), benchmark::Counter::kAvgIterations);
}

using FiveTest = bool (*)(CardSpan);
// FiveTest has no length parameter, so these wrappers fix it at 5.
bool sanh5(CardSpan c) { return HandRules::checkSanh(c, 5); }
bool thung5(CardSpan c) { return HandRules::checkThung(c, 5); }
bool tps5(CardSpan c) { return HandRules::checkThungPhaSanh(c, 5); }
// Splits by position: cards 0 to 2, then 3 and 4. The span must hold at least five cards.
bool boogyi(CardSpan c) { return HandRules::checkBoogyi({c.data, 3}, {c.data + 3, 2}); }
bool points(CardSpan c) { return HandRules::checkBaiTinhDiem({c.data, 3}, {c.data + 3, 2}); }
bool threeStraights(CardSpan c) {
    return HandRules::checkBinhThreeStraights({c.data, 3}, {c.data + 3, 5}, {c.data + 8, 5});
}
bool threeFlushes(CardSpan c) {
    return HandRules::checkBinhThreeFlushes({c.data, 3}, {c.data + 3, 5}, {c.data + 8, 5});
}

void BM_Core5(benchmark::State& state, FiveTest test) {
    // Built on the first call and shared by all captures of this function, so each rule sees the
    // same hands.
    static const auto hands = valuesOf(randomHands(5, 5));
    run(state, hands.size(), [&](size_t i) { return test(hands[i]); });
}
BENCHMARK_CAPTURE(BM_Core5, checkDoi, HandRules::checkDoi);
BENCHMARK_CAPTURE(BM_Core5, checkThu, HandRules::checkThu);
BENCHMARK_CAPTURE(BM_Core5, checkXam, HandRules::checkXam);
BENCHMARK_CAPTURE(BM_Core5, checkSanh5, sanh5);
BENCHMARK_CAPTURE(BM_Core5, checkThung5, thung5);
BENCHMARK_CAPTURE(BM_Core5, checkCulu, HandRules::checkCulu);
BENCHMARK_CAPTURE(BM_Core5, checkTuQuy, HandRules::checkTuQuy);
BENCHMARK_CAPTURE(BM_Core5, checkThungPhaSanh5, tps5);
BENCHMARK_CAPTURE(BM_Core5, checkKing, HandRules::checkKing);
BENCHMARK_CAPTURE(BM_Core5, checkBulay, HandRules::checkBulay);
BENCHMARK_CAPTURE(BM_Core5, checkBoogyi, boogyi);
BENCHMARK_CAPTURE(BM_Core5, checkBaiTinhDiem, points);

void BM_Core13(benchmark::State& state, FiveTest test) {
    static const auto hands = valuesOf(randomHands(13, 13));
    run(state, hands.size(), [&](size_t i) { return test(hands[i]); });
}
BENCHMARK_CAPTURE(BM_Core13, checkBinhDragon, HandRules::checkBinhDragon);
BENCHMARK_CAPTURE(BM_Core13, checkBinhGrandDragon, HandRules::checkBinhGrandDragon);
BENCHMARK_CAPTURE(BM_Core13, checkBinhSameColor, HandRules::checkBinhSameColor);
BENCHMARK_CAPTURE(BM_Core13, checkBinhSixPairs, HandRules::checkBinhSixPairs);
BENCHMARK_CAPTURE(BM_Core13, checkBinhThreeStraights, threeStraights);
BENCHMARK_CAPTURE(BM_Core13, checkBinhThreeFlushes, threeFlushes);

void BM_CoreRummy(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    // Not static, because a static would keep the groups of the first size for both arguments. The
    // seed is 80 for size 3 and 81 for size 4, as in BM_CardRummy.
    const auto groups = rummyGroups(size, 77u + static_cast<unsigned>(size));
    run(state, groups.size(), [&](size_t i) { return MeldRules::getTypeCardRummy(groups[i]) != 0; });
}
BENCHMARK(BM_CoreRummy)->Arg(3)->Arg(4);

// The same through the calls on table cards.
std::vector<std::vector<Card*>> tableCards(const std::vector<std::vector<int>>& hands) {
    std::vector<std::vector<Card*>> out;
    for (const auto& h : hands) {
        std::vector<Card*> v;
        for (int code : h) {
            Card* c = Card::createWithCode(code);
            c->retain();  // kept for the whole run
            v.push_back(c);
        }
        out.push_back(v);
    }
    return out;
}

using CardTest = bool (*)(const std::vector<Card*>&);
bool cardSanh5(const std::vector<Card*>& c) { return LogicManager::checkSanh(c, 5); }
bool cardTps5(const std::vector<Card*>& c) { return LogicManager::checkThungPhaSanh(c, 5); }

void BM_Card5(benchmark::State& state, CardTest test) {
    // The current game is global state, so it is set on each entry, before the cards are created
    // and tested.
    GamePlayManager::getInstance()->curGameId = kBinh;
    static const auto hands = tableCards(randomHands(5, 5));
    run(state, hands.size(), [&](size_t i) { return test(hands[i]); });
}
BENCHMARK_CAPTURE(BM_Card5, checkDoi, LogicManager::checkDoi);
BENCHMARK_CAPTURE(BM_Card5, checkThu, LogicManager::checkThu);
BENCHMARK_CAPTURE(BM_Card5, checkXam, LogicManager::checkXam);
BENCHMARK_CAPTURE(BM_Card5, checkSanh5, cardSanh5);
BENCHMARK_CAPTURE(BM_Card5, checkCulu, LogicManager::checkCulu);
BENCHMARK_CAPTURE(BM_Card5, checkTuQuy, LogicManager::checkTuQuy);
BENCHMARK_CAPTURE(BM_Card5, checkThungPhaSanh5, cardTps5);
BENCHMARK_CAPTURE(BM_Card5, checkKing, LogicManager::checkKing);
BENCHMARK_CAPTURE(BM_Card5, checkBulay, LogicManager::checkBulay);

void BM_Card13(benchmark::State& state, CardTest test) {
    GamePlayManager::getInstance()->curGameId = kBinh;
    static const auto hands = tableCards(randomHands(13, 13));
    run(state, hands.size(), [&](size_t i) { return test(hands[i]); });
}
BENCHMARK_CAPTURE(BM_Card13, checkBinhDragon, LogicManager::checkBinhDragon);
BENCHMARK_CAPTURE(BM_Card13, checkBinhGrandDragon, LogicManager::checkBinhGrandDragon);
BENCHMARK_CAPTURE(BM_Card13, checkBinhSameColor, LogicManager::checkBinhSameColor);
BENCHMARK_CAPTURE(BM_Card13, checkBinhSixPairs, LogicManager::checkBinhSixPairs);

void BM_CardRummy(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto groups = rummyGroups(size, 77u + static_cast<unsigned>(size));
    std::vector<std::vector<Card_India*>> cards;
    for (const auto& g : groups) {
        std::vector<Card_India*> v;
        for (const CardValue& cv : g) {
            Card_India* c = Card_India::createWithCode(cv.code);
            // Both flags are copied from the value, so this benchmark judges the same groups as
            // BM_CoreRummy.
            c->setJoker(cv.joker);
            c->setIsEat(cv.eaten);
            c->retain();
            v.push_back(c);
        }
        cards.push_back(v);
    }
    run(state, cards.size(), [&](size_t i) { return LogicManager::getTypeCardRummy(cards[i]) != 0; });
    // Balances the retain above, since each call of this function creates its own cards.
    for (auto& v : cards)
        for (Card_India* c : v) c->release();
}
BENCHMARK(BM_CardRummy)->Arg(3)->Arg(4);

}  // namespace
