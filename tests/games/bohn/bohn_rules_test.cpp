#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "games/bohn/rules/BohnRules.h"

namespace {

// Codes: rank = (code - 1) % 13 + 2 with the ace 14; code 13 is the ace of
// the first suit, 9 its ten, 10..12 its faces.
TEST(BohnRules, HandScore) {
    struct Case {
        std::vector<int> codes;
        int score;
        bool vevi;
        bool xam;
    };
    const Case cases[] = {
        {{13, 6}, 8, true, false},          // ace + 7
        {{9, 12}, 0, false, false},         // ten + king
        {{8, 21}, 8, true, false},          // 9 + 9 = 18
        {{7, 21}, 7, false, false},         // 8 + 9 = 17
        {{13, 26}, 2, false, false},        // two aces
        {{10, 11}, 0, false, false},        // jack + queen
        {{4, 17, 30}, 5, false, true},      // three fives: 15
        {{4, 17, 5}, 6, false, false},      // 5 + 5 + 6
        {{13, 8, 9}, 0, false, false},      // ace + 9 + ten
        {{12, 25, 38}, 0, false, true},     // three kings
        {{13, 6, 1}, 0, false, false},      // a third card ends a Vevi: 1 + 7 + 2
        {{}, 0, false, false},
        {{0, 6}, -1, false, false},         // a face-down card is not scored
        {{53, 6}, -1, false, false},
        {{-1, 6}, -1, false, false},
        {{0, 0, 0}, -1, false, false},      // three backs are no three of a kind
    };
    for (const Case& c : cases) {
        std::string name;
        for (int code : c.codes) name += std::to_string(code) + " ";
        EXPECT_EQ(bohn::handScore(c.codes), c.score) << name;
        EXPECT_EQ(bohn::isVevi(c.codes), c.vevi) << name;
        EXPECT_EQ(bohn::isXam(c.codes), c.xam) << name;
    }
}

TEST(BohnRules, CardValueOfEveryRank) {
    // One suit: 2..10, J, Q, K, A.
    const int expected[13] = {2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 1};
    for (int suit = 0; suit < 4; ++suit)
        for (int i = 0; i < 13; ++i) EXPECT_EQ(bohn::cardValue(suit * 13 + i + 1), expected[i]) << suit * 13 + i + 1;
}

TEST(BohnRules, ShortMoney) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1K"},       {1050, "1,0K"},
        {1500, "1,5K"},    {998500, "998,5K"},   {999000, "999K"},   {1000000, "1M"},
        {1000001, "1,0M"}, {2500000, "2,5M"},    {2360000, "2,3M"},  {-1500, "1,5K"},
        {INT64_MIN, "9223372036854,7M"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(bohn::rutgonMoney(value), text) << value;
}

TEST(BohnRules, ButtonOfAMultiplier) {
    EXPECT_EQ(bohn::getIndexAmount(1), 0);
    EXPECT_EQ(bohn::getIndexAmount(2), 1);
    EXPECT_EQ(bohn::getIndexAmount(7), 7);
    for (int64_t m : {-1, 0, 3, 7}) EXPECT_FALSE(bohn::validMultiplier(m)) << m;
}

TEST(BohnRules, BetLineGeometry) {
    struct Case {
        bohn::LinePoint a, b;
        float cx, cy, scale, angle;
    };
    const Case cases[] = {
        {{0, 0}, {380, 0}, 190, 0, 1.f, 0.f},
        {{0, 0}, {0, 380}, 0, 190, 1.f, 90.f},
        {{380, 0}, {0, 380}, 190, 190, 1.41421f, 135.f},
        {{0, 380}, {380, 0}, 190, 190, 1.41421f, 135.f},  // either order
        {{5, 5}, {5, 5}, 5, 5, 0.f, 0.f},                 // one point: no angle, not NaN
    };
    for (const Case& c : cases) {
        const bohn::LinePoint centre = bohn::tinhCenterLine(c.a, c.b);
        EXPECT_FLOAT_EQ(centre.x, c.cx);
        EXPECT_FLOAT_EQ(centre.y, c.cy);
        EXPECT_NEAR(bohn::tinhDistance(c.a, c.b), c.scale, 1e-4);
        EXPECT_NEAR(bohn::tinhAngel(c.a, c.b), c.angle, 1e-3) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
}

}  // namespace
