// The pure arithmetic of a Vevi2 hand: walk, options, labels, ties,
// result times and the squeeze geometry.

#include <gtest/gtest.h>

#include <cstdint>

#include "games/vevi2/rules/Vevi2RoundRules.h"

namespace {

using Names = std::array<std::string, Vevi2RoundRules::kSlots>;

// The walk starts one slot after the banker, wraps at the end of the ring and reaches his own slot
// last. With the banker in slot 1 and slots 2 and 3 empty, it meets eve in slot 4, ann in slot 0,
// then bob in slot 1, so the entries {bob, eve, ann} come out as 1, 2, 0.
TEST(Vevi2RoundRules, ClockwiseWalkVisitsFromAfterTheBankerAndEndsWithHim) {
    struct Case {
        int banker;
        Names seats;
        std::vector<std::string> entries;
        // Both lists hold indexes into entries, not slot numbers. An index lands in skipped when
        // the lap ends without a seat taking that entry.
        std::vector<int> order;
        std::vector<int> skipped;
    };
    const Names ring{"ann", "bob", "cat", "dan", "eve", "fay", "gus"};
    const std::vector<Case> cases = {
        // banker dan in slot 3, entries for slots 5, 0, 3 -> 5, 0, 3
        {3, ring, {"fay", "ann", "dan"}, {0, 1, 2}, {}},
        {3, ring, {"dan", "ann", "fay"}, {2, 1, 0}, {}},
        // an entry naming nobody is skipped after one lap
        {3, ring, {"zed", "eve", "dan"}, {1, 2}, {0}},
        // empty slots are passed over
        {1, Names{"ann", "bob", "", "", "eve", "", ""}, {"bob", "eve", "ann"}, {1, 2, 0}, {}},
        // the banker not seated: the lap starts at slot 0
        {-1, ring, {"cat", "ann"}, {1, 0}, {}},
        {7, ring, {"cat", "ann"}, {1, 0}, {}},
        // a name listed twice is taken once; the second entry is skipped
        {0, ring, {"bob", "bob"}, {0}, {1}},
        {0, ring, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const auto walk = Vevi2RoundRules::clockwiseOrder(c.banker, c.seats, c.entries);
        EXPECT_EQ(walk.order, c.order) << "banker " << c.banker;
        EXPECT_EQ(walk.skipped, c.skipped) << "banker " << c.banker;
    }
}

TEST(Vevi2RoundRules, BankerOptionFlags) {
    using O = Vevi2RoundRules::Options;
    struct Case {
        // Each pair is an option number and its disabled flag. The pairs apply in order, and
        // numbers other than 1 and 2 share one flag, so in {7, true}, {0, false} the second pair
        // clears what the first one set.
        std::vector<std::pair<int, bool>> transfers;
        O expected;
    };
    const std::vector<Case> cases = {
        {{{1, true}, {2, false}}, {true, false, false}},
        {{{1, true}, {1, false}}, {false, false, false}},  // the later entry wins
        {{{3, true}}, {false, false, true}},
        {{{7, true}, {0, false}}, {false, false, false}},  // any other opt is the stand flag
        {{}, {false, false, false}},
        {{{2, true}, {3, true}, {1, true}}, {true, true, true}},
    };
    for (const auto& c : cases) {
        const O o = Vevi2RoundRules::bankerOptions(c.transfers);
        EXPECT_EQ(o.compareDisabled, c.expected.compareDisabled);
        EXPECT_EQ(o.drawDisabled, c.expected.drawDisabled);
        EXPECT_EQ(o.standDisabled, c.expected.standDisabled);
    }
}

// Two cards worth 8 or 9 are labelled by an image; the other hands here get text, so no row
// expects both. The rate badge is separate from that choice: rates 3 and 5 name an image with or
// without text, and rate 1 leaves it empty.
TEST(Vevi2RoundRules, ResultLabelAndBadges) {
    struct Case {
        int score, rate, count;
        std::string type;
        bool text, xamco;
        // The width factor applies to the text, so it stays 0 where an image takes its place.
        // XAMCO gets the narrower 1.35.
        float width;
        std::string vevi, rateImage;
    };
    const std::vector<Case> cases = {
        {8, 1, 2, "", false, false, 0, "img/game/vevi2/vevi8.png", ""},
        {9, 3, 2, "", false, false, 0, "img/game/vevi2/vevi9.png", "img/game/vevi2/x3.png"},
        {8, 1, 3, "", true, false, 1.65f, "", ""},  // three cards of 8 points: text
        {7, 1, 2, "", true, false, 1.65f, "", ""},
        {0, 5, 3, "XAMCO", true, true, 1.35f, "", "img/game/vevi2/x5.png"},
        {2, 1, 3, "", true, false, 1.65f, "", ""},
    };
    for (const auto& c : cases) {
        const auto l = Vevi2RoundRules::resultLabel(c.score, c.rate, c.count, c.type);
        EXPECT_EQ(l.showText, c.text) << c.score << "/" << c.count;
        EXPECT_EQ(l.xamco, c.xamco);
        EXPECT_FLOAT_EQ(l.widthFactor, c.width);
        EXPECT_EQ(l.veviImage, c.vevi);
        EXPECT_EQ(l.rateImage, c.rateImage);
    }
}

TEST(Vevi2RoundRules, BiggestCardIsAceHighThenHigherSuit) {
    // code = (suit - 1) * 13 + rank - 1 with the ace as rank 14 -> 13 is the
    // ace of suit 1, 12 its king, 26 the ace of suit 2.
    EXPECT_EQ(Vevi2RoundRules::biggestCardIndex({12, 13}), 1);
    // The result is a position in the list, not a card code. Both cards are aces, so the suit
    // decides and suit 2 at index 0 wins.
    EXPECT_EQ(Vevi2RoundRules::biggestCardIndex({26, 13}), 0);
    EXPECT_EQ(Vevi2RoundRules::biggestCardIndex({1, 14, 27}), 2);  // three twos: suit 3
    // Code 0 is not a card, so a hand of zeros gives -1, the same answer as an empty list.
    EXPECT_EQ(Vevi2RoundRules::biggestCardIndex({0, 0}), -1);
    // 99 and -4 lie outside the card codes and are passed over, which leaves code 2, the three of
    // suit 1, at index 1.
    EXPECT_EQ(Vevi2RoundRules::biggestCardIndex({99, 2, -4}), 1);
    EXPECT_EQ(Vevi2RoundRules::biggestCardIndex({}), -1);
}

TEST(Vevi2RoundRules, ResultScheduleTimes) {
    const auto ranOut = Vevi2RoundRules::resultSchedule(3, true);
    // This compares floats exactly, which works because 4.5, 6.0 and 7.5 have exact binary forms.
    EXPECT_EQ(ranOut.winnerAt, (std::vector<float>{4.5f, 6.0f, 7.5f}));
    // Each spread payout pushes the end back by 1.5 s: 5.5 + 3 * 1.5 = 10.0. The clean-up follows
    // 2 s after the end in both modes.
    EXPECT_FLOAT_EQ(ranOut.endAt, 10.0f);
    EXPECT_FLOAT_EQ(ranOut.cleanupAt, 12.0f);
    const auto paid = Vevi2RoundRules::resultSchedule(3, false);
    EXPECT_EQ(paid.winnerAt, (std::vector<float>{4.5f, 4.5f, 4.5f}));
    EXPECT_FLOAT_EQ(paid.endAt, 5.5f);
    EXPECT_FLOAT_EQ(paid.cleanupAt, 7.5f);
    // With no winners there is nothing to spread, so the run-out flag changes nothing and the end
    // stays at 5.5.
    const auto none = Vevi2RoundRules::resultSchedule(0, true);
    EXPECT_TRUE(none.winnerAt.empty());
    EXPECT_FLOAT_EQ(none.endAt, 5.5f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::finishDelay(false), 0.2f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::finishDelay(true), 2.2f);
}

TEST(Vevi2RoundRules, ServerTimesBecomeBoundedSeconds) {
    const struct {
        // The input must be 64 bits wide, and the bound must apply before narrowing to int:
        // 2147483648000 / 1000 is 2^31, one more than a 32-bit int holds. Parts of a second are
        // dropped, so 15999 gives 15, and negative times give 0.
        int64_t ms;
        int seconds;
    } rows[] = {
        {0, 0},           {999, 0},          {12000, 12},         {15999, 15},
        {-1, 0},          {-2147483648000LL, 0}, {3600000, 3600}, {3601000, 3600},
        {2147483648000LL, 3600}, {INT64_MAX, 3600}, {INT64_MIN, 0},
    };
    for (const auto& row : rows) EXPECT_EQ(Vevi2RoundRules::clampedSeconds(row.ms), row.seconds) << row.ms;
}

TEST(Vevi2RoundRules, SqueezeBoxEdges) {
    struct Case {
        int codes;
        float x, y;
        bool out;
    };
    // The rows sit on either side of an edge. Two codes stay covered for x from 251 to 1013 and y
    // from 254 to 742; three codes use x from 422 to 1199. So x = 1014 is out for two codes but
    // still inside for three, and x = 300 is the reverse.
    const std::vector<Case> cases = {
        {2, 1013, 400, false}, {2, 1014, 400, true}, {2, 250, 400, true}, {2, 251, 400, false},
        {2, 600, 253, true},   {2, 600, 743, true},  {2, 600, 254, false}, {2, 600, 742, false},
        {3, 1014, 400, false}, {3, 1199, 400, false}, {3, 1200, 400, true}, {3, 421, 400, true},
        {3, 422, 400, false},  {3, 300, 400, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vevi2RoundRules::squeezeUncovered(c.codes, c.x, c.y), c.out)
            << c.codes << " codes at " << c.x << "," << c.y;
    }
}

TEST(Vevi2RoundRules, SqueezeGeometryAndFan) {
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeCardX(2, 1), 0.5f);
    // The cover lies on the last card, so its x must equal squeezeCardX for the highest index: 0.5
    // with two codes, 0.65 with three.
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeCoverX(2), 0.5f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeCardX(3, 1), 0.35f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeCardX(3, 2), 0.65f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeCoverX(3), 0.65f);
    // Spreading moves the last card 0.15 to the right of its squeeze place: 0.5 to 0.65 with two
    // codes, 0.65 to 0.8 with three. The return x below is the squeeze place again.
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeSpreadX(2, 1), 0.65f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeSpreadX(3, 2), 0.8f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeReturnX(2), 0.5f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::squeezeReturnX(3), 0.65f);
    // Neighbouring cards are 10 degrees apart and the fan is centred on 0, so three cards start at
    // -10 and two at -5.
    EXPECT_FLOAT_EQ(Vevi2RoundRules::fanAngle(0, 3), -10.0f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::fanAngle(1, 3), 0.0f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::fanAngle(2, 3), 10.0f);
    EXPECT_FLOAT_EQ(Vevi2RoundRules::fanAngle(0, 2), -5.0f);
    // The order starts after the given index and ends with it, wrapping at the count. An index of
    // -1 therefore starts at 0 and gives the plain order.
    EXPECT_EQ(Vevi2RoundRules::dealOrder(4, 1), (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(Vevi2RoundRules::dealOrder(3, 2), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Vevi2RoundRules::dealOrder(3, -1), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Vevi2RoundRules::dealOrder(0, 0).empty());
}

}  // namespace
