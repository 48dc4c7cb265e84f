// The local table server reads card codes as the client draws them, and the
// house-dealer tables score the faces the client shows.

#include <gtest/gtest.h>

#include <vector>

#include "BohnScript.h"
#include "HouseDealerScript.h"
#include "ScriptCards.h"
#include "table/rules/CardValue.h"

namespace {

using tableserver::AceIs;
namespace cards = tableserver::cards;

TEST(TableServerCards, EveryTableReadsCodesAsTheClientDoes) {
    for (int32_t game : {1001, 1004, 8802, 8808, 8807, 8810, 8044, 8819}) {
        const AceIs ace = cards::aceFor(game);
        // The two sides have separate enums, so the yes/no answers are compared; a table that is
        // ace-high on one side and ace-low on the other fails here.
        EXPECT_EQ(ace == AceIs::Low, CardCodes::conventionFor(game) == RankConvention::AceLow) << game;
        // The sweep takes in zero and a negative code, so both decoders must also agree on what
        // they return for those.
        for (int code = -1; code <= 62; ++code) {
            const CardValue client = CardCodes::decodeForGame(code, game);
            // The suit is read without the ace convention, so one reading must match the client at
            // ace-low and ace-high tables alike.
            EXPECT_EQ(cards::suitOf(code), client.suit) << "game " << game << " code " << code;
            EXPECT_EQ(cards::rankOf(code, ace), client.rank) << "game " << game << " code " << code;
        }
    }
}

// Hands built from the faces the client shows at an ace-low table.
TEST(TableServerCards, HouseDealerScoresTheFacesShown) {
    using S = tableserver::HouseDealerScript;
    const auto card = [](int suit, int rank) { return CardCodes::encode(suit, rank, RankConvention::AceLow); };
    struct Row {
        std::vector<int> hand;
        int score;
        int rate;
        const char* what;
    };
    // Plain hands score the last digit of their sum, with ten and faces as nothing: 3 + 5 + 6 = 14
    // gives 4. Special hands score in thousands instead, and the rate is separate: three aces
    // score 4000 at rate 1, while a pair of kings scores 0 at rate 2. Ten, jack, king stays at 0
    // because a ten does not count towards the 3000 hand.
    const Row rows[] = {
        {{card(1, 9), card(3, 13)}, 9, 1, "nine and king"},
        {{card(1, 1), card(2, 8)}, 9, 1, "ace and eight"},
        {{card(2, 3), card(1, 5), card(4, 6)}, 4, 1, "three, five, six"},
        {{card(1, 1), card(2, 1), card(3, 1)}, 4000, 1, "three aces"},
        {{card(2, 1), card(2, 2), card(2, 3)}, 2000, 3, "ace, two, three of one suit"},
        {{card(1, 1), card(2, 2), card(1, 3)}, 1000, 1, "ace, two, three"},
        {{card(1, 11), card(2, 11), card(1, 12)}, 3000, 1, "jack, jack, queen"},
        {{card(1, 10), card(2, 11), card(1, 13)}, 0, 1, "ten, jack, king"},
        {{card(4, 7), card(4, 8)}, 5, 2, "seven and eight of one suit"},
        {{card(1, 13), card(3, 13)}, 0, 2, "a pair of kings"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(S::scoreCode(r.hand), r.score) << r.what;
        EXPECT_EQ(S::rateOf(r.hand), r.rate) << r.what;
    }
    EXPECT_TRUE(S::isPok({card(1, 9), card(3, 13)}));
    EXPECT_FALSE(S::isPok({card(1, 13), card(3, 13)}));
}

// An ace-high table counts the ace one and the king nothing as well.
TEST(TableServerCards, AceHighTablesCountTheFacesShown) {
    const auto card = [](int suit, int rank) { return CardCodes::encode(suit, rank, RankConvention::AceHigh); };
    // The ace is encoded as rank 14 here; adding that rank unchanged would give 14 + 8 = 22, so 2
    // instead of 9.
    EXPECT_EQ(tableserver::BohnScript::score({card(1, 14), card(2, 8)}), 9);
    EXPECT_EQ(tableserver::BohnScript::score({card(1, 9), card(3, 13)}), 9);
}

}  // namespace
