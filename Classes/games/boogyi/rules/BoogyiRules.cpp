/*
 * Computes the table's numbers from its arguments alone, keeping no state between calls. Betting
 * amounts come from the slider, preset and chip functions, which cap or saturate to stay within 64
 * bits. Hand naming runs from value through boogyiRank to kindText, with a card without a face
 * stopping it early. The rest gives card offsets and angles, the stake's text key and the start
 * times of the result steps.
 */
#include "games/boogyi/rules/BoogyiRules.h"

#include <algorithm>

#include "table/rules/MoneyMath.h"

int BoogyiRules::snappedPercent(int percent) {
    if (percent >= kTopPercent) return kTopPercent;
    if (percent <= 1) return kRestPercent;
    return percent;
}

int64_t BoogyiRules::sliderAmount(int percent, int64_t minimum, int64_t maximum) {
    const int64_t p = std::clamp(percent, 0, 100);
    if (p >= kTopPercent) return maximum;
    if (minimum <= 0) return 0;
    const int64_t B = minimum;
    const int64_t X = maximum;
    if (p <= 1) return B;
    // Above about 6e16 the products below could overflow; treat such a
    // maximum as a wide range computed in steps that cannot.
    if (X / 150 < B) {
        // p x X / 150 without forming p x X.
        const int64_t share = (X / 150) * p + (X % 150) * p / 150;
        int64_t amount = (share / B) * B;
        return amount < B ? B : amount;
    }
    // Here the maximum is at least 150 stakes, so 75 * B cannot overflow. Up to 75 each position
    // adds one stake: position 40 at stake 100 is 4000.
    if (p <= 75) {
        const int64_t amount = p * B;
        return amount >= X ? X : amount;
    }
    // Positions above 75 spread the remaining span over 25 parts, dividing before multiplying to
    // stay in range. With stake 100 and maximum 20000 the span is 12500, so position 80 gives 7500
    // + 500 * 5 = 10000.
    const int64_t span = X - 75 * B;
    const int64_t e = 75 * B + (span / 25) * (p - 75) + (span % 25) * (p - 75) / 25;
    int64_t amount = (e / B) * B;
    // Rounds to the nearest stake, halves going up. It also goes up when another full stake would
    // not fit, and the return then cuts the amount to the maximum.
    if (2 * (e % B) >= B || amount + B > X) amount += B;
    return amount >= X ? X : amount;
}

int64_t BoogyiRules::presetAmount(int64_t money, int divisor, int64_t maxBet) {
    if (divisor != 8 && divisor != 4 && divisor != 2) return maxBet;
    // Adding the remainder keeps the odd chips: 1003 with divisor 4 gives 250 + 3 = 253.
    const int64_t amount = money / divisor + money % divisor;
    return amount > maxBet ? maxBet : amount;
}

// With stake 100, a first game offers 100, 200 and 500. After a lost bet of 300 the values are
// 100, 450 and 600; after a won one, 100, 300 and 600.
BoogyiRules::ChipPlan BoogyiRules::chipPlan(bool firstGame, bool wonLastGame, int64_t stake, int64_t lastBet,
                                            int64_t maxBet) {
    ChipPlan plan;
    int64_t v1, v2, v3;
    if (firstGame) {
        v1 = stake;
        v2 = money::mulSaturated(2, stake);
        v3 = money::mulSaturated(5, stake);
    } else {
        v1 = stake;
        // 1.5 x lastBet truncated, as lastBet + lastBet / 2 so it stays in range.
        v2 = wonLastGame ? lastBet : money::addSaturated(lastBet, lastBet / 2);
        v3 = money::mulSaturated(2, lastBet);
    }
    plan.value = {v1, v2, v3};
    const int64_t M = maxBet;
    auto set = [&plan](int i, int64_t amount, bool allIn) {
        plan.amount[static_cast<size_t>(i)] = amount;
        plan.shown[static_cast<size_t>(i)] = true;
        plan.allIn[static_cast<size_t>(i)] = allIn;
    };
    // The first value to reach maxBet becomes the all-in chip and later ones stay hidden, so 100,
    // 450, 600 with a limit of 550 shows 100, 450 and all-in 550. Equal first and second values
    // show just one of the two. A lone chip takes the middle slot.
    if (v1 >= M) {
        set(1, M, true);
    } else if (v2 >= M) {
        set(0, v1, false);
        set(1, M, true);
    } else if (v3 >= M) {
        set(0, v1, false);
        set(1, v2, false);
        set(2, M, true);
    } else if (v1 == v2) {
        set(1, v2, false);
        set(2, v3, false);
    } else {
        set(0, v1, false);
        set(1, v2, false);
        set(2, v3, false);
    }
    return plan;
}

int BoogyiRules::value(const CardValue& card) {
    if (!CardCodes::isDeckCode(card.code) || card.rank < 2 || card.rank > 14) return 0;
    return card.rank == 14 ? 1 : card.rank;
}

bool BoogyiRules::allFaces(CardSpan cards) {
    for (const CardValue& c : cards)
        if (value(c) == 0) return false;
    return true;
}

namespace {

int sumOf(CardSpan cards) {
    int sum = 0;
    for (const CardValue& c : cards) sum += BoogyiRules::value(c);
    return sum;
}

}  // namespace

// Later tests overwrite earlier ones, so their order decides the result: four aces and an 8 split
// as A A 8 and A A end as points, not king. Groups of 10 7 3 and 4 6 sum to 20 and 10, which is
// boogy; with 5 8 as the pair it is points, shown as 3.
int BoogyiRules::boogyiRank(CardSpan hand, CardSpan two, CardSpan three) {
    if (!allFaces(hand) || !allFaces(two) || !allFaces(three)) return kNone;
    int rank = kFalse;
    int aces = 0;
    for (const CardValue& c : hand) aces += c.rank == 14 ? 1 : 0;
    if (hand.size >= 4 && aces == 4) rank = kKing;
    if (hand.size >= 5 && sumOf(hand) == 10) rank = kBulay;
    const int s3 = sumOf(three), s2 = sumOf(two);
    if (s3 % 10 == 0 && s2 % 10 == 0) rank = kBoogy;
    if (s3 % 10 == 0 && s2 % 10 != 0) rank = kPoints;
    return rank;
}

std::string BoogyiRules::kindText(int rank, CardSpan two) {
    switch (rank) {
        case kKing: return "KING";
        case kBulay: return "BULAY";
        case kBoogy: return "BOOGY";
        case kPoints: return std::to_string(sumOf(two) % 10);
        case kFalse: return "FALSE";
        default: return "";
    }
}

// Card 2 sits at the window's centre, with neighbours 1.45 card widths apart.
BoogyiRules::Offset BoogyiRules::sortCard(int i, float windowWidth, float windowHeight, float cw) {
    const float step = cw * 1.45f;
    return {0.5f * windowWidth + static_cast<float>(i - 2) * step, 0.15f * windowHeight};
}

// Cards 0 to 2 form the lower row around the seat point, and cards 3 and 4 sit above it, half a
// step to each side.
BoogyiRules::Offset BoogyiRules::showCard(int i, float cw, float ch) {
    const float w = cw * 0.4f, h = ch * 0.42f;
    switch (i) {
        case 0: return {-w, 0.f};
        case 2: return {w, 0.f};
        case 3: return {-w / 2.f, h};
        case 4: return {w / 2.f, h};
        default: return {0.f, 0.f};
    }
}

// Cards 3 and 4 share one point; gocQuay gives them different angles, -13 and 13.
BoogyiRules::Offset BoogyiRules::thisPlayerCard(int i, float cw, float ch) {
    const float w = cw, h = ch * 0.44f;
    switch (i) {
        case 0: return {-0.2f * w, 0.f};
        case 2: return {0.2f * w, 0.f};
        case 3:
        case 4: return {0.f, h};
        default: return {0.f, 0.f};
    }
}

int BoogyiRules::gocQuay(int i) {
    switch (i) {
        case 0:
        case 3: return -13;
        case 2:
        case 4: return 13;
        default: return 0;
    }
}

// The division drops the fraction: 2500000 shows 2 with the "m" key, and 1500 shows 1 with the "k"
// key.
const char* BoogyiRules::infoTableKey(int64_t stake, int64_t& shownAmount) {
    if (stake > 999999) {
        shownAmount = stake / 1000000;
        return "vevi2_infotable_m";
    }
    if (stake > 999) {
        shownAmount = stake / 1000;
        return "vevi2_infotable_k";
    }
    shownAmount = stake;
    return "vevi2_infotable";
}

// Losers and winners each add two seconds to the steps that follow them. With both, toWinners is
// 3.5, money 5.5, jackpot 7.5, clear 8.5 and end 9; reveal and toBanker keep their defaults.
BoogyiRules::Timeline BoogyiRules::timeline(bool anyLoser, bool anyWinner) {
    Timeline t;
    const float L = anyLoser ? 2.f : 0.f;
    const float Wd = anyWinner ? 2.f : 0.f;
    t.toWinners = 1.5f + L;
    t.money = 1.5f + L + Wd;
    t.jackpot = 3.5f + L + Wd;
    t.clear = 4.5f + L + Wd;
    t.end = 5.0f + L + Wd;
    return t;
}
