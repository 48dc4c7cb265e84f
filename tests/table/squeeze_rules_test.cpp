/*
 * Checks the table's plain arithmetic: when a point counts as outside the open box, where things
 * lie for two or three codes, and how money products stop at the int64 limits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "table/rules/MoneyMath.h"
#include "table/rules/SqueezeRules.h"

TEST(SqueezeRules, TheOpenBoxEdgesCountAsOutside) {
    // For two codes the box lies between x 250 and 1014, for three between 421 and 1200. The edge
    // itself is outside: 1014 is uncovered, 1013 is not.
    const struct {
        int codes;
        float x, y;
        bool uncovered;
    } cases[] = {
        {2, 1014.f, 500.f, true}, {2, 1013.f, 500.f, false}, {2, 250.f, 500.f, true},  {2, 251.f, 500.f, false},
        {3, 1200.f, 500.f, true}, {3, 1199.f, 500.f, false}, {3, 421.f, 500.f, true},  {3, 422.f, 500.f, false},
        {2, 600.f, 253.f, true},  {2, 600.f, 254.f, false},  {2, 600.f, 743.f, true},  {3, 600.f, 742.f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(SqueezeRules::uncovered(c.codes, c.x, c.y), c.uncovered) << c.codes << " " << c.x << "," << c.y;
}

TEST(SqueezeRules, LayoutFractionsForTwoAndThreeCodes) {
    EXPECT_FLOAT_EQ(SqueezeRules::cardX(2, 1), 0.5f);
    EXPECT_FLOAT_EQ(SqueezeRules::cardX(3, 2), 0.65f);
    EXPECT_FLOAT_EQ(SqueezeRules::coverX(2), 0.5f);
    EXPECT_FLOAT_EQ(SqueezeRules::coverX(3), 0.65f);
    EXPECT_FLOAT_EQ(SqueezeRules::spreadX(2, 1), 0.65f);
    EXPECT_FLOAT_EQ(SqueezeRules::spreadX(3, 1), 0.5f);
    EXPECT_FLOAT_EQ(SqueezeRules::returnX(2), 0.5f);
    EXPECT_FLOAT_EQ(SqueezeRules::returnX(3), 0.65f);
}

TEST(MoneyMath, ProductsStopAtTheLimits) {
    EXPECT_EQ(money::mulSaturated(1000, 200), 200000);
    // A hundredth of the limit times 200 is about twice the limit, so the result is clamped.
    EXPECT_EQ(money::mulSaturated(INT64_MAX / 100, 200), INT64_MAX);
    EXPECT_EQ(money::mulSaturated(INT64_MIN / 100, 200), INT64_MIN);
    EXPECT_EQ(money::mulSaturated(-5, 200), -1000);
}
