// The Pokdeng table's pure rules: score codes, badges, deal timing and the
// bet buttons.
#include <gtest/gtest.h>

#include <cstring>

#include "games/pokdeng/rules/PokdengRules.h"

// Feeds literal inputs to the rule functions and compares the results with literal answers, with
// no engine, scene or table set up. Most tests walk a local array of cases, while the deal timing
// ones are written out singly. The checks are the non-fatal EXPECT kind, so one bad row doesn't
// stop the rest, and the input streamed after a check tells which row failed. The tests share no
// state and can run in any order.
TEST(PokdengRules, ScoreCodes) {
    struct Case {
        int code;
        int shown;
    };
    // Codes below 1000, negatives included, come back unchanged. Each thousand from 1000 to 4999
    // maps to one of 11 to 14, so both ends of a band are tried. From 5000 on the last digit
    // counts: 5019 gives 9.
    for (const Case& c : {Case{999, 999}, Case{0, 0}, Case{8, 8}, Case{1000, 11}, Case{1999, 11}, Case{2000, 12},
                          Case{2999, 12}, Case{3500, 13}, Case{4000, 14}, Case{4999, 14}, Case{5000, 0},
                          Case{5007, 7}, Case{5019, 9}, Case{12348, 8}, Case{-3, -3}})
        EXPECT_EQ(tinhDiem(c.code), c.shown) << c.code;
}

TEST(PokdengRules, BadgeTextsAndPokPictures) {
    struct Case {
        int score;
        int cards;
        const char* key;
        const char* picture;
    };
    // The text depends on the score alone, the picture on the card count too.
    for (const Case& c : {Case{11, 3, "txt_pok_sanh", nullptr}, Case{12, 3, "txt_pok_tpsanh", nullptr},
                          Case{13, 3, "txt_pok_3daunguoi", nullptr}, Case{14, 3, "txt_pok_xam", nullptr},
                          Case{9, 2, nullptr, "img/game/vevi2/vevi9.png"}, Case{8, 2, nullptr, "img/game/vevi2/vevi8.png"},
                          // A three-card 8 is points, not pok; no picture for other values.
                          Case{8, 3, nullptr, nullptr}, Case{7, 2, nullptr, nullptr}, Case{10, 2, nullptr, nullptr},
                          Case{-1, 2, nullptr, nullptr}}) {
        const char* key = PokdengRules::scoreTextKey(c.score);
        if (c.key == nullptr) {
            EXPECT_EQ(key, nullptr) << c.score;
        } else {
            // Compares the characters, since equal texts may sit at different addresses.
            EXPECT_STREQ(key, c.key) << c.score;
        }
        const char* picture = PokdengRules::pokPicture(c.score, c.cards);
        if (c.picture == nullptr) {
            EXPECT_EQ(picture, nullptr) << c.score << "/" << c.cards;
        } else {
            EXPECT_STREQ(picture, c.picture) << c.score << "/" << c.cards;
        }
    }
}

TEST(PokdengRules, DealTiming) {
    // Five seats: the seat at relative index 4 gets its cards on their way at 0.4 s and 0.9 s.
    EXPECT_FLOAT_EQ(PokdengRules::dealDelay(0, 5, 4), 0.4f);
    EXPECT_FLOAT_EQ(PokdengRules::dealDelay(1, 5, 4), 0.9f);
    // The second round starts after all five first cards, 0.1 s apart: 5 x 0.1 = 0.5 s.
    EXPECT_FLOAT_EQ(PokdengRules::dealDelay(1, 5, 0), 0.5f);
    // Three seats and the house: its cards go at 0.3 s and 0.6 s.
    EXPECT_FLOAT_EQ(PokdengRules::dealerDealDelay(0, 3), 0.3f);
    EXPECT_FLOAT_EQ(PokdengRules::dealerDealDelay(1, 3), 0.6f);
    EXPECT_FLOAT_EQ(PokdengRules::dealDuration(5), 1.5f);
    EXPECT_FLOAT_EQ(PokdengRules::dealDuration(3), 1.1f);
    // Face-up places: two-card hands sit 20 further right.
    EXPECT_FLOAT_EQ(PokdengRules::faceUpOffset(0, 2, 10.f), 10.f);
    EXPECT_FLOAT_EQ(PokdengRules::faceUpOffset(0, 3, 10.f), -10.f);
    EXPECT_FLOAT_EQ(PokdengRules::step(100.f, 0.5f, 1280.f), 35.f);
}

TEST(PokdengRules, BetButtons) {
    struct Case {
        long long stake;
        int first;
    };
    // 2,000 lies between two levels: the first button is 1,000 (index 6).
    for (const Case& c : {Case{1000, 6}, Case{2000, 6}, Case{0, 0}, Case{1, 0}, Case{1000000000LL, 18},
                          Case{5000000000LL, 0}, Case{9000000000LL, 0}})
        EXPECT_EQ(PokdengRules::firstBetLevel(c.stake), c.first) << c.stake;
    struct Amount {
        int tag;
        long long stake;
        long long money;
        long long amount;
        bool shown;
    };
    // Tag 100 bets all the money up to 200 stakes: 900,000 is cut to 200,000. Tags 0 to 19 name
    // fixed levels, so tag 6 stays 1,000 with 999 in hand but is hidden. Tags outside both give 0,
    // which is never shown.
    for (const Amount& a : {Amount{100, 1000, 150000, 150000, true}, Amount{100, 1000, 900000, 200000, true},
                            Amount{100, 1000, 0, 0, false}, Amount{6, 1000, 999, 1000, false},
                            Amount{6, 1000, 1000, 1000, true}, Amount{19, 1, 1LL << 40, 5000000000LL, true},
                            Amount{20, 1000, 5000, 0, false}, Amount{-1, 1000, 5000, 0, false}}) {
        EXPECT_EQ(PokdengRules::betAmount(a.tag, a.stake, a.money), a.amount) << a.tag << " " << a.money;
        // Takes the expected amount, so a wrong betAmount can't upset this check.
        EXPECT_EQ(PokdengRules::betShown(a.amount, a.money), a.shown) << a.tag << " " << a.money;
    }
}

TEST(PokdengRules, Emoticons) {
    for (const char* ok : {"*e1", "*e7", "*e12"}) EXPECT_TRUE(PokdengRules::isEmoticon(ok, std::strlen(ok))) << ok;
    // The number must be 1 to 12, with nothing after it and a lower-case e.
    for (const char* no : {"*e0", "*e13", "e1", "*e1 ", "", "*E1"})
        EXPECT_FALSE(PokdengRules::isEmoticon(no, std::strlen(no))) << no;
}
