#pragma once
// Scripted Show games for the local table server (game 8808, five-card
// stud). After the join the player sits at a table of four with three
// scripted seats. Games run in a loop on the server's clock: two cards each
// with a chosen card turned up, a first bet, a betting round after the
// second, third, fourth and fifth card (the scripted seats check or call, one
// raises once), the swap phase at the fourth card (waits for the player's
// "cs"), the result with the pot to the best hand, and the next game once the
// result has played. The player's turn waits for his "pCheck", "pCall",
// "pRaise", "pAllin" or "pFold"; without an answer he checks, or folds when
// there is a bet to call. Requests outside their turn are logged and ignored.
// The deck is shuffled by a seeded generator, so a run replays.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "StepPlan.h"
#include "TableServer.h"

namespace tableserver {

class ShowScript : public PlannedScript {
public:
    explicit ShowScript(uint32_t seed = 17, std::function<void(const std::string&)> log = nullptr);

    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;
    void onTick(TableLink& table, int64_t millisSinceJoin) override;

    // Read from other threads (tests).
    std::atomic<int> actionsTaken{0};   // the player's turn answers accepted
    std::atomic<int> swapAnswers{0};    // the player's "cs" accepted
    std::atomic<int> gamesFinished{0};  // "finish" sent
    std::atomic<int64_t> playerMoneyAfterGame{0};

    static constexpr int64_t kStake = 1000;

    // The hand kind of five codes (codes 1..52 run two..ace per suit): 8 a
    // straight flush, 7 four of a kind, 6 a full house, 5 a flush, 4 a
    // straight, 3 three of a kind, 2 two pairs, 1 a pair, 0 nothing.
    static int handKind(const std::vector<int>& codes);
    // The server's name of a hand kind ("TPS", "FourOfKind", ... "HighCard").
    static const char* kindName(int kind);
    // Above 0 when a beats b, below when b beats a, 0 for a tie.
    static int compareHands(const std::vector<int>& a, const std::vector<int>& b);

private:
    struct Seat {
        std::string name;
        int64_t money = 0;
        int64_t roundBet = 0;
        int64_t totalBet = 0;
        std::vector<int> codes;
        bool local = false;
        bool folded = false;
    };
    void planGame(bool first);
    void planRound(int round);
    void planNextTurn(int round);
    void afterRound(TableLink& table, int round);
    void dealCards(TableLink& table, int round);
    void finish(TableLink& table);
    // Puts amount (at most the money) into the round; the new status text.
    void put(Seat& seat, int64_t amount);
    void sendAction(TableLink& table, Seat& seat, const std::string& status, int round);
    std::string nextName() const;
    int64_t highest() const;
    int64_t pot() const;
    int inGame() const;
    bool canAct(const Seat& seat) const { return !seat.folded && seat.money > 0; }
    Seat& local() { return _seats[0]; }
    void log(const std::string& line) const;

    std::function<void(const std::string&)> _log;
    std::mt19937 _random;
    std::vector<Seat> _seats;  // the player first; turns go in _order
    std::vector<size_t> _order;
    std::deque<size_t> _queue;  // seats still to act in the betting round
    std::vector<int> _deck;
    bool _turnOpen = false;  // the player is in turn
    std::string _answer;     // his answer this turn ("" none)
    int64_t _answerChip = 0;
    bool _swapOpen = false;
    bool _swapAnswered = false;
    bool _raisedThisGame = false;
};

}  // namespace tableserver
