/*
 * Checks how a hand of thirteen is split into rows, and where cards go when a player moves them.
 * The pickers take five cards out of a list for one kind of hand, and another takes the front
 * three; autoArrange tries back row kinds in a given order and answers with indices into the hand.
 * Helpers turn hands and rows into short rank texts, so that tables of cases stay readable. The
 * later tests cover slot numbers, dropped groups, the order of picks and screen positions, all
 * without opening a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "BinhCards.h"
#include "games/binh/rules/BinhRules.h"

using binhtest::cards;
using R = BinhRules;

namespace {

// The ranks of a list, lowest first, as text ("2 6 6 6 6").
std::string ranks(CardSpan row) {
    // Sorting hides the order in which a picker returns its cards; tests that care about order
    // compare the full card text instead. Ranks must be 2 to 14, as v - 2 indexes the thirteen
    // names.
    std::vector<int> r;
    for (const CardValue& c : row) r.push_back(c.rank);
    std::sort(r.begin(), r.end());
    static const char* const kNames[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"};
    std::string out;
    for (int v : r) out += (out.empty() ? "" : " ") + std::string(kNames[v - 2]);
    return out;
}

// Keeps the list's order, so comparing two results also reveals a hand that was merely rearranged.
std::vector<int> codes(const BinhCardList& list) {
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].code);
    return out;
}

using Picker = BinhCardList (*)(BinhCardList&);

}  // namespace

// The table also settles which cards fill up a hand. Four sixes take the lowest card, 2, but four
// twos take the ace. Four kings and two fives give a full house of three kings, and the fourth
// king stays in the hand. A pair may be split from a three: Q Q Q and 5 5 give Q Q with the three
// lowest cards.
TEST(BinhPickers, TakeTheirKindOutOfTheHandOrLeaveItAsItWas) {
    const struct {
        const char* name;
        Picker pick;
        const char* hand;
        const char* taken;  // ranks, "" when the picker finds nothing
    } cases[] = {
        {"four, lowest card fifth", R::getTuQuy, "Kd 2a 6a 6b 9c 6c Jd 3a 6d Qb 8c 4d 5a", "2 6 6 6 6"},
        {"four of the lowest rank, highest fifth", R::getTuQuy, "2a 2b 2c 2d 5a 7b 9c Jd Kd Ac 3a 4b 6c", "2 2 2 2 A"},
        {"no four", R::getTuQuy, "2a 2b 2c 3d 5a 7b 9c Jd Kd Ac 3a 4b 6c", ""},
        {"full house: highest three, then highest pair", R::getCuLu, "Ka Kb Kc 9a 9b 9c 5a 5b 2c 3d 4a 6b 8c",
         "9 9 K K K"},
        {"full house from a four and a pair", R::getCuLu, "Ka Kb Kc Kd 5a 5b 2c 3d 4a 6b 8c 9d Ja", "5 5 K K K"},
        {"a four alone is no full house", R::getCuLu, "Ka Kb Kc Kd 5a 7b 2c 3d 4a 6b 8c 9d Ja", ""},
        {"flush: suits in order", R::getThung, "2a 4a 6a 8a Ta 3c 5c 7c 9c Jc Kc 2b 3d", "2 4 6 8 T"},
        {"flush: the five highest of the suit", R::getThung, "2c 4c 6c 8c Tc Qc Ac 3a 5b 7d 9a Jb Kd", "6 8 T Q A"},
        {"no flush", R::getThung, "2c 4c 6c 8c 3a 5b 7d 9a Jb Kd Ta Qb Ad", ""},
        {"straight from the highest start", R::getSanh, "Aa Ab 2a 3b 4c 5d 6a 8b 8c Tc Td Qa Qb", "2 3 4 5 6"},
        {"straight high", R::getSanh, "9a Tb Jc Qd Ka 2a 3b 5c 7d 8a 4b 2c Ab", "T J Q K A"},
        {"no straight", R::getSanh, "Aa 2b 3c 4d 6a 7b 9c Jd Kd Kc Qa 8a 8b", ""},
        {"three: highest, then the two lowest", R::getSamCo, "9a 9b 9c 2a 3b Kc Kd Ka 5a 7b Jc Qd 4a", "2 3 K K K"},
        {"no three", R::getSamCo, "9a 9b 2a 3b Kc Kd 5a 7b Jc Qd 4a 6c 8d", ""},
        {"two pairs, then the lowest", R::getThu, "9a 9b 4c 4d Ka Kb 2a 5b 7c Jd Qa 3b 6c", "2 9 9 K K"},
        {"two pairs of one four", R::getThu, "Ka Kb Kc Kd 2a 4b 6c 8d Ta Qb 3c 5d 7a", "2 K K K K"},
        {"one pair is not two", R::getThu, "9a 9b 4c 3d Ka Tb 2a 5b 7c Jd Qa 8b 6c", ""},
        {"pair: two of a higher three", R::getDoi, "Qa Qb Qc 5a 5b 2c 3d 4a 7b 9c Jd Kd Aa", "2 3 4 Q Q"},
        {"no pair", R::getDoi, "2a 3b 4c 5d 6a 7b 8c 9d Ta Jb Qc Kd Aa", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The original order is kept here because pick shrinks the hand, and the source indices
        // checked below refer to this list.
        const std::vector<CardValue> given = cards(c.hand);
        BinhCardList hand(given);
        const BinhCardList before = hand;
        const BinhCardList taken = c.pick(hand);
        EXPECT_EQ(ranks(taken.span()), c.taken);
        if (taken.empty()) {
            // A failed pick must not leave a partial removal behind: the same cards have to
            // remain, in the same order.
            EXPECT_EQ(codes(hand), codes(before));
            continue;
        }
        ASSERT_EQ(taken.size(), 5u);
        ASSERT_EQ(hand.size(), 8u);
        // Taken and left make the hand, and each card remembers its place.
        std::vector<int> all = codes(hand), in = codes(before);
        for (int code : codes(taken)) all.push_back(code);
        std::sort(all.begin(), all.end());
        std::sort(in.begin(), in.end());
        EXPECT_EQ(all, in);
        for (size_t i = 0; i < taken.size(); ++i)
            EXPECT_EQ(given[static_cast<size_t>(taken.sourceIndex(i))].code, taken[i].code);
    }
}

// The ace ranks above the king elsewhere but leads this straight, ahead of the 2. Of the seven
// cards of suit c the flush takes the five highest, and the 4 and the 2 stay behind.
TEST(BinhPickers, AceLowStraightComesAceFirstAndFlushesAscending) {
    BinhCardList hand(cards("Ac 2b 3c 4d 5a 7b 9c Jd Kd Kc Qa 8a 8b"));
    EXPECT_EQ(binhtest::text(R::getSanh(hand).span()), "Ac 2b 3c 4d 5a");
    BinhCardList flush(cards("Qc 4c Ac 8c 6c Tc 2c 3a 5b 7d 9a Jb Kd"));
    EXPECT_EQ(binhtest::text(R::getThung(flush).span()), "6c 8c Tc Qc Ac");
}

// The choice depends on where the cards stand, not on rank alone: 4 9 2 7 8 gives 2 4 9 although
// the 7 is lower than the 9. When no front row can be made, nothing is taken and all cards remain.
TEST(BinhPickers, FrontRowFromTheCardsLeft) {
    const struct {
        const char* rest;
        const char* taken;
        size_t left;
    } cases[] = {
        {"3a 3b 3c 5d 8a 9b Tc Jd", "3 3 5", 5},  // the third 3 differs from the 5
        {"4a 9b 2c 7d 8a", "2 4 9", 2},
        {"2a 2b 2c", "", 3},  // one rank only
        {"4a 7b 7c", "", 3},  // no third card of another rank than the second
        {"4a 7b", "", 2},
    };
    for (const auto& c : cases) {
        BinhCardList rest(cards(c.rest));
        const BinhCardList front = R::getMauThau(rest);
        EXPECT_EQ(ranks(front.span()), c.taken) << c.rest;
        EXPECT_EQ(rest.size(), c.left) << c.rest;
        // The front row itself must come back in rising order; the rank text above is sorted and
        // couldn't show this.
        for (size_t i = 1; i < front.size(); ++i) EXPECT_LE(front[i - 1].rank, front[i].rank) << c.rest;
    }
}

namespace {

// order[i] is the place in the hand of the card that goes to slot i, so order[0] = 7 puts hand[7]
// in the first slot. An index left at -1 makes at() throw instead of reading outside the hand.
std::vector<CardValue> arranged(const std::vector<CardValue>& hand, const std::array<int, 13>& order) {
    std::vector<CardValue> out;
    for (int i : order) out.push_back(hand.at(static_cast<size_t>(i)));
    return out;
}

std::string rows(const std::vector<CardValue>& hand) {
    return ranks(R::front(hand)) + " | " + ranks(R::middle(hand)) + " | " + ranks(R::back(hand));
}

// Back row kinds from the highest number to the lowest. With it the first case below starts with
// kind 6 and settles on the four sixes.
const R::KindOrder kStrongFirst{6, 5, 4, 3, 2, 1, 0};

}  // namespace

// The back row is taken first and the other rows come from what is left. In the last case kind 3,
// the straight, isn't there, so kind 2 takes K K K with 2 and 3; the three nines then form the
// middle and 4 5 7 the front.
TEST(BinhAutoArrange, FirstAcceptedKindInTheGivenOrder) {
    const struct {
        const char* hand;
        R::KindOrder order;
        const char* result;
    } cases[] = {
        {"Kd 2a 6a 6b 9c 6c Jd 3a 6d Qb 8c 4d 5a", kStrongFirst, "3 4 5 | 8 9 J Q K | 2 6 6 6 6"},
        // Pair first: back 6 6 with the three lowest; the front skips the second 6.
        {"Kd 2a 6a 6b 9c 6c Jd 3a 6d Qb 8c 4d 5a", {0, 1, 2, 3, 4, 5, 6}, "5 6 8 | 6 9 J Q K | 2 3 4 6 6"},
        // No straight, so the straight is skipped for the three.
        {"9a 9b 9c 2a 3b Kc Kd Ka 5a 7b Jc Qd 4a", {3, 2, 1, 0, 4, 5, 6}, "4 5 7 | 9 9 9 J Q | 2 3 K K K"},
    };
    for (const auto& c : cases) {
        const std::vector<CardValue> hand = cards(c.hand);
        std::array<int, 13> order{};
        ASSERT_TRUE(R::autoArrange(hand, c.order, order)) << c.hand;
        EXPECT_EQ(rows(arranged(hand, order)), c.result) << c.hand;
    }
}

TEST(BinhAutoArrange, NothingAcceptableLeavesTheOrderUntouched) {
    // Only pairs tried: back 9 9 2 3 4, front 5 6 7, and the middle straight
    // above the back row.
    const std::vector<CardValue> hand = cards("9a 9b 2a 3b 4c 5c 6d 7a Tb Jc Qd Kc Aa");
    std::array<int, 13> order;
    // -1 is no valid index, so a single write by a failed call would be visible. The same array
    // serves all the calls in this test and is checked once at the end.
    order.fill(-1);
    // Kinds may repeat in an order; seven zeros restrict the search to pairs.
    EXPECT_FALSE(R::autoArrange(hand, {0, 0, 0, 0, 0, 0, 0}, order));
    EXPECT_FALSE(R::autoArrange(hand, {7, -1, 8, 9, 10, 11, 12}, order));  // no such kinds
    // Twelve cards are refused whatever the kinds.
    EXPECT_FALSE(R::autoArrange(cards("9a 9b 2a 3b 4c 5c 6d 7a Tb Jc Qd Kc"), kStrongFirst, order));
    // A dealt hand no kind order arranges: every back row leaves a front
    // row above its middle (here the straight 9..K leaves 2 2 4 over 2 5 6 7 8).
    R::KindOrder kinds{0, 1, 2, 3, 4, 5, 6};
    // The kinds start in ascending order, so next_permutation runs through all 7! = 5040 orders.
    // From any other start it would leave out the earlier ones.
    do {
        EXPECT_FALSE(R::autoArrange(cards("Ta 6c 2d 5b Kd 2a 4d 8c 2b 9b Jb 7d Qc"), kinds, order));
    } while (std::next_permutation(kinds.begin(), kinds.end()));
    for (int i : order) EXPECT_EQ(i, -1);
}

TEST(BinhAutoArrange, RandomHandsGiveRisingPermutations) {
    // A fixed seed repeats the deals from run to run, but std::shuffle may use the numbers
    // differently in another standard library, so no particular hand is expected here.
    std::mt19937 rng(20261228);
    std::array<int, 52> deck;
    // Card codes start at 1, so the deck holds 1 to 52 rather than 0 to 51.
    for (int i = 0; i < 52; ++i) deck[static_cast<size_t>(i)] = i + 1;
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        std::vector<CardValue> hand;
        for (int i = 0; i < 13; ++i)
            hand.push_back(CardCodes::decode(deck[static_cast<size_t>(i)], RankConvention::AceHigh));
        const R::KindOrder kinds = R::shuffleBackKinds(rng);
        std::array<int, 13> order;
        order.fill(-1);
        if (!R::autoArrange(hand, kinds, order)) {
            for (int i : order) ASSERT_EQ(i, -1);
            continue;
        }
        ++accepted;
        std::array<int, 13> seen = order;
        // Sorted, the indices must read 0 to 12, which proves that each card is used exactly once.
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < 13; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], i);
        const std::vector<CardValue> rowsHand = arranged(hand, order);
        // The rising rows and the foul check are asked separately, so the two rules must agree on
        // an accepted hand.
        ASSERT_TRUE(R::rowsRise(R::front(rowsHand), R::middle(rowsHand), R::back(rowsHand))) << rows(rowsHand);
        ASSERT_FALSE(R::isFoul(rowsHand)) << rows(rowsHand);
    }
    // Some hands can't be arranged, as the test above shows, so up to 99 refusals in 3000 are
    // allowed.
    EXPECT_GT(accepted, 2900);
}

TEST(BinhAutoArrange, ShuffledKindOrdersHoldEveryKindOnce) {
    std::mt19937 rng(7);
    bool differs = false;
    const R::KindOrder first = R::shuffleBackKinds(rng);
    for (int i = 0; i < 20; ++i) {
        R::KindOrder k = R::shuffleBackKinds(rng);
        // Compared before the sort below, which would make all orders look alike. One different
        // order among twenty is enough.
        differs = differs || k != first;
        std::sort(k.begin(), k.end());
        EXPECT_EQ(k, (R::KindOrder{0, 1, 2, 3, 4, 5, 6}));
    }
    EXPECT_TRUE(differs);
}

// Rows are numbered 1 to 3 and both ends are inclusive. Slots -1 and 13, just outside the hand,
// give row 0, ends of -1 and no capacity.
TEST(BinhSlots, RowsOfSlots) {
    const struct {
        int slot, row, start, end, capacity;
    } cases[] = {{-1, 0, -1, -1, 0}, {0, 1, 0, 2, 3},  {2, 1, 0, 2, 3},   {3, 2, 3, 7, 5},
                 {7, 2, 3, 7, 5},    {8, 3, 8, 12, 5}, {12, 3, 8, 12, 5}, {13, 0, -1, -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(R::getChi(c.slot), c.row) << c.slot;
        EXPECT_EQ(R::rowStart(c.slot), c.start) << c.slot;
        EXPECT_EQ(R::rowEnd(c.slot), c.end) << c.slot;
        EXPECT_EQ(R::rowCapacity(c.slot), c.capacity) << c.slot;
    }
}

// The group is laid out side by side with the touched card on the drop slot, then slid until it
// fits the row. Slots 3 and 4 held by 3 and dropped on 7 would need 7 and 8, which crosses into
// the back row, so they move left to 6 and 7. Held by 4 and dropped on 3 they would need 2 and 3,
// so they move right to 3 and 4.
TEST(BinhSlots, WhereADroppedGroupLands) {
    const struct {
        std::vector<int> picked;
        int touched, slot;
        std::vector<int> target;
    } cases[] = {
        {{3, 4}, 3, 7, {6, 7}},        // touched first, at the end of the middle row
        {{3, 4}, 4, 3, {3, 4}},        // touched second, at its start
        {{0, 9}, 9, 5, {4, 5}},        // the touched card on the drop slot
        {{3, 4, 5}, 5, 0, {0, 1, 2}},  // slid right into the front row
        {{8, 9, 10, 11, 12}, 10, 4, {3, 4, 5, 6, 7}},
        {{3, 4, 5, 6}, 3, 1, {}},  // four cards do not fit the front row
        {{3, 4, 5, 6, 7}, 7, 2, {}},
        {{3, 4}, 9, 5, {}},   // the touched card is not picked
        {{3, 4}, 3, 13, {}},  // no such slot
        {{}, 3, 5, {}},
    };
    for (const auto& c : cases) {
        // Five places are enough because no row is longer. Only the first n are compared, and n is
        // 0 when the drop is refused.
        int out[5] = {-1, -1, -1, -1, -1};
        const size_t n = R::getListPickCard(c.picked.data(), c.picked.size(), c.touched, c.slot, out);
        EXPECT_EQ(std::vector<int>(out, out + n), c.target) << c.touched << " on " << c.slot;
    }
}

// Place within the row decides first and the row only breaks ties. Slot 8 is place 0 of the back
// row, so it goes after 3 but before 9, which is place 1. Slot 4 is also place 1 but in a higher
// row than 9, so it goes before it.
TEST(BinhSlots, NewPicksGoByPlaceInRowThenRow) {
    const std::vector<int> picked{3, 9};  // place 0 of the middle, place 1 of the back row
    const struct {
        int index;
        size_t at;
    } cases[] = {{0, 0}, {8, 1}, {4, 1}, {1, 1}, {10, 2}, {12, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(R::pickInsertPosition(picked.data(), picked.size(), c.index), c.at) << c.index;
    // With no picks the array may be null, and the new card goes first.
    EXPECT_EQ(R::pickInsertPosition(nullptr, 0, 5), 0u);
}

TEST(BinhPositions, ArrangingSlotsFanAndRevealGrid) {
    const float w = 1280, h = 720, cw = 100, ch = 140;
    auto slot = [&](int i) { return R::getPositionSortCard(i, w, h, cw, ch); };
    // With these sizes the centre is (742.4, 381.6), rows are 145 apart and columns 110. The front
    // row fills the three left columns, so slot 2, not slot 1, lies on the centre line.
    const float cx = 0.58f * w, cy = 0.53f * h, r = 0.95f * ch + 12, c = 0.95f * cw + 15;
    EXPECT_FLOAT_EQ(slot(2).x, cx);
    EXPECT_FLOAT_EQ(slot(5).x, cx);
    EXPECT_FLOAT_EQ(slot(2).y, cy + r);
    EXPECT_FLOAT_EQ(slot(5).y, cy);
    EXPECT_FLOAT_EQ(slot(0).x, slot(3).x);
    EXPECT_FLOAT_EQ(slot(8).x, slot(3).x);
    EXPECT_FLOAT_EQ(slot(0).x, cx - 2 * c);
    EXPECT_FLOAT_EQ(slot(8).y, cy - r);
    EXPECT_FLOAT_EQ(slot(12).x, cx + 2 * c);
    EXPECT_FLOAT_EQ(slot(12).y, cy - r);

    const BinhPoint anchor{200, 300};
    // The fan moves its rows by 0.34 x 140 = 47.6 up or down, while x stays at the anchor; only
    // the angle spreads the cards. Slots 13 and -1 get neither shift nor angle.
    const float fh = 0.34f * ch;
    const struct {
        int i;
        float dy;
        int angle;
    } fan[] = {{0, fh, -15},  {1, fh, 0},   {2, fh, 15},   {3, 0, -30}, {5, 0, 0}, {7, 0, 30},
               {8, -fh, -30}, {10, -fh, 0}, {12, -fh, 30}, {13, 0, 0},  {-1, 0, 0}};
    for (const auto& f : fan) {
        const BinhPoint p = R::getPositionThisPlayerCard(f.i, anchor, ch);
        EXPECT_FLOAT_EQ(p.x, anchor.x) << f.i;
        EXPECT_FLOAT_EQ(p.y, anchor.y + f.dy) << f.i;
        EXPECT_EQ(R::setGocQuay(f.i), f.angle) << f.i;
    }

    auto grid = [&](int i) { return R::getPositionShowCard(i, anchor, cw, ch); };
    // Columns are 30 apart and rows 47.6. Here the front row is centred, with slot 0 above 4 and
    // slot 1 above 5, while in the arranging layout slot 0 stands above 3.
    const float a = 0.3f * cw, b = 0.34f * ch;
    EXPECT_FLOAT_EQ(grid(1).x, grid(5).x);
    EXPECT_FLOAT_EQ(grid(0).x, grid(4).x);
    EXPECT_FLOAT_EQ(grid(2).x, grid(6).x);
    EXPECT_FLOAT_EQ(grid(0).x, anchor.x - a);
    EXPECT_FLOAT_EQ(grid(0).y, anchor.y + b);
    EXPECT_FLOAT_EQ(grid(3).x, anchor.x - 2 * a);
    EXPECT_FLOAT_EQ(grid(12).x, anchor.x + 2 * a);
    EXPECT_FLOAT_EQ(grid(12).y, anchor.y - b);
}
