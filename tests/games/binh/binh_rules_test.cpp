#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BinhCards.h"
#include "games/binh/rules/BinhRules.h"
#include "table/rules/HandRules.h"

using binhtest::cards;
using R = BinhRules;

namespace {

int rankOf(const std::string& row) { return R::getMauBinhRank(cards(row)); }
int compare(const std::string& a, const std::string& b) { return R::compareRank(cards(a), cards(b)); }

// One five-card row of each kind, 1..9.
const char* const kFiveOfKind[] = {
    "2a 5b 9c Jd Ka",  // high card
    "7a 7b 2c 9d Ja",  // pair
    "3a 3b 9c 9d Qa",  // two pairs
    "8a 8b 8c 2d 5a",  // three of a kind
    "5a 6b 7c 8d 9a",  // straight
    "2c 6c 9c Jc Kc",  // flush
    "4a 4b 4c 9d 9a",  // full house
    "6a 6b 6c 6d 2a",  // four of a kind
    "5b 6b 7b 8b 9b",  // straight flush
};

// One three-card row of each kind a front row can hold.
const struct {
    const char* row;
    int kind;
} kFrontOfKind[] = {{"2a 9c Kd", R::HIGH_CARD}, {"Ta Tb 4c", R::PAIR}, {"5a 5b 5c", R::THREE_OF_A_KIND}};

}  // namespace

TEST(BinhRowKind, KindOfThreeAndFiveCardRows) {
    const struct {
        const char* row;
        int kind;
    } cases[] = {
        {"7a 7b Kc", R::PAIR},
        {"7a 7b 7c", R::THREE_OF_A_KIND},
        {"5a 6a 7a", R::HIGH_CARD},  // a run of one suit is no kind in a row of three
        {"Qa Kb Ac", R::HIGH_CARD},
        {"Ta Jb Qc Kd Aa", R::STRAIGHT},
        {"Aa 2b 3c 4d 5a", R::STRAIGHT},
        {"Qa Kb Ac 2d 3a", R::HIGH_CARD},  // no run round the corner
        {"Ac 2c 3c 4c 5c", R::STRAIGHT_FLUSH},
        {"Td Jd Qd Kd Ad", R::STRAIGHT_FLUSH},
        {"Ka Kb Kc Kd Aa", R::FOUR_OF_A_KIND},
        {"Ka Kb Kc Ad Aa", R::FULL_HOUSE},
        {"Ka Kb Qc Qd Qa", R::FULL_HOUSE},
        {"2d 4d 6d 8d Td", R::FLUSH},
        {"9a 9b Kc Kd 2a", R::TWO_PAIRS},
        {"9a 9b 9c Kd 2a", R::THREE_OF_A_KIND},
        {"9a 9b 3c Kd 2a", R::PAIR},
        {"9a Jb 3c Kd 2a", R::HIGH_CARD},
    };
    for (const auto& c : cases) EXPECT_EQ(rankOf(c.row), c.kind) << c.row;
    for (int k = 0; k < 9; ++k) EXPECT_EQ(rankOf(kFiveOfKind[k]), k + 1) << kFiveOfKind[k];
}

TEST(BinhRowKind, AgreesWithTheTableHandTestsInTheirOrder) {
    // Rows of 0 to 6 cards from two decks, some without a face.
    auto reference = [](CardSpan row) {
        if (HandRules::checkThungPhaSanh(row, 5)) return R::STRAIGHT_FLUSH;
        if (HandRules::checkTuQuy(row)) return R::FOUR_OF_A_KIND;
        if (HandRules::checkCulu(row)) return R::FULL_HOUSE;
        if (HandRules::checkThung(row, 5)) return R::FLUSH;
        if (HandRules::checkSanh(row, 5)) return R::STRAIGHT;
        if (HandRules::checkXam(row)) return R::THREE_OF_A_KIND;
        if (HandRules::checkThu(row)) return R::TWO_PAIRS;
        if (HandRules::checkDoi(row)) return R::PAIR;
        return R::HIGH_CARD;
    };
    std::mt19937 rng(44);
    std::uniform_int_distribution<int> size(0, 6), code(-2, 56), rank(2, 14), suit(1, 4);
    int kinds[16] = {};
    for (int round = 0; round < 20000; ++round) {
        std::vector<CardValue> row;
        const int n = size(rng);
        // Every third row is drawn from two ranks and one suit so the strong kinds turn up.
        const int r0 = rank(rng), s0 = suit(rng);
        for (int i = 0; i < n; ++i) {
            const int c = round % 3 == 0 ? CardCodes::encode(i % 2 == 0 ? s0 : suit(rng), i < 3 ? r0 : r0 % 13 + 2,
                                                             RankConvention::AceHigh)
                                         : code(rng);
            row.push_back(CardCodes::decode(
                round % 3 == 1 ? CardCodes::encode(s0, (r0 + i - 2) % 13 + 2, RankConvention::AceHigh) : c,
                RankConvention::AceHigh));
        }
        const int kind = R::getMauBinhRank(row);
        ASSERT_EQ(kind, reference(row)) << binhtest::text(row);
        ++kinds[kind];
    }
    for (int k = 1; k <= 9; ++k) EXPECT_GT(kinds[k], 0) << k;
}

TEST(BinhRowKind, ValueListsPutTheFrontRowsTwoExtrasLowest) {
    EXPECT_EQ(R::getListCardValue(cards("Ac Kd Qa")), (BinhRowValues{-2, -1, 12, 13, 14}));
    EXPECT_EQ(R::getListCardValue(cards("2a 2b 2c")), (BinhRowValues{-2, -1, 2, 2, 2}));
    EXPECT_EQ(R::getListCardValue(cards("Ac 3d Qa 2b Kb")), (BinhRowValues{2, 3, 12, 13, 14}));
}

TEST(BinhCompare, EveryKindAgainstEveryOtherKind) {
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            if (i == j) continue;
            EXPECT_EQ(compare(kFiveOfKind[i], kFiveOfKind[j]), i > j ? 1 : -1)
                << kFiveOfKind[i] << " vs " << kFiveOfKind[j];
        }
    // Front rows against every five-card kind, and against each other.
    for (const auto& f : kFrontOfKind) {
        for (int j = 0; j < 9; ++j) {
            if (f.kind == j + 1) continue;
            EXPECT_EQ(compare(f.row, kFiveOfKind[j]), f.kind > j + 1 ? 1 : -1) << f.row << " vs " << kFiveOfKind[j];
            EXPECT_EQ(compare(kFiveOfKind[j], f.row), f.kind > j + 1 ? -1 : 1) << kFiveOfKind[j] << " vs " << f.row;
        }
        for (const auto& g : kFrontOfKind)
            if (f.kind != g.kind) {
                EXPECT_EQ(compare(f.row, g.row), f.kind > g.kind ? 1 : -1);
            }
    }
}

TEST(BinhCompare, SameKindRules) {
    // compareRank(a, b) and compareRank(b, a).
    const struct {
        const char* a;
        const char* b;
        int ab;
        int ba;
    } cases[] = {
        // High cards from the top; a front row's extras lose to any card.
        {"2a 5b 9c Jd Ka", "3a 5b 9c Jd Ka", -1, 1},
        {"2a 5b 9c Jd Ka", "2b 5c 9d Ja Kb", 0, 0},
        {"Ac Kd Qa", "2a 3b Qc Kd Ab", -1, 1},
        {"Ac Kd Qa", "Ab Kc Qd", 0, 0},
        // Straights: broadway over the king-high one, any other over those from 2.
        {"Ta Jb Qc Kd Aa", "9a Tb Jc Qd Ka", 1, -1},
        {"3a 4b 5c 6d 7a", "Aa 2b 3c 4d 5a", 1, -1},
        {"Aa 2b 3c 4d 5a", "2a 3b 4c 5d 6a", 1, -1},
        {"6a 7b 8c 9d Ta", "6b 7c 8d 9a Tb", 0, 0},
        // Straight flushes read the ace high, the wheel included.
        {"Ac 2c 3c 4c 5c", "9d Td Jd Qd Kd", 1, -1},
        {"Td Jd Qd Kd Ad", "Ac 2c 3c 4c 5c", 1, -1},
        {"5b 6b 7b 8b 9b", "5c 6c 7c 8c 9c", 0, 0},
        // Flushes card by card.
        {"Kc 9c 7c 4c 2c", "Kd 9d 6d 5d 4d", 1, -1},
        {"Kc 9c 7c 4c 2c", "Kd 9d 7d 4d 2d", 0, 0},
        // Pairs, threes, full houses and fours: equal values lose both ways.
        {"Qa Qb 2c", "Ja Jb Ac", 1, -1},
        {"Qa Qb 2c", "Qc Qd Ac 9a 8b", -1, -1},
        {"7a 7b 2c 9d Ja", "7c 7d Ac Kd Qa", -1, -1},
        {"8a 8b 8c 2d 5a", "8d 9b 9c 9d 5b", -1, 1},
        {"8a 8b 8c 2d 5a", "8d 8b 8c Ad Ka", -1, -1},
        {"4a 4b 4c 9d 9a", "4d 4b 4c Ad Aa", -1, -1},
        {"4a 4b 4c Ad Aa", "3a 3b 3c Kd Ka", 1, -1},
        {"6a 6b 6c 6d 2a", "6a 6b 6c 6d Aa", -1, -1},
        {"6a 6b 6c 6d 2a", "5a 5b 5c 5d Aa", 1, -1},
        {"2a 2b 2c 2d Aa", "Ka Kb Kc Kd 3a", -1, 1},
        // Two pairs: high pair, low pair, then the odd card wherever it sits.
        {"3a 3b 5c 5d Ka", "3c 3d 5a 5b Qa", 1, -1},
        {"4a 4b 9c Jd Ja", "4c 4d Tc Jb Jc", -1, 1},
        {"2a 3b 3c 5d 5a", "3a 3d 5b 5c 4a", -1, 1},
        {"3a 3b 7c 5d 5a", "3c 3d 5b 5c 7d", 0, 0},
        {"9a 9b Ac 2d 2a", "8a 8b Kc Kd 2b", -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.ab) << c.a << " vs " << c.b;
        EXPECT_EQ(compare(c.b, c.a), c.ba) << c.b << " vs " << c.a;
    }
}

TEST(BinhCompare, CodesOutsideTheDeckNeverPairInTheSameKindRules) {
    // A card without a face takes no part in a row's kind; the same-kind
    // rules read the row's real pair, three or four, below which it sits.
    const struct {
        const char* a;
        const char* b;
        int ab;
        int ba;
    } cases[] = {
        {"?? ?? 5a 5b 9c", "2a 2b 3c 4d 7a", 1, -1},
        {"?? ?? ?? 7a 7b", "6a 6b 2c 3d 4a", 1, -1},
        {"?? ?? Qa Qb 2c", "Qc Qd 3a 4b 5c", -1, -1},
        {"?? 6a 6b 6c 2d", "5a 5b 5c 3d 4a", 1, -1},
        {"?? ?? 8a 8b 8c", "7a 7b 7c 2d 3a", 1, -1},
        {"?? 3a 3b 3c 3d", "2a 2b 2c 2d Aa", 1, -1},
        {"?? ?? 9a Kb 4c", "?? ?? 9b Kc 3d", 1, -1},
        {"?? ?? 9a Kb 4c", "?? ?? 9b Kc 4d", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compare(c.a, c.b), c.ab) << c.a << " vs " << c.b;
        EXPECT_EQ(compare(c.b, c.a), c.ba) << c.b << " vs " << c.a;
    }
    // Threes in front over a middle pair of fours with two such cards: no foul.
    const std::vector<CardValue> hand = cards("3a 3b 2c  ?? ?? 4a 4b 9c  5a 6b 7c 8d 9a");
    ASSERT_EQ(hand.size(), 13u);
    EXPECT_FALSE(R::isFrontFoul(hand));
    EXPECT_TRUE(R::rowsRise(R::front(hand), R::middle(hand), R::back(hand)));
}

TEST(BinhCompare, SpecialHandCodes) {
    const struct { int a, b, result; } cases[] = {{15, 14, 1}, {10, 11, -1}, {12, 12, 0}, {0, 10, -1}, {13, 0, 1}};
    for (const auto& c : cases) EXPECT_EQ(R::compareMauBinh(c.a, c.b), c.result) << c.a << " " << c.b;
}

TEST(BinhFoul, RowsThatDoNotRiseFromFrontToBack) {
    const struct {
        const char* hand;  // front | middle | back
        bool frontFoul, middleFoul, rise;
    } cases[] = {
        {"2a 5b 9c  7a 7b 2c 9d Ja  5a 6b 7c 8d 9a", false, false, true},
        {"Qa Qb 2c  Ja Jb 3c 4d 6a  Ka Kb Kc 9d 9a", true, false, false},
        // The same pair in front and in the middle: no foul, yet not rising.
        {"Qa Qb 2c  Qc Qd 3c 4d 6a  Ka Kb Kc 9d 9a", false, false, false},
        {"Ac Kd Qa  2a 3b Qc Kd Ab  5a 6b 7c 8d 9a", false, false, true},
        // A middle flush above a back straight.
        {"2a 5b 9c  2c 6c 9c Jc Kc  5a 6b 7c 8d 9a", false, true, false},
        {"7a 7b 7c  Ka Kb 9c 9d 2a  6a 6b 6c 6d 2b", true, false, false},
        // Equal high-card rows are no foul and do rise.
        {"2a 5b 9c  2b 5c 9d Ja Kb  2c 5d 9a Jb Kc", false, false, true},
    };
    for (const auto& c : cases) {
        const std::vector<CardValue> hand = cards(c.hand);
        ASSERT_EQ(hand.size(), 13u) << c.hand;
        EXPECT_EQ(R::isFrontFoul(hand), c.frontFoul) << c.hand;
        EXPECT_EQ(R::isMiddleFoul(hand), c.middleFoul) << c.hand;
        EXPECT_EQ(R::isFoul(hand), c.frontFoul || c.middleFoul) << c.hand;
        EXPECT_EQ(R::rowsRise(R::front(hand), R::middle(hand), R::back(hand)), c.rise) << c.hand;
        const R::ArrangingMarks marks = R::arrangingMarks(hand);
        EXPECT_EQ(marks.frontFoul, c.frontFoul);
        EXPECT_EQ(marks.middleFoul, c.middleFoul);
        EXPECT_EQ(marks.kinds[0], R::getMauBinhRank(R::front(hand)));
        EXPECT_EQ(marks.kinds[2], R::getMauBinhRank(R::back(hand)));
    }
    EXPECT_FALSE(R::isFoul(cards("Ka Kb Kc 2a 3a")));  // not a hand: no rows, no foul
}

TEST(BinhSpecialHand, EachSpecialHandAndItsPrecedence) {
    const struct {
        const char* hand;
        int code;
    } cases[] = {
        {"2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac", R::GRAND_DRAGON},
        {"Ac Kd Qa Jb Tc 9d 8a 7b 6c 5d 4a 3b 2c", R::DRAGON},
        {"2c 2d 4c 5c 6d 7c 8d 9c Jd Jc Qc Kd Kc", R::SAME_COLOR},  // red, whatever the order
        {"2a 3b 3a 5b 6a 7b 8a 9b Ja Jb Qa Kb Kb", R::SAME_COLOR},  // black
        {"2a 2b 4c 4d 6a 6b 8c 8d Ta Tb Qc Qd Aa", R::SIX_PAIRS},
        {"2a 2b 2c 4d 4a 6b 6c 8d 8a Tb Tc Qd Qa", R::SIX_PAIRS},  // a three counts once
        {"2a 2b 2c 2d 4a 4b 6c 6d 8a 8b Tc Td Aa", R::SIX_PAIRS},  // a four counts twice
        {"2a 2b 4c 4d 6a 6b 8c 8d Ta Tb Qc Kd Aa", 0},             // five pairs only
        {"2a 2b 2c 4d 4a 6b 6c 8d 8a Tb Jc Qd Aa", 0},
        {"Qa Kb Ac  3c 4d 5a 6b 7c  9d Ta Jb Qc Kd", R::THREE_STRAIGHTS},
        {"Aa 2b 3c  3a 4d 5a 6b 7c  9d Ta Jb Qc Kd", R::THREE_STRAIGHTS},
        {"Ka Ab 2c  3a 4d 5a 6b 7c  9d Ta Jb Qc Kd", 0},  // a front row round the corner
        {"2a 5a 9a  3c 6c 8c Tc Qc  4d 7d 9d Jd Kd", R::THREE_FLUSHES},
        {"2a 5a 9b  3c 6c 8c Tc Qc  4d 7d 9d Jd Kd", 0},
        // A straight-flush arrangement is three straights before three flushes.
        {"4a 5a 6a  7c 8c 9c Tc Jc  8d 9d Td Jd Qd", R::THREE_STRAIGHTS},
        {"2a 5b 9c  7a 7b 2c 9d Ja  5a 6b 7c 8d 9a", 0},
    };
    for (const auto& c : cases) {
        const std::vector<CardValue> hand = cards(c.hand);
        ASSERT_EQ(hand.size(), 13u) << c.hand;
        EXPECT_EQ(R::checkMauBinh(hand), c.code) << c.hand;
        EXPECT_EQ(R::arrangingMarks(hand).special, c.code) << c.hand;
    }
    EXPECT_EQ(R::checkMauBinh(cards("2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc")), 0);  // twelve cards
}
