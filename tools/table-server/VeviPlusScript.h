#pragma once
// Scripted Vevi Plus rounds for the local table server (game 1004). After the
// join the player sits at a table of nine against the house dealer
// "SystemDealer", with four scripted seats. Rounds run in a loop on the
// server's clock: the countdown, the bet phase (waits for the player's "bm"),
// the deal, pok hands, the draw phase (waits for the player's "ac"), the
// dealer's draw, the result of every hand, and eight seconds later the next
// round.
//
// A player who does not bet in time gets the minimum bet; a player who does
// not answer the draw stands. Requests outside their phase are logged and
// ignored. The deck is shuffled by a seeded generator, so a run replays.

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

class VeviPlusScript : public PlannedScript {
public:
    explicit VeviPlusScript(uint32_t seed = 16, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> betsTaken{0};       // the player's bets accepted
    std::atomic<int> drawAnswers{0};     // the player's draw or stand answers accepted
    std::atomic<int> roundsFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterRound{0};

    static constexpr int64_t kStake = 1000;
    static constexpr const char* kDealer = "SystemDealer";

    // The score the server sends for a hand: 4000 three of a kind, 2000 a
    // straight flush, 1000 a straight, 3000 three faces, else its points.
    static int scoreCode(const std::vector<int>& codes);
    static int points(const std::vector<int>& codes);
    // Two of a suit or a pair pay double; three of a suit triple.
    static int rateOf(const std::vector<int>& codes);

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t bet = 0;
        std::vector<int> codes;
        bool local = false;
        bool pok = false;  // eight or nine on two cards, shown before the draws
    };
    void planRound(bool first);
    void deal();
    void takeBet(TableLink& table, Seat& seat, int64_t amount);
    void sendDraw(TableLink& table, Seat& seat, bool draws);
    // The seat's win against the dealer (negative: a loss), paid into its money.
    int64_t settle(Seat& seat);
    std::string entry(const Seat& seat, int64_t win, bool withMoney) const;
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    Seat _dealer;
    std::vector<int> _deck;
    bool _betOpen = false;
    bool _turnOpen = false;  // the player may answer the draw
    int _choice = -1;        // the player's answer: 1 draw, 0 stand, -1 none
};

}  // namespace tableserver
