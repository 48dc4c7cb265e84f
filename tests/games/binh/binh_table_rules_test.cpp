// The Binh table's display values: money pictures, point texts, the row
// pictures and sounds, the tank animations, the ring and the shuffle pairs.
#include <gtest/gtest.h>

#include <set>

#include "games/binh/rules/BinhTableRules.h"

namespace {

// The series lists the steps 1, 2, 5, 10, 20 and so on that do not exceed the size of the change,
// largest first, and ignores the sign. For 1234 it runs from 1000 down to 1, which makes 10
// entries.
TEST(BinhTableRulesTest, MoneySeriesAndNames) {
    struct Row {
        int64_t change;
        std::vector<int64_t> series;  // the first entries, largest first
        size_t count;
    };
    for (const Row& r : {Row{0, {}, 0}, Row{1, {1}, 1}, Row{7, {5, 2, 1}, 3}, Row{-7, {5, 2, 1}, 3},
                         Row{10, {10, 5, 2, 1}, 4}, Row{1234, {1000, 500, 200}, 10}}) {
        const std::vector<int64_t> got = BinhTableRules::getListMoney(r.change);
        ASSERT_EQ(got.size(), r.count) << r.change;
        for (size_t i = 0; i < r.series.size(); ++i) EXPECT_EQ(got[i], r.series[i]) << r.change;
    }
    // The size of INT64_MIN does not fit in an int64_t, so plain negation would overflow. The
    // largest step that fits the type is 5 * 10^18.
    EXPECT_EQ(BinhTableRules::getListMoney(INT64_MIN).front(), 5000000000000000000LL);
    struct Name {
        int64_t amount;
        const char* name;
    };
    // From a billion up the names start again at "1m", so 1000000 and 1000000000 share one picture
    // name.
    for (const Name& n :
         {Name{1, "1"}, Name{500, "500"}, Name{999, "999"}, Name{1000, "1k"}, Name{500000, "500k"}, Name{1000000, "1m"},
          Name{500000000, "500m"}, Name{1000000000, "1m"}, Name{2000000000, "2m"}, Name{10000000000LL, "10m"}})
        EXPECT_EQ(BinhTableRules::getMoneyFileName(n.amount), n.name) << n.amount;
}

TEST(BinhTableRulesTest, MoneyPicturesAreAGreedySplit) {
    // 1000 leaves 234, 200 leaves 34, 20 leaves 14, 10 leaves 4, and 2 is taken twice.
    EXPECT_EQ(BinhTableRules::moneyPictures(1234), (std::vector<int64_t>{1000, 200, 20, 10, 2, 2}));
    EXPECT_EQ(BinhTableRules::moneyPictures(-7), (std::vector<int64_t>{5, 2}));
    EXPECT_EQ(BinhTableRules::moneyPictures(1000000000), (std::vector<int64_t>{1000000000}));
    EXPECT_TRUE(BinhTableRules::moneyPictures(0).empty());
}

TEST(BinhTableRulesTest, PointAndTotalTexts) {
    struct Row {
        int points, bonus;
        const char* text;
    };
    // The bonus appears in brackets with its own sign and is left out when it is zero. Zero points
    // carry no plus sign.
    for (const Row& r : {Row{2, 0, "+2"}, Row{-1, 0, "-1"}, Row{0, 0, "0"}, Row{1, 4, "+1(+4)"}, Row{-2, -3, "-2(-3)"},
                         Row{0, 3, "0(+3)"}})
        EXPECT_EQ(BinhTableRules::rowPointText(r.points, r.bonus), r.text) << r.text;
    // Unlike a row's points, a total of zero does get a plus sign.
    EXPECT_EQ(BinhTableRules::totalText(0), "+0");
    EXPECT_EQ(BinhTableRules::totalText(6), "+6");
    EXPECT_EQ(BinhTableRules::totalText(-6), "-6");
    EXPECT_EQ(BinhTableRules::totalText(INT32_MIN), "-2147483648");
    // Totals stay within range whatever the server's scores.
    EXPECT_EQ(BinhTableRules::addPoints(5, -7), -2);
    // The sum saturates at the int32 limits instead of wrapping round.
    EXPECT_EQ(BinhTableRules::addPoints(INT32_MAX, 1), INT32_MAX);
    // The cast comes before the minus sign, since 2147483648 does not fit in 32 bits.
    EXPECT_EQ(BinhTableRules::addPoints(INT32_MIN, -static_cast<int64_t>(INT32_MIN)), 0);
    // Adding -5 to INT64_MIN would overflow even 64 bits, so the limit has to be applied without
    // forming that sum.
    EXPECT_EQ(BinhTableRules::addPoints(-5, INT64_MIN), INT32_MIN);
}

TEST(BinhTableRulesTest, PicturesSoundsAndTanks) {
    EXPECT_STREQ(BinhTableRules::kindWord(2), "pair_");
    EXPECT_STREQ(BinhTableRules::kindSound(3), "two_pair.mp3");
    EXPECT_STREQ(BinhTableRules::kindSound(7), "fullhouse.mp3");
    // Values outside the known kinds give an empty text, not a null pointer; EXPECT_STREQ tells
    // the two apart.
    EXPECT_STREQ(BinhTableRules::kindWord(0), "");
    EXPECT_STREQ(BinhTableRules::kindWord(10), "");
    EXPECT_STREQ(BinhTableRules::specialFile(11), "three_straight.png");
    EXPECT_STREQ(BinhTableRules::specialFile(9), "");
    EXPECT_STREQ(BinhTableRules::tankAnimation(0, 2), "A2");
    // Swapping the two arguments gives the same animation here; equal or out-of-range arguments
    // give an empty name.
    EXPECT_STREQ(BinhTableRules::tankAnimation(2, 0), "A2");
    EXPECT_STREQ(BinhTableRules::tankAnimation(3, 1), "D5");
    EXPECT_STREQ(BinhTableRules::tankAnimation(1, 1), "");
    EXPECT_STREQ(BinhTableRules::tankAnimation(4, 0), "");
    EXPECT_STREQ(BinhTableRules::tankAnimation(0, -1), "");
}

TEST(BinhTableRulesTest, RingAndCountdownStart) {
    // 60 is a full ring, and the result is held between 0 and 100.
    EXPECT_FLOAT_EQ(BinhTableRules::ringPercent(60.f), 100.f);
    EXPECT_NEAR(BinhTableRules::ringPercent(30.f), 50.f, 1e-3f);
    EXPECT_FLOAT_EQ(BinhTableRules::ringPercent(90.f), 100.f);
    EXPECT_FLOAT_EQ(BinhTableRules::ringPercent(-5.f), 0.f);
    EXPECT_EQ(BinhTableRules::countdownStart(35), 35);
    // The start value has a floor of 2, which also catches negative input.
    EXPECT_EQ(BinhTableRules::countdownStart(1), 2);
    EXPECT_EQ(BinhTableRules::countdownStart(-30), 2);
}

TEST(BinhTableRulesTest, ShufflePairsAreTwoToFiveDisjointPairs) {
    // The fixed seed repeats the same 200 rounds in each run.
    std::mt19937 rng(3);
    std::set<size_t> counts;
    for (int round = 0; round < 200; ++round) {
        const auto pairs = BinhTableRules::shufflePairs(rng);
        counts.insert(pairs.size());
        std::set<int> seen;
        for (const auto& [a, b] : pairs) {
            EXPECT_TRUE(a >= 0 && a < 13 && b >= 0 && b < 13);
            // The insert fails for an index that was used before, which covers both overlapping
            // pairs and a card paired with itself. Five pairs use 10 of the 13 indices.
            EXPECT_TRUE(seen.insert(a).second);
            EXPECT_TRUE(seen.insert(b).second);
        }
    }
    EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4, 5}));
}

}  // namespace
