#pragma once
// Scripted Binh rounds for the local table server (game 8044). After the join
// the player sits at a table of four with three scripted seats. Rounds run in
// a loop on the server's clock: the start countdown, the deal of thirteen
// cards to every seat, the arranging time (the scripted seats submit one
// after another; the server waits for the player's "fsc" or "declare"), the
// result of every seat and, once the client has had time for its reveal,
// the next round.
//
// The server scores by its own reading of the rows: each row against the
// same row of every other seat for one point, all three rows won for double,
// a foul arrangement losing all three, a declared special hand taking fixed
// points from every seat without one, and the row bonuses of strong rows.
// An arrangement that is not the dealt cards is logged and ignored; a player
// who does not submit is scored in the dealt order. The deck is shuffled by
// a seeded generator, so a run replays.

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

class BinhScript : public PlannedScript {
public:
    explicit BinhScript(uint32_t seed = 17, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> submissions{0};     // the player's "fsc" and "declare" accepted
    std::atomic<int> withdrawals{0};     // the player's "ufsc" accepted
    std::atomic<int> roundsFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterRound{0};

    static constexpr int64_t kStake = 1000;
    static constexpr int kArrangeSeconds = 45;  // "T" of the deal
    static constexpr int kStartSeconds = 5;

    // The server's reading of a row of 3 or 5 codes: a kind 0 (high card) ..
    // 8 (straight flush), then the ranks that break ties; larger is stronger.
    static std::vector<int> rowStrength(const std::vector<int>& codes);
    // 1, 0 or -1.
    static int compareRows(const std::vector<int>& a, const std::vector<int>& b);
    // Thirteen codes in hand order: a row stronger than the one behind it.
    static bool isFoul(const std::vector<int>& hand);
    // Thirteen codes laid out front, middle, back so that no row beats the one behind it.
    static std::vector<int> arrangeValid(const std::vector<int>& dealt);
    // The special hand of thirteen codes in hand order, 10..15, or 0.
    static int specialOf(const std::vector<int>& hand);

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        std::vector<int> dealt;
        std::vector<int> hand;  // the arrangement scored
        bool local = false;
        bool submitted = false;
        bool declared = false;
        // The round's result.
        int64_t change = 0;
        int points[3] = {0, 0, 0};
        int bonus[3] = {0, 0, 0};
        int special = 0;
        bool foul = false;
        std::vector<std::pair<std::string, int>> wins;
    };
    void planRound(bool first);
    void deal();
    void submitBot(TableLink& table, Seat& seat);
    void score();
    // The rows of seat a against seat b: +1 won, -1 lost, 0 tied (a foul
    // loses every row). False when a special hand decides the pair.
    bool rowResults(const Seat& a, const Seat& b, int rows[3]) const;
    // The points seat a takes from seat b (negative: b takes them), written
    // into both seats' rows and win lists. A seat that sweeps all three rows
    // doubles them: in its row points, or, when it wins all (sweeps every
    // opponent), as the score of its win-list entry, which the client adds
    // to the rows in the win-all effect. Either way each point counts once.
    int settlePair(Seat& a, Seat& b, bool aWinsAll, bool bWinsAll);
    std::string entry(const Seat& seat) const;
    // The codes sent are the dealt ones in another order.
    bool isDealtHand(const std::vector<int>& codes) const;
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;
    std::vector<int> _bonusScore;
    std::vector<int> _instantWin;
    bool _arranging = false;
};

}  // namespace tableserver
