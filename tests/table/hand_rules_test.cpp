// Hand kinds, Binh special hands and Boogyi results over plain card values.

#include <gtest/gtest.h>

#include "TestCards.h"
#include "table/rules/HandRules.h"

using namespace testcards;

namespace {

// Each pair is rank first, then suit, the order c() takes. The expectation tables for decoding
// list suit before rank, so check the order when moving values between them.
std::vector<CardValue> cards(std::initializer_list<std::pair<int, int>> rs) {
    std::vector<CardValue> v;
    for (auto [rank, suit] : rs) v.push_back(c(rank, suit));
    return v;
}

}  // namespace

// A valid code splits as suit (code - 1) / 13 + 1 and index (code - 1) % 13. Ace-high games add 2
// to the index and ace-low games add 1. Code 50 gives suit 4 and index 10, so rank 12 where the
// ace is high. The game id alone picks the convention, which is why code 13 is an ace in 1001 but
// a king in 8802.
TEST(CardCodes, DecodesByGameConvention) {
    struct Case {
        int code;
        int gameId;
        int suit, rank;
    } cases[] = {
        {1, 8044, 1, 2},    // two of suit 1 in Binh
        {1, 8802, 1, 1},    // ace of suit 1 in Pokdeng
        {1, 1004, 1, 1},    // and in Vevi Plus
        {13, 1001, 1, 14},  // ace in Vevi2
        {13, 8802, 1, 13},  // king in Pokdeng
        {50, 8807, 4, 12},  // queen of suit 4
        {52, 8819, 4, 14},
        {0, 8044, 0, 0},  // no face
        {53, 8044, 0, 0},
        {-7, 8802, 0, 0},
        {60, 8044, 0, 0},  // a printed joker is only a joker in Rummy's decoding
    };
    for (const Case& t : cases) {
        const CardValue v = CardCodes::decodeForGame(t.code, t.gameId);
        EXPECT_EQ(v.suit, t.suit) << t.code << " in " << t.gameId;
        EXPECT_EQ(v.rank, t.rank) << t.code << " in " << t.gameId;
        // The raw code survives decoding even when it has no face: -7 comes back with suit 0 and
        // rank 0 but code -7.
        EXPECT_EQ(v.code, t.code);
    }
}

// Covers the whole deck under both conventions, so a shift in either direction of the mapping
// shows up on the exact code.
TEST(CardCodes, EncodeInvertsDecodeForEveryCode) {
    for (RankConvention conv : {RankConvention::AceHigh, RankConvention::AceLow})
        for (int code = 1; code <= 52; ++code) {
            const CardValue v = CardCodes::decode(code, conv);
            EXPECT_EQ(CardCodes::encode(v.suit, v.rank, conv), code);
        }
    // Values that name no card encode to 0 rather than to a neighbouring card. Suit 0 is refused,
    // and so is the ace written in the other convention: rank 1 when aces are high (2 to 14), rank
    // 14 when they are low (1 to 13).
    EXPECT_EQ(CardCodes::encode(0, 5, RankConvention::AceHigh), 0);
    EXPECT_EQ(CardCodes::encode(1, 1, RankConvention::AceHigh), 0);
    EXPECT_EQ(CardCodes::encode(1, 14, RankConvention::AceLow), 0);
}

// Jokers have no suit or rank of their own, so both fields hold the code, 60 or 61. Code that
// indexes by suit or rank must test the joker flag first.
TEST(CardCodes, RummyPrintedJokersCarryTheirCode) {
    for (int code : {60, 61}) {
        const CardValue v = CardCodes::decodeRummy(code, true);
        EXPECT_TRUE(v.joker);
        EXPECT_TRUE(v.eaten);
        EXPECT_EQ(v.suit, code);
        EXPECT_EQ(v.rank, code);
    }
    // An ordinary card in Rummy follows the ace-high mapping: code 6 has index 5, and 5 + 2 is
    // rank 7. The second argument is optional here.
    const CardValue seven = CardCodes::decodeRummy(6);
    EXPECT_FALSE(seven.joker);
    EXPECT_EQ(seven.rank, 7);
}

// The input need not be sorted, and n is the length of run to look for, not the size of the hand.
// The ace is stored as 14 yet also counts below the 2, but one run cannot use it both ways, so Q K
// A passes and K A 2 fails. A run length of 0 is false rather than trivially true.
TEST(HandRules, Straights) {
    struct Case {
        std::vector<CardValue> hand;
        int n;
        bool straight;
    } cases[] = {
        {cards({{5, 1}, {4, 2}, {A, 3}, {3, 4}, {2, 1}}), 5, true},  // the ace low
        {cards({{10, 1}, {J, 2}, {Q, 3}, {K, 4}, {A, 1}}), 5, true},  // the ace high
        {cards({{9, 1}, {10, 2}, {J, 3}, {Q, 4}, {K, 1}}), 5, true},
        {cards({{J, 1}, {Q, 2}, {K, 3}, {A, 4}, {2, 1}}), 5, false},  // never wraps
        {cards({{2, 1}, {3, 2}, {4, 3}, {6, 4}, {7, 1}}), 5, false},
        {cards({{2, 1}, {3, 2}, {4, 3}, {5, 4}}), 5, false},  // too few
        {cards({{Q, 1}, {K, 2}, {A, 3}}), 3, true},
        {cards({{A, 1}, {2, 2}, {3, 3}}), 3, true},
        {cards({{K, 1}, {A, 2}, {2, 3}}), 3, false},
        {cards({{2, 1}, {3, 2}, {3, 3}, {4, 4}}), 3, true},  // the repeated 3 is skipped
        {cards({{9, 1}, {2, 2}, {8, 3}, {7, 4}, {K, 1}, {6, 2}, {5, 3}}), 5, true},  // any run of n among more
        {{}, 3, false},
        {cards({{2, 1}, {3, 2}, {4, 3}}), 0, false},
    };
    for (const auto& t : cases) EXPECT_EQ(HandRules::checkSanh(t.hand, t.n), t.straight) << describe(t.hand);
}

TEST(HandRules, CardsWithoutAFaceNeverRun) {
    // A face-down card (code 0) is no ace: 0, 2, 3 is no straight.
    std::vector<CardValue> hand = {CardCodes::decode(0, RankConvention::AceHigh), c(2, 1), c(3, 2)};
    EXPECT_FALSE(HandRules::checkSanh(hand, 3));
    // Codes 0 and 53 both decode to suit 0 and rank 0. A plain equality test would see a pair and
    // a two-card flush, so the checks have to leave faceless cards out.
    hand = {CardCodes::decode(0, RankConvention::AceHigh), CardCodes::decode(53, RankConvention::AceHigh)};
    EXPECT_FALSE(HandRules::checkDoi(hand));
    EXPECT_FALSE(HandRules::checkThung(hand, 2));
}

// The checks are not exclusive: each answers whether the hand contains its pattern, so one hand
// can set several flags. A full house is also a pair, two pairs and three of a kind. A caller that
// wants the best kind must therefore test from the strongest down.
TEST(HandRules, EveryFiveCardKind) {
    struct Case {
        const char* name;
        std::vector<CardValue> hand;
        // Four of a kind counts as two pairs (thu) and as three of a kind (xam) but not as a full
        // house (culu). Three of a kind alone is not two pairs.
        bool doi, thu, xam, sanh, thung, culu, tuQuy, tps;
    } cases[] = {
        {"high card", cards({{2, 1}, {5, 3}, {9, 2}, {J, 4}, {K, 1}}), 0, 0, 0, 0, 0, 0, 0, 0},
        {"pair", cards({{4, 1}, {4, 3}, {9, 2}, {J, 4}, {K, 1}}), 1, 0, 0, 0, 0, 0, 0, 0},
        {"two pairs", cards({{4, 1}, {4, 3}, {9, 2}, {9, 4}, {K, 1}}), 1, 1, 0, 0, 0, 0, 0, 0},
        {"three of a kind", cards({{5, 1}, {5, 3}, {5, 2}, {9, 4}, {8, 1}}), 1, 0, 1, 0, 0, 0, 0, 0},
        {"straight, ace low", cards({{5, 1}, {4, 2}, {A, 3}, {3, 4}, {2, 1}}), 0, 0, 0, 1, 0, 0, 0, 0},
        {"straight, ace high", cards({{10, 1}, {J, 2}, {Q, 3}, {K, 4}, {A, 1}}), 0, 0, 0, 1, 0, 0, 0, 0},
        {"flush", cards({{2, 2}, {5, 2}, {9, 2}, {J, 2}, {K, 2}}), 0, 0, 0, 0, 1, 0, 0, 0},
        {"full house, three high", cards({{9, 1}, {9, 2}, {9, 3}, {4, 4}, {4, 1}}), 1, 1, 1, 0, 0, 1, 0, 0},
        {"full house, three low", cards({{9, 1}, {9, 2}, {4, 3}, {4, 4}, {4, 1}}), 1, 1, 1, 0, 0, 1, 0, 0},
        {"four of a kind", cards({{7, 1}, {7, 2}, {7, 3}, {7, 4}, {2, 1}}), 1, 1, 1, 0, 0, 0, 1, 0},
        {"four of a kind, kicker low", cards({{9, 1}, {9, 2}, {9, 3}, {9, 4}, {4, 1}}), 1, 1, 1, 0, 0, 0, 1, 0},
        {"straight flush", cards({{10, 3}, {J, 3}, {Q, 3}, {K, 3}, {A, 3}}), 0, 0, 0, 1, 1, 0, 0, 1},
        {"straight flush, ace low", cards({{A, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}), 0, 0, 0, 1, 1, 0, 0, 1},
    };
    for (const auto& t : cases) {
        // Eight checks share each row, so the trace puts the row's name on a failure that would
        // otherwise show only two booleans.
        SCOPED_TRACE(t.name);
        EXPECT_EQ(HandRules::checkDoi(t.hand), t.doi);
        EXPECT_EQ(HandRules::checkThu(t.hand), t.thu);
        EXPECT_EQ(HandRules::checkXam(t.hand), t.xam);
        EXPECT_EQ(HandRules::checkSanh(t.hand, 5), t.sanh);
        EXPECT_EQ(HandRules::checkThung(t.hand, 5), t.thung);
        EXPECT_EQ(HandRules::checkCulu(t.hand), t.culu);
        EXPECT_EQ(HandRules::checkTuQuy(t.hand), t.tuQuy);
        EXPECT_EQ(HandRules::checkThungPhaSanh(t.hand, 5), t.tps);
    }
}

TEST(HandRules, ShortAndLongerSets) {
    EXPECT_FALSE(HandRules::checkDoi(cards({{4, 1}})));
    EXPECT_TRUE(HandRules::checkDoi(cards({{4, 1}, {4, 2}})));
    EXPECT_TRUE(HandRules::checkXam(cards({{Q, 1}, {Q, 2}, {Q, 3}})));  // a front row of three
    // Three equal cards hold one pair with a single left over, so a second pair is lacking.
    EXPECT_FALSE(HandRules::checkThu(cards({{Q, 1}, {Q, 2}, {Q, 3}})));
    EXPECT_FALSE(HandRules::checkCulu(cards({{9, 1}, {9, 2}, {9, 3}, {4, 1}})));
    EXPECT_FALSE(HandRules::checkTuQuy(cards({{9, 1}, {9, 2}, {9, 3}})));
    // Full houses in more than five cards: a pair beside the three.
    EXPECT_TRUE(HandRules::checkCulu(cards({{9, 1}, {9, 2}, {9, 3}, {4, 4}, {4, 1}, {2, 1}, {3, 1}})));
    // A second three can serve as the pair: 9 9 9 with two of the three 4s. The rule is another
    // rank held at least twice, not exactly twice.
    EXPECT_TRUE(HandRules::checkCulu(cards({{9, 1}, {9, 2}, {9, 3}, {4, 4}, {4, 1}, {4, 2}, {3, 1}})));
    // Four 9s cannot be split into a three and a pair, and the 4, 2 and 3 are singles, so seven
    // cards still make no full house.
    EXPECT_FALSE(HandRules::checkCulu(cards({{9, 1}, {9, 2}, {9, 3}, {9, 4}, {4, 1}, {2, 1}, {3, 1}})));
    // n of one suit among more cards.
    EXPECT_TRUE(HandRules::checkThung(cards({{2, 2}, {5, 2}, {9, 2}, {J, 1}, {K, 3}}), 3));
    EXPECT_FALSE(HandRules::checkThung(cards({{2, 2}, {5, 2}}), 3));
}

TEST(HandRules, StraightFlushNeedsTheRunInOneSuit) {
    // Five of one suit and a run across suits are no straight flush.
    const auto hand = cards({{2, 1}, {3, 1}, {4, 1}, {5, 1}, {9, 1}, {6, 2}});
    // Suit 1 holds 2 3 4 5 9, which is the flush, while the run 2 to 6 borrows the 6 of suit 2.
    // Combining the two separate results would wrongly report a straight flush.
    EXPECT_TRUE(HandRules::checkThung(hand, 5));
    EXPECT_TRUE(HandRules::checkSanh(hand, 5));
    EXPECT_FALSE(HandRules::checkThungPhaSanh(hand, 5));
    // With the 6 now in suit 1 and the 9 moved out of it, 2 to 6 is a run inside one suit.
    EXPECT_TRUE(HandRules::checkThungPhaSanh(cards({{2, 1}, {3, 1}, {4, 1}, {5, 1}, {9, 3}, {6, 1}}), 5));
    EXPECT_TRUE(HandRules::checkThungPhaSanh(cards({{Q, 2}, {K, 2}, {A, 2}}), 3));
    EXPECT_FALSE(HandRules::checkThungPhaSanh(cards({{K, 2}, {A, 2}, {2, 2}}), 3));
}

namespace {

// Twelve cards of suit 1 from 2 to king, plus an ace in the given suit. That one suit selects the
// variant: 1 gives the grand dragon, 2 keeps a single colour, and 3 or 4 mixes the colours.
std::vector<CardValue> dragon(int suitOf13th = 2) {
    auto v = ranks({2, 3, 4, 5, 6, 7, 8, 9, 10, J, Q, K}, 1);
    v.push_back(c(A, suitOf13th));
    return v;
}

// Groups of equal ranks, each given as (rank, how many).
std::vector<CardValue> groups(std::initializer_list<std::pair<int, int>> gs) {
    std::vector<CardValue> v;
    for (auto [rank, n] : gs)
        for (int s = 1; s <= n; ++s) v.push_back(c(rank, s));
    return v;
}

}  // namespace

// Six pairs are counted by dividing each group by two: a three gives one pair and a four gives
// two, so 2 + 2 + 2 + 2 + 4 cards already make six. The repeated-card dragon swaps its 2 for a
// second king, keeping thirteen cards of one colour but losing a rank.
TEST(HandRules, BinhSpecialHands) {
    struct Case {
        const char* name;
        std::vector<CardValue> hand;
        bool dragon, grandDragon, sameColor, sixPairs;
    } cases[] = {
        {"dragon", dragon(2), 1, 0, 1, 0},
        {"dragon of mixed colours", dragon(3), 1, 0, 0, 0},
        {"grand dragon", dragon(1), 1, 1, 1, 0},
        {"dragon with a repeat", [] { auto v = dragon(1); v[0] = c(K, 2); return v; }(), 0, 0, 1, 0},
        {"twelve in a row", ranks({2, 3, 4, 5, 6, 7, 8, 9, 10, J, Q, K}), 0, 0, 0, 0},
        {"six pairs and a single", groups({{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {Q, 2}, {A, 1}}), 0, 0, 1, 1},
        {"five pairs and three", groups({{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {Q, 3}}), 0, 0, 0, 1},
        {"four pairs, four and a single", groups({{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 4}, {A, 1}}), 0, 0, 0, 1},
        {"five pairs and three singles", groups({{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {Q, 1}, {K, 1}, {A, 1}}),
         0, 0, 1, 0},
        {"empty", {}, 0, 0, 0, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(HandRules::checkBinhDragon(t.hand), t.dragon);
        EXPECT_EQ(HandRules::checkBinhGrandDragon(t.hand), t.grandDragon);
        EXPECT_EQ(HandRules::checkBinhSameColor(t.hand), t.sameColor);
        EXPECT_EQ(HandRules::checkBinhSixPairs(t.hand), t.sixPairs);
    }
}

// Suits 1 and 2 form one colour, suits 3 and 4 the other. Both hands alternate between their two
// suits, so a check for a single suit would not pass them.
TEST(HandRules, BinhSameColourNeedsThirteen) {
    std::vector<CardValue> black, red;
    for (int i = 0; i < 13; ++i) {
        black.push_back(c(2 + i, 1 + i % 2));
        // Since 5 and 13 share no factor, i * 5 % 13 visits every rank once, which gives thirteen
        // distinct ranks out of order.
        red.push_back(c(2 + (i * 5) % 13, 3 + i % 2));
    }
    EXPECT_TRUE(HandRules::checkBinhSameColor(black));
    EXPECT_TRUE(HandRules::checkBinhSameColor(red));
    black.pop_back();
    EXPECT_FALSE(HandRules::checkBinhSameColor(black));  // twelve black cards
    // Index 4 already has rank 2 + 20 % 13 = 9, so only the suit changes, from 3 to 2. One card of
    // the other colour is enough to fail.
    red[4] = c(9, 2);
    EXPECT_FALSE(HandRules::checkBinhSameColor(red));
}

TEST(HandRules, BinhThreeRows) {
    const auto front = cards({{A, 1}, {2, 2}, {3, 3}});
    const auto middle = cards({{4, 1}, {5, 2}, {6, 3}, {7, 4}, {8, 1}});
    const auto back = cards({{9, 1}, {10, 2}, {J, 3}, {Q, 4}, {K, 1}});
    EXPECT_TRUE(HandRules::checkBinhThreeStraights(front, middle, back));
    // Only the front is replaced, by a run that wraps round the ace, so one bad row spoils the
    // whole hand.
    EXPECT_FALSE(HandRules::checkBinhThreeStraights(cards({{K, 1}, {A, 2}, {2, 3}}), middle, back));
    EXPECT_FALSE(HandRules::checkBinhThreeFlushes(front, middle, back));

    // Each row needs a single suit, but the rows may differ: here suits 3, 1 and 4.
    const auto f = ranks({2, 7, 9}, 3), m = ranks({3, 5, 8, J, K}, 1), b = ranks({4, 6, 10, Q, A}, 4);
    EXPECT_TRUE(HandRules::checkBinhThreeFlushes(f, m, b));
    EXPECT_FALSE(HandRules::checkBinhThreeFlushes(cards({{2, 3}, {7, 3}, {9, 1}}), m, b));
}

TEST(HandRules, BoogyiTests) {
    // King: exactly four aces, whatever the fifth card.
    EXPECT_TRUE(HandRules::checkKing(cards({{A, 1}, {A, 2}, {A, 3}, {A, 4}, {7, 1}})));
    // The fifth card is optional, so four aces alone qualify.
    EXPECT_TRUE(HandRules::checkKing(cards({{A, 1}, {A, 2}, {A, 3}, {A, 4}})));
    EXPECT_FALSE(HandRules::checkKing(cards({{A, 1}, {A, 2}, {A, 3}, {K, 4}, {7, 1}})));
    EXPECT_FALSE(HandRules::checkKing(cards({{A, 1}, {A, 2}, {A, 3}})));
    // Bulay: five or more cards worth exactly 10, the ace 1 and J/Q/K their rank.
    EXPECT_TRUE(HandRules::checkBulay(cards({{A, 1}, {2, 2}, {3, 3}, {2, 4}, {2, 1}})));
    // The jack counts 11 and the aces 1 each, so this comes to 15.
    EXPECT_FALSE(HandRules::checkBulay(cards({{J, 1}, {A, 1}, {A, 2}, {A, 3}, {A, 4}})));
    // The sum is 10, so the count of cards is the only reason to refuse it.
    EXPECT_FALSE(HandRules::checkBulay(cards({{A, 1}, {2, 2}, {3, 3}, {4, 4}})));  // four cards
    // Boogyi and a points hand.
    struct Case {
        std::vector<CardValue> three, two;
        bool boogyi, points;
    } cases[] = {
        {cards({{J, 1}, {9, 2}, {Q, 3}}), cards({{K, 1}, {7, 2}}), false, false},  // 32 and 20
        {cards({{4, 1}, {3, 2}, {3, 3}}), cards({{K, 1}, {7, 2}}), true, false},   // 10 and 20
        {cards({{4, 1}, {3, 2}, {3, 3}}), cards({{5, 1}, {2, 2}}), false, true},   // 10 and 7
        {cards({{A, 1}, {2, 2}, {7, 3}}), cards({{A, 2}, {9, 2}}), true, false},   // 10 and 10
        {cards({{A, 1}, {2, 2}, {8, 3}}), cards({{A, 2}, {8, 2}}), false, false},  // 11
    };
    for (const auto& t : cases) {
        // Boogyi needs both sums to be multiples of 10, and a king counts 13, which is why K + 7 =
        // 20 qualifies.
        EXPECT_EQ(HandRules::checkBoogyi(t.three, t.two), t.boogyi) << describe(t.three) << " | " << describe(t.two);
        // A points hand needs the three to reach a multiple of 10 while the two do not, so the two
        // results never hold together. If the three miss, as 1 + 2 + 8 = 11 does, both are false
        // whatever the two hold.
        EXPECT_EQ(HandRules::checkBaiTinhDiem(t.three, t.two), t.points)
            << describe(t.three) << " | " << describe(t.two);
    }
}

TEST(HandRules, ExchangeSortKeepsItsOrderOfEqualKeys) {
    std::vector<CardValue> v = cards({{3, 1}, {3, 4}, {2, 3}});
    HandRules::sortVector(v, true);
    // Text is rank/suit. Swapping the first and last cards brings 2/3 to the front and leaves 3/1
    // behind 3/4. A stable sort would give 2/3 3/1 3/4, so replacing the algorithm changes the
    // visible card order.
    EXPECT_EQ(describe(v), "2/3 3/4 3/1");

    v = cards({{9, 3}, {2, 1}, {K, 3}, {5, 1}, {A, 2}, {4, 3}});
    HandRules::sortVector(v, false);
    // With false the suit is the first key and the rank orders cards within it, so the ace of suit
    // 2 stands before the 4 of suit 3.
    EXPECT_EQ(describe(v), "2/1 5/1 14/2 4/3 9/3 13/3");

    std::vector<int> ints = {5, -1, 9, 0, 5};
    HandRules::sortVector(ints);
    EXPECT_EQ(ints, (std::vector<int>{-1, 0, 5, 5, 9}));
}
