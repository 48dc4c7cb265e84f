// The moves rule: a repeated or late message changes nothing twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/rules/TableMoves.h"

namespace {

// One step of a round: the message and whether it applies.
struct Step {
    enum Kind { Begin, End, Result, Turn, Draw, Discard } kind;
    std::string name;
    bool applies;
};

void play(const std::vector<Step>& steps) {
    TableMoves moves;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        bool applied = true;
        switch (s.kind) {
            case Step::Begin: applied = moves.beginRound(); break;
            case Step::End: moves.endRound(); break;
            case Step::Result: applied = moves.takeResult(); break;
            case Step::Turn: applied = moves.openTurn(s.name); break;
            case Step::Draw:
                applied = moves.mayDraw(s.name);
                if (applied) moves.drew(s.name);
                break;
            case Step::Discard:
                applied = moves.mayDiscard(s.name);
                if (applied) moves.discarded(s.name);
                break;
        }
        EXPECT_EQ(applied, s.applies) << "step " << i << " (" << s.name << ")";
    }
}

}  // namespace

TEST(TableMoves, RepeatedAndLateMovesApplyOnce) {
    using S = Step;
    const std::vector<std::vector<Step>> cases = {
        // A turn, its draw and its discard, each once.
        {{S::Begin, "", true}, {S::Turn, "a", true}, {S::Turn, "a", false}, {S::Draw, "a", true},
         {S::Draw, "a", false}, {S::Discard, "a", true}, {S::Discard, "a", false}, {S::Draw, "a", false}},
        // Out of turn: nothing applies; the next turn lets the next player move.
        {{S::Begin, "", true}, {S::Turn, "a", true}, {S::Draw, "b", false}, {S::Discard, "b", false},
         {S::Discard, "a", true}, {S::Turn, "b", true}, {S::Draw, "b", true}, {S::Discard, "b", true}},
        // A turn back to the same player after he moved is a new turn.
        {{S::Begin, "", true}, {S::Turn, "a", true}, {S::Discard, "a", true}, {S::Turn, "a", true},
         {S::Draw, "a", true}},
        // No turn known: no move applies; an empty name holds no turn.
        {{S::Begin, "", true}, {S::Draw, "a", false}, {S::Turn, "", true}, {S::Discard, "", false}},
        // A round starts once until it ends; a result once a round.
        {{S::Begin, "", true}, {S::Begin, "", false}, {S::Result, "", true}, {S::Result, "", false},
         {S::End, "", true}, {S::Result, "", false}, {S::Begin, "", true}, {S::Result, "", true}},
        // A round's end closes the turn.
        {{S::Begin, "", true}, {S::Turn, "a", true}, {S::End, "", true}, {S::Draw, "a", false}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        play(cases[c]);
    }
}

TEST(TableMoves, ATakeMovesTheTopOnlyWhenItsCodeMatches) {
    EXPECT_TRUE(TableMoves::takesTop(7, 7));
    EXPECT_FALSE(TableMoves::takesTop(7, 8));
    EXPECT_FALSE(TableMoves::takesTop(std::nullopt, 0));
}
