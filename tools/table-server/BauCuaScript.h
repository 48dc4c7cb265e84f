#pragma once
// Bau Cua's scripted table: a snapshot with two other seats, then rounds of
// "startgame", bets of the other seats, the player's accepted bets broadcast
// back, and a "finish" with three dice and every seat's result.

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "StepPlan.h"

namespace tableserver {

class BauCuaScript : public PlannedScript {
public:
    BauCuaScript(uint32_t seed, std::function<void(const std::string&)> log = nullptr);
    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    std::atomic<int> betsTaken{0};       // the player's bets accepted
    std::atomic<int> roundsFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterRound{0};

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        bool local = false;
        std::vector<std::pair<int, int64_t>> bets;  // gate id, amount
    };
    void planRound(bool first);
    void placeBet(TableLink& table, Seat& seat, int gateId, int64_t amount);
    void finishRound(TableLink& table);
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    bool _betOpen = false;
};

}  // namespace tableserver
