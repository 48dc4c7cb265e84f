#pragma once
// What must hold at every moment for an open table screen, as one check that
// tests, soak runs and fuzz targets call after each step. It returns one text
// per broken rule (empty when all hold); it never changes the screen.
//
// A generic part works on GameView alone; each game adds what belongs to a
// seat, its live controls, its round's requests and its bounds through a
// TableRules entry registered under its game id (the nine table games are
// registered by default, see TableRules.cpp), and may state rules of its own.
//
// Rules:
//  seats     every seat listed once, at most the seat table's count of them,
//            each with its view in the screen; no two resting seat views on
//            one place; the local seat (when set) is one of them.
//  beside    every resting, shown card of a seat (its card lists) and every
//            shown per-seat widget (the game's entries) is drawn beside that
//            seat's view: not clearly nearer (by the game's ratio, 1.5 unless
//            it says otherwise, plus 20 points) to another seat view; a
//            shown per-slot widget has a seat at its slot and stands beside
//            it, or stands at the held, empty place of a seat that left
//            during the round.
//  watcher   while only watching: no game control is live (shown, enabled,
//            touchable) and no round request goes out.
//  rounds    between rounds (after the round's end, before the next start,
//            as the messages told) no round request goes out.
//  bounds    seats that left with cards, cards per seat, chips flown, the
//            node count of the screen's top three levels and the game's own
//            lists stay within their bounds.
//  money     once no count runs and no timed step of the screen is pending
//            (a payment still to come is one), a seat's shown money is its
//            money; when the caller knows the server's last figure for a
//            seat, it is that figure plus what the caller knows is still
//            being paid.
//  own       what a game states of itself (the slot machine: no reel turns
//            without a spin out, no machine without five reels is ready or
//            spins, its money box shows the balance outside a spin and a
//            running free-spin series, the shown money never below 0; Bau
//            Cua: while betting runs the local chips on the board make the
//            round's bet total, the seats' shown money and the clock never
//            below 0).
//
// Cost: one walk of the screen's tree and a few passes over the seats; no
// allocation beyond the returned texts and small vectors.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class GameView;
class Player;

namespace engine {
class Node;
}

namespace tableinvariants {

struct CheckContext;

// What a game adds to the generic check.
struct TableRules {
    // Requests ("evt") that only a seated player sends, and only while a
    // round runs.
    std::set<std::string> roundRequests;
    // Server messages ("evt") that open and close a round.
    std::set<std::string> roundStarts;
    std::set<std::string> roundEnds;
    // The game seats a watcher at the next round start (he plays from then
    // on); elsewhere he watches until the server deals him in.
    bool roundStartSeatsWatcher = false;
    // The game's controls (buttons and the nodes holding them) a watcher must
    // not be able to use.
    std::function<void(GameView*, std::vector<engine::Node*>&)> controls;
    // Widgets that belong to one seat (besides its card lists).
    std::function<void(GameView*, Player*, std::vector<engine::Node*>&)> seatItems;
    // Widgets kept per slot: out[k] belongs to the seat at slot k (null
    // entries are skipped), and slotOf gives a seat's slot (-1 for none).
    std::function<void(GameView*, std::vector<engine::Node*>&)> slotItems;
    std::function<int(GameView*, Player*)> slotOf;
    // The game's own list bounds: texts for lists past their bound.
    std::function<void(GameView*, std::vector<std::string>&)> bounds;
    // The game's own rules: a text for each broken one.
    std::function<void(GameView*, std::vector<std::string>&)> own;
    // Its rules that need what the caller knows besides the screen.
    std::function<void(GameView*, const CheckContext&, std::vector<std::string>&)> ownInContext;
    // Whether the seat's shown money is checked (a game that shows its own
    // copy of the money leaves it out).
    bool checkMoney = true;
    // How much farther from its own seat view than from the nearest other
    // one a seat's item may stand (a game that fans its hands wide allows
    // more).
    float besideRatio = 1.5f;
    // The most cards one card list of a seat holds.
    size_t maxCardsPerSeat = 13;
    // While true, the local hand lies in an arranging panel of its own, not
    // beside the local seat.
    std::function<bool(GameView*)> localHandFree;
};

// The rules of gameId (null when none is registered).
const TableRules* rulesFor(int32_t gameId);
// Registers (or replaces) the rules of gameId.
void registerTableRules(int32_t gameId, TableRules rules);

// What the caller knows besides the screen, for one check.
struct CheckContext {
    int32_t gameId = 0;
    // Game requests sent since the last check (JSON texts).
    std::vector<std::string> sent;
    // The local user only watches (the caller seated him as a watcher and
    // the server has not dealt him in).
    bool watching = false;
    // Whether a round runs, as the messages delivered so far tell (see
    // RoundTracker); unknown skips the round rule.
    enum class Round { Unknown, Open, Closed } round = Round::Unknown;
    // The server's last money figure per seat name and what is still being
    // paid to it (both optional).
    std::map<std::string, int64_t> serverMoney;
    std::map<std::string, int64_t> pending;
    // The server's count of the local hand, followed through the messages
    // (a Rummy table: RummyHandCount); -1 when the caller does not follow it.
    int localHandSize = -1;
};

// Follows round starts and ends through the delivered messages.
class RoundTracker {
public:
    explicit RoundTracker(int32_t gameId) : _gameId(gameId) {}
    // A game message handed to the client (JSON text).
    void received(const std::string& json);
    CheckContext::Round round() const { return _round; }

private:
    int32_t _gameId;
    CheckContext::Round _round = CheckContext::Round::Unknown;
};

// Collects the game requests the client sends, from the engine log's send
// lines, while it lives (it takes the log's observer).
class SentRequests {
public:
    SentRequests();
    ~SentRequests();
    SentRequests(const SentRequests&) = delete;
    SentRequests& operator=(const SentRequests&) = delete;
    // The requests since the last call, oldest first.
    std::vector<std::string> take();

private:
    struct Shared;
    Shared* _shared;
};

// The "evt" of a JSON text ("" when none).
std::string evtOf(const std::string& json);

}  // namespace tableinvariants

// The check with no outside knowledge (the game's rules from the current
// game id; no request, round or server money rule).
std::vector<std::string> checkTableInvariants(GameView* view);
std::vector<std::string> checkTableInvariants(GameView* view, const tableinvariants::CheckContext& context);
