#pragma once
// Scripted Rummy games for the local table server (game 8819). After the
// join the player sits at a table of three with two scripted seats (bob and
// cat). Rounds run in a loop on the server's clock: the countdown, the deal
// of 13 cards each from two packs and four printed jokers, turns in the
// order player, bob, cat (a scripted seat draws, or takes the open card on
// its second turn, and discards what it drew), until bob finishes on his
// third turn: his finish, his declaration and the winner, the player's
// declaration (or the countdown's), cat's, and the result with every seat's
// groups, points and money. The player's turn waits for his "bc" or "ac",
// then his "dc" (or his "nd" finish, after which he declares and wins when
// his groups hold no points); without an answer he draws and discards the
// drawn card. A "bd" drops him for the round. Requests outside their turn,
// and discards of cards he does not hold, are logged and ignored. The deck
// is shuffled by a seeded generator, so a run replays.

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "StepPlan.h"

namespace tableserver {

class RummyScript : public PlannedScript {
public:
    explicit RummyScript(uint32_t seed = 23, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> draws{0};         // the player's draws and takes accepted
    std::atomic<int> discards{0};      // the player's discards accepted
    std::atomic<int> declarations{0};  // the player's declarations accepted
    std::atomic<int> roundsFinished{0};

    static constexpr int64_t kStake = 100;

    // Points of groups of codes as the table counts them: a group of 3 or 4
    // that is a run of one suit or a set of one rank (printed jokers 60 and
    // 61 standing in) counts nothing, any other card its face value (ace 1,
    // ten to king 10, jokers 0); at most 80.
    static int points(const std::vector<std::vector<int>>& groups);
    // The hand bob is dealt each round: a valid show in the finish's groups.
    static const std::vector<int>& bobsShow();

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        bool local = false;
        bool dropped = false;
        std::vector<int> codes;
        std::vector<std::vector<int>> declared;
    };
    void planRound(bool first);
    void planTurn(size_t who, int turn);
    void playerTurn(int turn);
    void finishRound(TableLink& table, size_t winner);
    void giveShow(Seat& seat);
    void discard(TableLink& table, Seat& seat, int code, const std::string& next);
    void draw(TableLink& table, Seat& seat, bool fromPile);
    std::string nextOf(size_t who) const;
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;  // the player first: also the turn order
    std::vector<int> _deck;
    std::vector<int> _pile;  // the open pile, top last
    // The player's turn: open for a draw, then for a discard or finish.
    bool _drawOpen = false;
    bool _discardOpen = false;
    bool _declareOpen = false;
    bool _finished = false;  // he finished with "nd"
    bool _roundOver = false;
};

}  // namespace tableserver
