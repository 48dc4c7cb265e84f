#pragma once
// What the scripted rounds against the house dealer "SystemDealer" share (the
// Vevi Plus and Pokdeng tables): the player and four scripted seats, the
// dealer, the seeded deck, the hands' scores and rates, bets, draws, the
// settlement, the result entries and the player's "bm", "ac" and "tip"
// requests. Each game plans its own rounds on the server's clock.
//
// Requests outside their phase are logged and ignored. The deck is shuffled
// by a seeded generator, so a run replays.

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "StepPlan.h"
#include "TableServer.h"

namespace tableserver {

class HouseDealerScript : public PlannedScript {
public:
    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;
    // A fresh "stable" with the seats' money as it stands, or what
    // rejoinRound makes of the round.
    std::vector<std::string> rejoinMessages(TableLink& table) override;
    int64_t seatMoney() const override { return _seats.empty() ? -1 : _seats[0].money; }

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
    // Eight or nine on two cards.
    static bool isPok(const std::vector<int>& codes);

protected:
    // game names the script in its log lines.
    HouseDealerScript(const char* game, uint32_t seed, std::function<void(const std::string&)> log);

    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t bet = 0;
        std::vector<int> codes;
        bool local = false;
        bool pok = false;  // eight or nine on two cards, shown before the draws
    };

    // One round's steps, from its start to the next round's.
    virtual void planRound(bool first) = 0;
    // Members of the table's "stable" beyond the shared ones.
    virtual std::string stableExtra() const { return std::string(); }
    // The message that rebuilds a running round for a player back at the
    // table ("" when the table takes a fresh snapshot instead).
    virtual std::string rejoinRound(TableLink& table) const {
        (void)table;
        return std::string();
    }

    void deal();
    void takeBet(TableLink& table, Seat& seat, int64_t amount);
    void sendDraw(TableLink& table, Seat& seat, bool draws);
    // The seat's win against the dealer (negative: a loss), paid into its money.
    int64_t settle(Seat& seat);
    // The dealer takes a third card at four points or less ("bc" at rate 1).
    void dealerDraws(TableLink& table);
    // Settles every seat that bet and sends "finish" with the dealer first.
    void finishRound(TableLink& table);
    std::string entry(const Seat& seat, int64_t win, bool withMoney) const;
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::vector<Seat> _seats;
    Seat _dealer;
    std::vector<int> _deck;
    bool _betOpen = false;
    bool _turnOpen = false;  // the player may answer the draw
    int _choice = -1;        // the player's answer: 1 draw, 0 stand, -1 none

private:
    const char* _game;
    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
};

}  // namespace tableserver
