#pragma once
// Scripted Bohn rounds for the local table server (game 8807). After the
// join the player sits at a table of four with three scripted seats. Rounds
// run in a loop on the server's clock: the start countdown, betting (every
// seat pays the stake into the pot; bob offers the player a bet, cat and dan
// bet with each other, and the player's own offers are taken by the seat
// offered), the deal, Vevi hands, the third-card choice (waits for the
// player's "draw_card"), the third cards, and the finish with every hand,
// the resolved bets, the pot and each seat's money; ten seconds later the
// next round.
//
// Requests outside their phase are logged and ignored. The deck is shuffled
// by a seeded generator, so a run replays.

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

class BohnScript : public PlannedScript {
public:
    explicit BohnScript(uint32_t seed = 18, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> offersTaken{0};     // the player's offers accepted by their seat
    std::atomic<int> acceptsTaken{0};    // offers to the player accepted by the player
    std::atomic<int> drawAnswers{0};     // the player's draw or stand answers
    std::atomic<int> roundsFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterRound{0};

    static constexpr int64_t kStake = 1000;

    // The hand's score: the sum modulo 10 (ace 1, ten and faces 0).
    static int score(const std::vector<int>& codes);
    // A hand's strength: Vevi (two cards of 8 or 9) above every other, then the score.
    static int strength(const std::vector<int>& codes);

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t roundStart = 0;
        std::vector<int> codes;
        bool local = false;
    };
    struct Bet {
        std::string maker;
        std::string receiver;
        int amount = 1;
        bool confirmed = false;
    };
    void planRound(bool first);
    void deal();
    void offer(TableLink& table, const std::string& maker, const std::string& receiver, int amount);
    void accept(TableLink& table, Bet& bet);
    void thirdCard(TableLink& table, Seat& seat);
    void finish(TableLink& table);
    Seat* seatNamed(const std::string& name);
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    std::vector<Bet> _bets;
    std::vector<int> _deck;
    bool _betOpen = false;
    bool _drawOpen = false;
    int _choice = -1;  // the player's third-card answer: 1 draw, 0 stand
};

}  // namespace tableserver
