#pragma once
// One rule for the moves of every table: a player's move applies only in his
// turn and only to what is on the table, and a round's start, a turn and a
// result apply once per round. A repeated or late message then changes
// nothing. The table asks before it applies a message and tells after:
//
//   beginRound()        a round starts (a deal, a rebuild, the betting);
//                       false while the round begun is still running
//   endRound()          the round's end is on screen; the next start applies
//   takeResult()        the round's result (or a spin's); true once per round
//   openTurn(name)      the turn passes to name; false for a repeat: the turn
//                       is his already and he has not moved since it opened
//   mayDraw(name)       name draws or takes: in his turn, once a turn
//   drew(name)
//   mayDiscard(name)    name discards: in his turn, once a turn
//   discarded(name)     his turn is over; only a new turn lets him move
//   takesTop(top, code) a take moves the pile's top card only when its code
//                       matches (no top: nothing to move)
//
// Pure logic: no engine, no node.

#include <optional>
#include <string>

class TableMoves {
public:
    bool beginRound();
    void endRound();
    bool roundRunning() const { return _running; }
    bool takeResult();

    bool openTurn(const std::string& name);
    const std::string& holder() const { return _holder; }
    bool mayDraw(const std::string& name) const;
    void drew(const std::string& name);
    bool mayDiscard(const std::string& name) const;
    void discarded(const std::string& name);

    static bool takesTop(std::optional<int> top, int code) { return top.has_value() && *top == code; }

private:
    bool inTurn(const std::string& name) const { return !name.empty() && name == _holder && !_moved; }

    bool _running = false;
    bool _resultTaken = false;
    std::string _holder;
    bool _drew = false;
    bool _moved = false;
};
