#pragma once
// Scripted Vevi2 rounds for the local table server (game 1001). After the
// join the player sits at a table of seven: the player, a scripted banker
// and five scripted seats. Rounds run in a loop on the server's clock:
// banker info, the countdown, the bet phase (waits for the player's "bm"),
// the deal, Vevi hands, the banker's options and a first comparison, the
// draw phase (waits for the player's "ac" on the player's turn), the result
// with every seat's settlement, and after a term of three games the old
// banker's payout and a new banker.
//
// A player who does not bet in time gets the minimum bet; a player who does
// not answer the draw turn stands. Requests outside their phase are logged
// and ignored. The deck is shuffled by a seeded generator, so a run replays.

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "StepPlan.h"
#include "TableServer.h"

namespace tableserver {

class Vevi2Script : public PlannedScript {
public:
    explicit Vevi2Script(uint32_t seed = 15, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;
    // "rjtable": the seats with their bets, the player's own cards (the
    // others' face down until shown), the banker's term and the times.
    std::vector<std::string> rejoinMessages(TableLink& table) override;
    int64_t seatMoney() const override { return _seats.empty() ? -1 : _seats[0].money; }

    // Read from other threads (tests).
    std::atomic<int> betsTaken{0};      // the player's bets accepted
    std::atomic<int> drawAnswers{0};    // the player's draw or stand answers accepted
    std::atomic<int> roundsFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterRound{0};

    static constexpr int64_t kStake = 1000;
    // Above 0 when hand a beats hand b: the higher score, and on equal
    // scores the biggest card (rank, ace high, then suit), as the table
    // outlines it; never 0 for two hands of one deck.
    static int compare(const std::vector<int>& a, const std::vector<int>& b);

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t bet = 0;
        std::vector<int> codes;
        bool local = false;
        bool settled = false;  // paid in the first comparison
        bool vevi = false;     // eight or nine on two cards, shown before the draws
    };
    void planRound(bool first);
    void planDraws();
    // The seat holds the bank for a term: the pot comes out of its money.
    void openTerm(size_t seat);
    void deal();
    void takeBet(TableLink& table, Seat& seat, int64_t amount);
    std::string entry(const Seat& seat, int64_t chipWin, bool withMoney) const;
    int64_t settle(Seat& seat);
    Seat& banker() { return _seats[_banker]; }
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    std::vector<int> _deck;
    size_t _banker = 1;
    int64_t _pot = 500000;
    int _gamesLeft = 3;
    bool _betOpen = false;
    bool _turnOpen = false;  // the player's draw turn
    int _choice = -1;        // the player's answer: 1 draw, 0 stand, -1 none
    int _earlyChoice = -1;   // an answer sent before the turn (the squeeze's buttons)
    bool _turnDone = false;  // the player's turn of this round is over
    int64_t _turnAt = 0;
};

}  // namespace tableserver
