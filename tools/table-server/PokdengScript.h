#pragma once
// Scripted Pokdeng rounds for the local table server (game 8802). After the
// join the player sits at a table of five against the house dealer
// "SystemDealer". Rounds run in a loop on the server's clock: the bet phase
// (waits for the player's "bm"), the deal, pok hands, one draw turn a seat
// (waits for the player's "ac" in the player's turn), the dealer's draw, the
// result of every hand, and eight seconds later the next round.
//
// A player who does not bet in time gets the minimum bet; a player who does
// not answer the turn stands. A pok of the dealer ends the round without
// turns. Requests outside their phase are logged and ignored. The deck is
// shuffled by a seeded generator, so a run replays.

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

class PokdengScript : public PlannedScript {
public:
    explicit PokdengScript(uint32_t seed = 17, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> betsTaken{0};
    std::atomic<int> drawAnswers{0};
    std::atomic<int> roundsFinished{0};
    std::atomic<int64_t> playerMoneyAfterRound{0};

    static constexpr int64_t kStake = 1000;
    static constexpr const char* kDealer = "SystemDealer";

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t bet = 0;
        std::vector<int> codes;
        bool local = false;
        bool pok = false;
    };
    void planRound(bool first);
    void deal();
    void takeBet(TableLink& table, Seat& seat, int64_t amount);
    void sendDraw(TableLink& table, Seat& seat, bool draws);
    int64_t settle(Seat& seat);
    std::string hand(const Seat& seat, int64_t win, bool withMoney) const;
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    Seat _dealer;
    std::vector<int> _deck;
    bool _betOpen = false;
    bool _turnOpen = false;
    int _choice = -1;  // the player's answer in the turn: 1 draw, 0 stand, -1 none
};

}  // namespace tableserver
