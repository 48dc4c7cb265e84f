// Rummy meld kinds, points and the display order of impure sequences.

#include <gtest/gtest.h>

#include "TestCards.h"
#include "table/rules/MeldRules.h"

using namespace testcards;

// The rows pin the borders between the kinds. Three identical cards are pure, while an identical
// pair with a joker is only a set. A run has three or four cards of one suit, and the ace stands
// below 2 or above K but never in the middle. Two eaten cards spoil a group of whatever kind.
TEST(MeldRules, KindOfEveryGroup) {
    const CardValue seven = c(7, 1);
    // For impure runs the jokers must cover every missing rank: A and 4 lack 2 and 3, so two
    // jokers do, while 3 and 7 lack 4, 5 and 6, so one does not. Three or four jokers alone are
    // impure as well, but two are too few for a meld.
    struct Case {
        const char* name;
        std::vector<CardValue> group;
        int type;
    } cases[] = {
        {"three identical cards", {seven, seven, seven}, MeldRules::kPure},
        {"two identical and one of another suit", {seven, seven, c(7, 2)}, MeldRules::kSet},
        {"identical pair and a joker", {seven, seven, joker()}, MeldRules::kSet},
        {"A-2-3 of one suit", ranks({A, 2, 3}), MeldRules::kPure},
        {"Q-K-A of one suit", ranks({Q, K, A}, 2), MeldRules::kPure},
        {"K-A-2 never wraps", ranks({K, A, 2}), MeldRules::kNone},
        {"four in a row", ranks({7, 4, 6, 5}, 3), MeldRules::kPure},
        {"five in a row is too long", ranks({3, 4, 5, 6, 7}), MeldRules::kNone},
        {"a wild card counts by its own face in a pure run", {c(4, 1), wild(5, 1), c(6, 1)}, MeldRules::kPure},
        {"5 and 7 with a joker", {c(5, 1), c(7, 1), joker()}, MeldRules::kImpure},
        {"5 and 6 of two suits with a joker", {c(5, 1), c(6, 2), joker()}, MeldRules::kNone},
        {"Q and A with a joker", {c(A, 1), c(Q, 1), joker()}, MeldRules::kImpure},
        {"K and A with a joker", {c(A, 4), joker(61), c(K, 4)}, MeldRules::kImpure},
        {"A and 3 with a joker", {c(3, 2), joker(), c(A, 2)}, MeldRules::kImpure},
        {"A and 4 with two jokers", {c(4, 2), joker(), c(A, 2), wild(9, 3)}, MeldRules::kImpure},
        {"K and 2 with a joker", {c(K, 2), joker(), c(2, 2)}, MeldRules::kNone},
        {"3 and 7 with one joker", {c(3, 2), joker(), c(7, 2)}, MeldRules::kNone},
        {"one card and two jokers", {seven, joker(60), joker(61)}, MeldRules::kImpure},
        {"three jokers", {joker(60), joker(61), wild(9, 3)}, MeldRules::kImpure},
        {"four jokers", {joker(60), joker(61), wild(9, 3), wild(9, 4)}, MeldRules::kImpure},
        {"two jokers", {joker(60), joker(61)}, MeldRules::kNone},
        {"set of four", {c(9, 1), c(9, 2), c(9, 3), c(9, 4)}, MeldRules::kSet},
        {"set with a joker", {c(9, 1), joker(), c(9, 3)}, MeldRules::kSet},
        {"mixed ranks", {c(9, 1), c(9, 2), c(8, 3)}, MeldRules::kNone},
        {"run with one eaten card", {eaten(4, 1), c(5, 1), c(6, 1)}, MeldRules::kPure},
        {"run with two eaten cards", {eaten(4, 1), eaten(5, 1), c(6, 1)}, MeldRules::kNone},
        {"set with two eaten cards", {eaten(9, 1), eaten(9, 2), c(9, 3)}, MeldRules::kNone},
        {"jokers with two eaten cards", {eaten(9, 1), CardCodes::decodeRummy(60, true), joker(61)}, MeldRules::kNone},
        {"empty", {}, MeldRules::kNone},
    };
    // EXPECT rather than ASSERT, so one run reports every row that fails, with its name and cards.
    for (const auto& t : cases)
        EXPECT_EQ(MeldRules::getTypeCardRummy(t.group), t.type) << t.name << ": " << describe(t.group);
}

TEST(MeldRules, PartTests) {
    // The limit is two: a single eaten card is still allowed.
    EXPECT_TRUE(MeldRules::checkDoubleEat(std::vector<CardValue>{eaten(2), eaten(3)}));
    EXPECT_FALSE(MeldRules::checkDoubleEat(std::vector<CardValue>{eaten(2), c(3)}));
    // A printed joker left unflagged is no joker for checkJoker, but is one for
    // the impure test.
    CardValue bare = joker();
    // Only the flag is cleared; the card keeps its joker code.
    bare.joker = false;
    // One unflagged card among flagged jokers is enough to fail the whole group.
    EXPECT_FALSE(MeldRules::checkJoker(std::vector<CardValue>{joker(), joker(), bare}));
    EXPECT_TRUE(MeldRules::checkImpure(std::vector<CardValue>{c(5, 1), c(7, 1), joker()}));
    // Identical cards make a pure group as three, not as four.
    EXPECT_FALSE(MeldRules::checkPure_Xam(std::vector<CardValue>{c(7), c(7), c(7), c(7)}));
    EXPECT_FALSE(MeldRules::checkSet(std::vector<CardValue>{c(7, 1), joker(), joker()}));  // one real card
}

TEST(MeldRules, Scores) {
    // The ace counts 1, the king 10, the 9 its rank and the joker nothing: 1 + 10 + 9 + 0 = 20.
    EXPECT_EQ(MeldRules::getScore(std::vector<CardValue>{c(A), c(K), c(9), joker()}), 20);
    // Ten, jack and queen are 10 each, and a wild card is free like a printed joker, whatever its
    // face.
    EXPECT_EQ(MeldRules::getScore(std::vector<CardValue>{c(10), c(J), c(Q), wild(5)}), 30);
    EXPECT_EQ(MeldRules::getScore(std::vector<CardValue>{c(2), c(3)}), 5);
    EXPECT_EQ(MeldRules::getScore(std::vector<CardValue>{}), 0);
}

// The last argument is the number of sequences needed. Below it every card counts, whether melded
// or not; from it on only the groups that are no meld count. The total stops at 80.
TEST(MeldRules, HandPointsCountSequencesAndCap) {
    const std::vector<CardValue> pure = ranks({4, 5, 6}, 1);
    const std::vector<CardValue> impure = {c(8, 2), joker(), c(10, 2)};
    const std::vector<CardValue> three = {c(J, 1), c(J, 1), c(J, 1)};  // three identical: a sequence
    const std::vector<CardValue> set = {c(K, 1), c(K, 2), c(K, 3)};
    const std::vector<CardValue> loose = {c(2, 1), c(9, 3)};
    const std::vector<CardValue> ten = {c(K, 4)};

    // Starts true, so the first false must have been written by the call.
    bool valid = true;
    // Ten loose groups of 10 points each: capped at 80.
    std::vector<CardSpan> many(10, CardSpan(ten));
    // 10 groups of 10 points make 100, cut to 80; there is no sequence among them, so the hand is
    // not valid either.
    EXPECT_EQ(MeldRules::checkListGetScore(many, valid, 3), 80);
    EXPECT_FALSE(valid);

    // Two sequences of the three needed: every card counts, sequences too.
    std::vector<CardSpan> hand = {pure, impure, set, loose};
    // 4+5+6, 8+0+10, three kings and 2+9 add up to 74, which is under the cap and so shows the
    // plain sum. The set does not count as a sequence, which leaves two of three.
    EXPECT_EQ(MeldRules::checkListGetScore(hand, valid, 3), 15 + 18 + 30 + 11);
    EXPECT_FALSE(valid);

    // Three sequences: only groups that are no meld count; the set is free.
    hand = {pure, impure, three, set, loose};
    // The three identical jacks are the third sequence, so only the loose 2 and 9 remain: 11.
    EXPECT_EQ(MeldRules::checkListGetScore(hand, valid, 3), 11);
    EXPECT_TRUE(valid);
    EXPECT_EQ(MeldRules::checkListGetScore(hand, valid, 2), 11);
    EXPECT_TRUE(valid);

    // A hand without groups meets a need of zero sequences: no points, and still valid.
    EXPECT_EQ(MeldRules::checkListGetScore(nullptr, 0, valid, 0), 0);
    EXPECT_TRUE(valid);
}

// Real cards go up by rank and jokers fill the gaps between them. Jokers left over go after the
// run, or in front of it when it holds a king. With a single real card, the first joker goes
// before it and the others behind.
TEST(MeldRules, SortImpureForDisplay) {
    const CardValue j60 = joker(60), j61 = joker(61);
    // Same rank but different suits, so the rows can tell the order of the jokers: w1, w3 after a
    // run, but w3, w1 in front of a king.
    const CardValue w1 = wild(5, 1), w3 = wild(5, 3);
    struct Case {
        const char* name;
        std::vector<CardValue> group;
        // Decides the end at which the ace is placed: low gives A, joker, 3, and high gives Q,
        // joker, A.
        bool aceLow;
        std::vector<CardValue> shown;
    } cases[] = {
        {"gap filled", {c(7), j60, c(5)}, false, {c(5), j60, c(7)}},
        {"two jokers in one gap", {j60, c(6), c(3), j61}, false, {c(3), j60, j61, c(6)}},
        {"left over, with a king: in front", {c(K), j60, c(Q)}, false, {j60, c(Q), c(K)}},
        {"left over, without a king: after", {c(5), j60, c(4)}, false, {c(4), c(5), j60}},
        {"two left over with a king, reversed", {w3, c(K), w1, c(Q)}, false, {w3, w1, c(Q), c(K)}},
        {"two left over, in suit order", {w3, c(4), w1, c(5)}, false, {c(4), c(5), w1, w3}},
        {"the ace low", {c(3), j60, c(A)}, true, {c(A), j60, c(3)}},
        {"the ace low, two gaps", {c(4), j60, c(A), w1}, true, {c(A), w1, j60, c(4)}},
        {"the ace high", {c(A), c(Q), j60}, false, {c(Q), j60, c(A)}},
        {"no joker for the second gap", {c(9), j60, c(3)}, false, {c(3), j60, c(9)}},
        {"one card: first joker before it", {j61, c(7), j60, w3}, false, {w3, c(7), j60, j61}},
        {"jokers only, by suit", {j61, w3, j60}, false, {w3, j60, j61}},
        {"no jokers", {c(6), c(4), c(5)}, false, {c(4), c(5), c(6)}},
        {"empty", {}, false, {}},
    };
    // Not const, because sortImpure reorders the row's own group in place.
    for (auto& t : cases) {
        MeldRules::sortImpure(t.group, t.aceLow);
        EXPECT_EQ(describe(t.group), describe(t.shown)) << t.name;
        // Stops here on a different size, since the loop below indexes both lists by the same i.
        ASSERT_EQ(t.group.size(), t.shown.size());
        for (size_t i = 0; i < t.group.size(); ++i) EXPECT_EQ(t.group[i].code, t.shown[i].code) << t.name << " " << i;
    }
}

TEST(MeldRules, ComparisonsForDisplay) {
    // Rank is compared before suit: the ace comes first although its suit 4 is above suit 1.
    EXPECT_TRUE(MeldRules::ComparisionTalaForN(c(A, 4), c(2, 1)));    // the ace low
    EXPECT_FALSE(MeldRules::ComparisionTalaForN_2(c(A, 4), c(2, 1)));  // the ace high
    EXPECT_TRUE(MeldRules::ComparisionTalaForN(c(5, 1), c(5, 2)));    // equal ranks by suit
    EXPECT_TRUE(MeldRules::ComparisionTalaForN_2(c(5, 1), c(5, 2)));
    // Here suit goes before rank, so a king of suit 1 precedes a 2 of suit 2.
    EXPECT_TRUE(MeldRules::ComparisionTalaForS(c(K, 1), c(2, 2)));
}
