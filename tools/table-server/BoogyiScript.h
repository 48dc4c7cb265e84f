#pragma once
// Scripted Boogyi rounds for the local table server (game 8810). After the
// join the player sits at a table of four; bob is the banker. Rounds run in
// a loop on the server's clock: the start countdown, betting (waits for the
// player's "make_bet"; the two other seats bet at once), the deal of five
// cards, arranging (waits for the player's "sort"), and the finish with
// every hand split into its three and its two, each seat's result against
// the banker and its money; twelve seconds later the next round.
//
// A player who does not bet in time bets the stake; a player who does not
// arrange in time is arranged by the server. Requests outside their phase
// are logged and ignored. The deck is shuffled by a seeded generator, so a
// run replays; the player's five cards always hold three that make a
// multiple of ten, first in the order dealt.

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

class BoogyiScript : public PlannedScript {
public:
    explicit BoogyiScript(uint32_t seed = 19, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> betsTaken{0};       // the player's bets accepted
    std::atomic<int> sortsTaken{0};      // the player's arrangements accepted
    std::atomic<int> roundsFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterRound{0};

    static constexpr int64_t kStake = 1000;
    static constexpr const char* kBanker = "bob";

    // A card's count: the ace 1, every other card its rank (J 11, Q 12, K 13).
    static int value(int code);
    // The hand as the server scores it, from the three-card group (first
    // three codes) and the two-card group: 40 four aces, 30 five cards
    // adding up to 10, 20 both groups multiples of ten, the two-card points
    // 1..9 when the three make a multiple of ten, else -1.
    static int strength(const std::vector<int>& hand);
    // The best split of five codes: the three-card group first.
    static std::vector<int> arrange(const std::vector<int>& codes);
    // What a win pays, in stakes of the bet: 4, 3, 2 for the three top kinds, else 1.
    static int multiplier(int strength);

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t bet = 0;
        std::vector<int> codes;
        bool local = false;
        bool sorted = false;
    };
    void planRound(bool first);
    void deal();
    void takeBet(TableLink& table, Seat& seat, int64_t amount);
    void finish(TableLink& table);
    Seat& local() { return _seats[1]; }
    Seat& banker() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    bool _betOpen = false;
    bool _sortOpen = false;
};

}  // namespace tableserver
