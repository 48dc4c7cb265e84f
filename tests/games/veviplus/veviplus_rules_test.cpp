#include <gtest/gtest.h>

#include <climits>

#include "games/veviplus/rules/VeviPlusRules.h"

TEST(VeviPlusRules, ScoreCodes) {
    const struct {
        int score;
        int shown;
    } cases[] = {{999, 999},  {1000, 11},   {1005, 11},  {1999, 11}, {2000, 12}, {3500, 13},
                 {4999, 14},  {5000, 0},    {5007, 7},   {5017, 7},  {12345, 5}, {15023, 3},
                 {950, 950},  {0, 0},       {-3, -3},    {INT_MAX, (INT_MAX % 5000) % 10}};
    for (const auto& c : cases) EXPECT_EQ(tinhDiem2(c.score), c.shown) << c.score;
}
