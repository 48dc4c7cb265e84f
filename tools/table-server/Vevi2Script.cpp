/*
 * Plays rounds for one player by queueing timed steps on a plan and running them from onTick.
 * planRound queues a round as lambdas that read and change the shared seats, pot, deck and phase
 * flags when they run, and one of them calls planDraws to add the draw turns. Between ticks
 * onGamePacket stores the player's bet or answer, which the waiting steps look for. Stakes leave a
 * seat in takeBet and come back through settle, which pays from the pot that openTerm took out of
 * the banker's money. onJoined must come first, because it creates the seats.
 */
#include "Vevi2Script.h"

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

namespace tableserver {

namespace {

constexpr int64_t kBetMillis = 15000;
constexpr int64_t kTurnMillis = 12000;
constexpr int64_t kSeatMoney = 1000000;
// Both the largest pot a term opens with and the least money a seat needs to be picked as the next
// banker.
constexpr int64_t kTermPot = 500000;
constexpr int kTermGames = 3;

int pointsOf(int code) { return cards::pointOf(code, AceIs::High); }

// Keeps the last digit of the sum, so points of 7 and 8 add up to 15 and score 5. An empty hand
// scores 0.
int scoreOf(const std::vector<int>& codes) {
    int sum = 0;
    for (int code : codes) sum += pointsOf(code);
    return sum % 10;
}

// Two cards of one suit pay double.
int rateOf(const std::vector<int>& codes) {
    // The size test comes first so that an empty hand is not indexed. It also makes a three-card
    // hand pay single, whatever its suits.
    return codes.size() == 2 && cards::suitOf(codes[0]) == cards::suitOf(codes[1]) ? 2 : 1;
}

// Packs rank and suit into one number so that rank decides first: rank 13 with suit 2 gives 132
// and beats rank 12 with suit 3, which gives 123. This holds while suit numbers stay below ten.
int biggestCard(const std::vector<int>& codes) {
    int best = 0;
    for (int code : codes) best = std::max(best, cards::rankOf(code, AceIs::High) * 10 + cards::suitOf(code));
    return best;
}

// The card count matters as well as the score: an eight or nine reached with a third card does not
// qualify.
bool isVevi(const std::vector<int>& codes) { return codes.size() == 2 && scoreOf(codes) >= 8; }

}  // namespace

Vevi2Script::Vevi2Script(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void Vevi2Script::log(const std::string& line) const { scriptLog(_log, "vevi2", line); }

void Vevi2Script::onJoined(TableLink& table) {
    _seats.clear();
    // The player must be the first seat, because local() returns index 0. The seats keep their
    // places afterwards, so the steps can hold plain indexes.
    addSeats(_seats, table.playerName(), table.playerMoney(), {"bob", "cat", "dan", "eve", "fay", "gus"}, kSeatMoney);
    _banker = 1;
    _pot = 0;
    // Runs before the table message is built, so the banker's money is already without the pot:
    // 1000000 becomes 500000 in hand and 500000 in the pot.
    openTerm(_banker);
    _plan.reset();
    // Bets and draw answers from an earlier sitting must not count, so both phases start closed.
    _betOpen = _turnOpen = false;
    _choice = _earlyChoice = -1;

    table.sendGame(
        stableMessage(kStake, table.tableId(), seatList(_seats), R"(,"waitTime":12000,"bankerWaitTime":12000)"));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()) + " with banker " + banker().name);
    planRound(true);
}

// Rebuilds the table from the current seats for a player who comes back. Before the first join
// there is nothing to show and the list is empty.
std::vector<std::string> Vevi2Script::rejoinMessages(TableLink& table) {
    if (_seats.empty()) return {};
    std::string seats;
    for (const Seat& seat : _seats) {
        // Another seat's cards stay face down unless its Vevi hand was shown.
        const bool open = seat.local || seat.vevi;
        // Works on a copy, so blanking the cards leaves the real hand in place for the settlement.
        std::vector<int> codes = seat.codes;
        // Zeros keep the number of cards visible but not their values. Score and rate are sent as
        // 0 below for the same reason, as they would give the hand away.
        if (!open) std::fill(codes.begin(), codes.end(), 0);
        seats += (seats.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) +
                 R"(,"AG":)" + std::to_string(seat.money) + R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true)" +
                 R"(,"AGC":)" + std::to_string(seat.bet) + R"(,"Arr":)" + codeList(codes) + R"(,"score":)" +
                 std::to_string(open && !codes.empty() ? scoreOf(codes) : 0) + R"(,"rate":)" +
                 std::to_string(open && !codes.empty() ? rateOf(codes) : 0) + R"(,"cardType":""})";
    }
    const Seat& bank = _seats[_banker];
    const std::string data = R"({"M":)" + std::to_string(kStake) + R"(,"Id":)" + std::to_string(table.tableId()) +
                             R"(,"T":15,"waitTime":12000,"bankerWaitTime":12000,"bankerInfoTransfer":{"userName":)" +
                             quoted(bank.name) + R"(,"pot":)" + std::to_string(_pot) + R"(,"gameRemain":)" +
                             std::to_string(_gamesLeft) + R"(,"isNoLimit":false,"ag":)" + std::to_string(bank.money) +
                             R"(},"ArrP":[)" + seats + "]}";
    log(local().name + " back at table " + std::to_string(table.tableId()));
    // The table travels as a JSON text inside a string member, so it is quoted and escaped as a
    // whole.
    return {R"({"evt":"rjtable","data":)" + quoted(data) + "}"};
}

void Vevi2Script::onTick(TableLink& table, int64_t millisSinceJoin) {
    // The callback queues a further round with first false, which drops the short lead-in used
    // after a join.
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

// Queues one whole round. Each delay counts from the step before it, so moving or removing a step
// shifts everything after it.
void Vevi2Script::planRound(bool first) {
    // Built inside the step, not while planning, so the message carries the pot and games left at
    // the moment it is sent.
    after(first ? 100 : 0, [this](TableLink& t) {
        t.sendGame(R"({"evt":"banker_info","userName":)" + quoted(banker().name) + R"(,"pot":)" +
                   std::to_string(_pot) + R"(,"gameRemain":)" + std::to_string(_gamesLeft) + R"(,"ag":)" +
                   std::to_string(banker().money) + "}");
    });
    sendAfter(100, R"({"evt":"timeToStart","timeAction":5000})");
    // Clears the last round's hands here and not at its end, so they stay available to
    // rejoinMessages until betting opens again.
    after(5000, [this](TableLink& t) {
        for (Seat& seat : _seats) {
            seat.bet = 0;
            seat.codes.clear();
            seat.settled = seat.vevi = false;
        }
        _betOpen = true;
        t.sendGame(R"({"evt":"startdealer","timeAction":)" + std::to_string(kBetMillis) + R"(,"dealerName":)" +
                   quoted(banker().name) + "}");
    });
    // Waits up to 14 of the announced 15 seconds, and ends early on a bet. A player with less than
    // the minimum stake is not waited for and stays at bet 0, which the later steps take as
    // sitting out.
    waitFor(kBetMillis - 1000, [this] { return local().bet > 0 || local().money < kStake; }, [this](TableLink& t) {
        // The step also runs after the player has bet, so the bet is tested again before the
        // minimum is placed.
        if (local().bet == 0 && local().money >= kStake) {
            log("no bet from " + local().name + ": the minimum is placed");
            takeBet(t, local(), kStake);
        }
    });
    // This loop tests the banker while planning, not when the bets run. The banker may therefore
    // change only after these steps are done, which is why the handover sits near the round's end.
    for (size_t i = 1; i < _seats.size(); ++i) {
        if (i == _banker) continue;
        // The stake depends on the seat index: seat 2 bets 3000, seat 3 bets 1000 and seat 4 bets
        // 2000.
        after(100, [this, i](TableLink& t) { takeBet(t, _seats[i], kStake * static_cast<int64_t>(1 + i % 3)); });
    }
    after(1000, [this](TableLink& t) {
        // Closed before the deal, so no bet can be placed once cards are known.
        _betOpen = false;
        deal();
        const Seat& me = local();
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(me.codes) + R"(,"rate":)" + std::to_string(rateOf(me.codes)) +
                   R"(,"score":)" + std::to_string(scoreOf(me.codes)) + R"(,"cardType":""})");
    });
    // Vevi hands of the other seats are shown before the draws.
    after(2000, [this](TableLink& t) {
        // Starts at 1, so the player's own Vevi hand is not flagged and the player still gets a
        // draw turn.
        for (size_t i = 1; i < _seats.size(); ++i) {
            Seat& seat = _seats[i];
            if (i == _banker || !isVevi(seat.codes)) continue;
            seat.vevi = true;
            t.sendGame(R"({"evt":"cVevi","userName":)" + quoted(seat.name) + R"(,"score":)" +
                       std::to_string(scoreOf(seat.codes)) + R"(,"rate":)" + std::to_string(rateOf(seat.codes)) +
                       R"(,"arr":)" + codeList(seat.codes) + "}");
        }
    });
    sendAfter(100, R"({"evt":"cdco","timeAction":12000,"optTransfers":[{"opt":1,"isDisable":false},)"
                   R"({"opt":2,"isDisable":false},{"opt":3,"isDisable":false}]})");
    // The banker chooses to compare with the first other seat without a Vevi hand.
    after(2000, [this](TableLink& t) {
        std::string list;
        // The loop ends as soon as list has text, so one seat at most is compared here.
        for (size_t i = 1; i < _seats.size() && list.empty(); ++i) {
            Seat& seat = _seats[i];
            if (i == _banker || seat.vevi || seat.bet == 0) continue;
            const int64_t win = settle(seat);
            // Keeps this seat out of the draw phase and the final settlement.
            seat.settled = true;
            list = entry(seat, win, false);
        }
        // With every other seat holding a Vevi hand there is nobody to compare with, and no
        // message is sent.
        if (list.empty()) return;
        t.sendGame(R"({"evt":"finish_opt1","declarePlayerTransferList":[)" + list + "," + entry(banker(), 0, false) +
                   "]}");
    });
    sendAfter(3500, R"({"evt":"cdco","timeAction":null})");
    after(100, [this](TableLink& t) {
        std::string names;
        for (size_t i = 0; i < _seats.size(); ++i) {
            const Seat& seat = _seats[i];
            // Must skip the same seats as planDraws, or the client would be told of turns that
            // never come. The banker is left out too and plays its two dealt cards to the end.
            if (i == _banker || seat.settled || seat.bet == 0 || (seat.vevi && !seat.local)) continue;
            names += (names.empty() ? "" : ",") + quoted(seat.name);
        }
        t.sendGame(R"({"evt":"bc","timeAction":)" + std::to_string(kTurnMillis) + R"(,"names":[)" + names + "]}");
    });
    // The draw turns begin once the deal's squeeze (open for "waitTime") has closed.
    after(2100, [this](TableLink&) { planDraws(); });
    // Settles the seats still open, in seat order. The order matters when the pot runs short,
    // because each win is capped by what the earlier seats left in it; the player, at index 0,
    // comes first.
    after(1000, [this](TableLink& t) {
        std::string list;
        int64_t bankerWin = 0;
        // Stands as the result when the player sat out and the loop skips the seat.
        int64_t playerMoney = local().money;
        for (size_t i = 0; i < _seats.size(); ++i) {
            Seat& seat = _seats[i];
            if (i == _banker || seat.settled || seat.bet == 0) continue;
            const int64_t win = settle(seat);
            // The banker's result mirrors the seats': wins of 3000 and -1000 give -2000. The first
            // comparison was reported earlier and is not counted again.
            bankerWin -= win;
            if (seat.local) playerMoney = seat.money;
            list += entry(seat, win, true) + ",";
        }
        list += entry(banker(), bankerWin, true);
        t.sendGame(R"({"evt":"finish","pot":)" + std::to_string(_pot) + R"(,"declarePlayerTransferList":[)" + list +
                   "]}");
        --_gamesLeft;
        // Stored before the counter goes up, so a thread that sees the new round count also reads
        // that round's money.
        playerMoneyAfterRound.store(playerMoney);
        roundsFinished.fetch_add(1);
        log("round finished; pot " + std::to_string(_pot) + ", " + std::to_string(_gamesLeft) + " games left");
    });
    // The next round starts after the result has been shown and cleared.
    after(9500, [this](TableLink& t) {
        if (_gamesLeft > 0) return;
        Seat& old = banker();
        // The pot goes back before the message is built, so "ag" already includes it.
        old.money += _pot;
        t.sendGame(R"({"evt":"banker_old_update","userName":)" + quoted(old.name) + R"(,"ag":)" +
                   std::to_string(old.money) + R"(,"pot":)" + std::to_string(_pot) + "}");
        // The next scripted seat that can hold a term's pot; the old banker
        // goes on when nobody can.
        size_t next = _banker;
        for (size_t k = 1; k < _seats.size() - 1; ++k) {
            // Walks round the scripted seats and never lands on the player: with seven seats and
            // banker 6, k = 1 gives 1 + 6 % 6 = 1. The loop stops one short of a full circle, so
            // the old banker is not tested.
            const size_t at = 1 + (_banker - 1 + k) % (_seats.size() - 1);
            if (_seats[at].money >= kTermPot) {
                next = at;
                break;
            }
        }
        _pot = 0;
        // Must follow the payout above, because it overwrites the pot and takes the new one from
        // the chosen seat.
        openTerm(next);
    });
    // A step without an action, used as a pause before the round ends.
    after(500, nullptr);
}

// Runs as a step after the first comparison and not while the round is planned, because who draws
// depends on the bets, Vevi hands and settlements known by then.
void Vevi2Script::planDraws() {
    for (size_t i = 0; i < _seats.size(); ++i) {
        Seat& seat = _seats[i];
        if (i == _banker || seat.settled || seat.bet == 0 || (seat.vevi && !seat.local)) continue;
        const std::string name = quoted(seat.name);
        if (seat.local) {
            after(0, [this, name](TableLink& t) {
                _turnOpen = true;
                // Clears the answer but leaves an early one alone, since the waiting step may
                // still use it.
                _choice = -1;
                _turnAt = _plan.now();
                t.sendGame(R"({"evt":"timeout","NN":)" + name + R"(,"T":)" + std::to_string(kTurnMillis) + "}");
            });
            // The client starts the turn 5 s after "timeout"; an early answer counts from then.
            waitFor(kTurnMillis + 6000, [this] { return _choice >= 0 || (_earlyChoice >= 0 && _plan.now() - _turnAt >= 5500); },
                    [this, i, name](TableLink& t) {
                        // An answer given in the turn wins over an early one. With neither, -1
                        // becomes 0 and the player stands.
                        const int choice = _choice >= 0 ? _choice : std::max(_earlyChoice, 0);
                        _turnOpen = false;
                        // From here until the next deal a late answer is refused instead of being
                        // kept as an early one.
                        _turnDone = true;
                        _choice = _earlyChoice = -1;
                        Seat& me = _seats[i];
                        // A draw needs exactly two cards in hand and a card left in the deck;
                        // otherwise the turn closes as a stand.
                        if (choice == 1 && me.codes.size() == 2 && !_deck.empty()) {
                            drawInto(me.codes, _deck);
                            // The rate can be fixed at 1 because three cards never pay double.
                            t.sendGame(R"({"evt":"bac","N":)" + name + R"(,"rate":1,"C":)" +
                                       std::to_string(me.codes.back()) + R"(,"score":)" +
                                       std::to_string(scoreOf(me.codes)) + R"(,"cardType":""})");
                            // Time to squeeze the drawn card.
                            sendAfter(3500, R"({"evt":"cbc","N":)" + name + "}");
                        } else {
                            t.sendGame(R"({"evt":"cbc","N":)" + name + "}");
                        }
                    });
            continue;
        }
        sendAfter(300, R"({"evt":"timeout","NN":)" + name + R"(,"T":)" + std::to_string(kTurnMillis) + "}");
        after(600, [this, i, name](TableLink& t) {
            Seat& other = _seats[i];
            // Scripted seats draw on 0 to 4 and stand on 5 or more. The closing "cbc" follows in
            // both cases.
            if (scoreOf(other.codes) > 4 || _deck.empty()) return;
            drawInto(other.codes, _deck);
            t.sendGame(R"({"evt":"bac","N":)" + name + R"(,"rate":1,"C":)" + std::to_string(other.codes.back()) +
                       R"(,"score":)" + std::to_string(scoreOf(other.codes)) + R"(,"cardType":""})");
        });
        sendAfter(400, R"({"evt":"cbc","N":)" + name + "}");
    }
}

// A seat with less than a full pot puts in all it has, so its money never goes below zero: with
// 300000 the pot is 300000 and nothing stays in hand.
void Vevi2Script::openTerm(size_t seat) {
    _banker = seat;
    Seat& bank = banker();
    _pot = std::min(kTermPot, bank.money);
    bank.money -= _pot;
    _gamesLeft = kTermGames;
}

void Vevi2Script::deal() {
    // Drops an early answer that was never used, for example because the player had no bet and so
    // no turn.
    _earlyChoice = -1;
    _turnDone = false;
    _deck = shuffledDeck(_random);
    // Every seat gets two cards, the banker and a seat without a bet included.
    for (Seat& seat : _seats) {
        seat.codes = dealTwo(_deck);
    }
}

// Takes the stake out of the seat's money at once; settle gives it back with the result. Nothing
// is checked here, so limits are up to the caller.
void Vevi2Script::takeBet(TableLink& table, Seat& seat, int64_t amount) {
    seat.bet = amount;
    seat.money -= amount;
    if (seat.local) betsTaken.fetch_add(1);
    table.sendGame(R"({"evt":"bm","playerName":)" + quoted(seat.name) + R"(,"chipBet":)" + std::to_string(amount) +
                   "}");
}

// Only the sign of the result matters to settle. Scores of 9 and 4 give 5, and the cards are
// looked at when the scores are equal.
int Vevi2Script::compare(const std::vector<int>& a, const std::vector<int>& b) {
    const int byScore = scoreOf(a) - scoreOf(b);
    return byScore != 0 ? byScore : biggestCard(a) - biggestCard(b);
}

// Pays the seat against the banker: the better hand wins the stake times
// the winner's rate; the pot takes what the seat loses.
int64_t Vevi2Script::settle(Seat& seat) {
    const Seat& bank = banker();
    const int order = compare(seat.codes, bank.codes);
    int64_t win = 0;
    // The pot cannot pay more than it holds.
    if (order > 0) win = std::min(seat.bet * rateOf(seat.codes), _pot);
    // The loss is capped at the seat's money plus the stake already taken, so the money ends at
    // zero at worst.
    if (order < 0) win = -std::min(seat.bet * rateOf(bank.codes), seat.money + seat.bet);
    _pot -= win;
    seat.money += seat.bet + win;
    // Marks the seat as paid, since the later steps skip a seat with bet 0.
    seat.bet = 0;
    return win;
}

// Builds one hand of a result message. The final result carries the seat's money, which is why
// settle must run first; the first comparison just says whether chips moved.
std::string Vevi2Script::entry(const Seat& seat, int64_t chipWin, bool withMoney) const {
    std::string out = R"({"userName":)" + quoted(seat.name) + R"(,"arr":)" + codeList(seat.codes) + R"(,"rate":)" +
                      std::to_string(rateOf(seat.codes)) + R"(,"score":)" + std::to_string(scoreOf(seat.codes)) +
                      R"(,"cardType":"","chipWin":)" + std::to_string(chipWin) + R"(,"level":3)";
    if (withMoney)
        out += R"(,"ag":)" + std::to_string(seat.money) + R"(,"winStatus":)" + (chipWin >= 0 ? "true" : "false");
    else
        out += std::string(R"(,"isShowMoney":)") + (chipWin != 0 ? "true" : "false");
    return out + "}";
}

void Vevi2Script::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    auto member = [&request](const char* key) { return request.member(key); };
    const std::string evt = request.text("evt");
    if (evt == "bm") {
        const rapidjson::Value* m = member("M");
        // A missing or non-integer amount becomes 0 and is then refused as out of bounds.
        const int64_t amount = m != nullptr && m->IsInt64() ? m->GetInt64() : 0;
        // One bet a round: a second is refused while the first still stands.
        if (!_betOpen || local().bet > 0) {
            log("bet of " + std::to_string(amount) + " outside the bet phase: ignored");
        } else if (amount < kStake || amount > local().money || amount > _pot) {
            log("bet of " + std::to_string(amount) + " out of bounds: ignored");
        } else {
            takeBet(table, local(), amount);
        }
    } else if (evt == "ac") {
        const rapidjson::Value* a = member("A");
        const std::string answer = a != nullptr && a->IsString() ? a->GetString() : "";
        if (answer != "0" && answer != "1") {
            log("draw answer \"" + answer + "\" ignored");
        } else if (_turnOpen && _choice < 0) {
            _choice = answer == "1" ? 1 : 0;
            drawAnswers.fetch_add(1);
        } else if (!_turnOpen && !_turnDone && local().codes.size() == 2 && _earlyChoice < 0) {
            _earlyChoice = answer == "1" ? 1 : 0;  // kept for the player's turn
            drawAnswers.fetch_add(1);
        } else {
            log("draw answer outside the player's turn: ignored");
        }
    } else if (evt == "tip") {
        table.sendGame(R"({"evt":"tip","data":null,"N":)" + quoted(local().name) + R"(,"AGTip":500})");
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
