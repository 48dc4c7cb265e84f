/*
 * Plays rummy rounds between the joined player and two scripted seats as a queue of timed steps:
 * shuffle, deal, turns, declarations and result. A turn is planned only when the one before it has
 * run, so it sees what has happened since. The flags _drawOpen, _discardOpen and _declareOpen tie
 * the queue to the client: a step opens one and waits, and onGamePacket accepts a move only while
 * its flag is open and then closes it. When the time runs out, the waiting step makes the move for
 * the player. Seat order is fixed and used by index: the player is 0, bob 1, cat 2.
 */
#include "RummyScript.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <utility>

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

namespace tableserver {

namespace {

constexpr int64_t kTurnMillis = 25000;
constexpr int64_t kDeclareMillis = 18000;
constexpr int64_t kNextRoundMillis = 9000;
constexpr int64_t kSeatMoney = 200000;
// A seat holds this many cards between turns and one more between its draw and its discard; the
// drop penalty is chosen by that difference.
constexpr int kHandSize = 13;

bool isJoker(int code) { return code == 60 || code == 61; }
int suitOf(int code) { return cards::suitOf(code); }
int rankOf(int code) { return cards::rankOf(code, AceIs::High); }

// Jokers and codes outside 1 to 52 cost nothing. The ace ranks 14 but counts 1, and jack, queen
// and king are cut to 10.
int cardPoints(int code) {
    if (isJoker(code) || code < 1 || code > 52) return 0;
    const int rank = rankOf(code);
    return rank == 14 ? 1 : std::min(rank, 10);
}

// A run of one suit (the ace low or high) or a set of one rank, jokers
// filling the gaps.
bool isMeld(const std::vector<int>& group) {
    // Groups of five or more never pass, so an undivided hand of 13 counts as unmatched.
    if (group.size() < 3 || group.size() > 4) return false;
    std::vector<int> cards;
    for (int c : group)
        if (!isJoker(c)) cards.push_back(c);
    const int jokers = static_cast<int>(group.size() - cards.size());
    // With at most one real card the jokers can stand for whatever is needed. Returning here also
    // keeps cards[0] below valid.
    if (cards.size() <= 1) return true;
    const bool oneRank = std::all_of(cards.begin(), cards.end(), [&](int c) { return rankOf(c) == rankOf(cards[0]); });
    if (oneRank) return true;
    if (!std::all_of(cards.begin(), cards.end(), [&](int c) { return suitOf(c) == suitOf(cards[0]); })) return false;
    // The ace is tried as 1 and then as 14, so ace-two-three passes in the first round and
    // queen-king-ace in the second.
    for (bool aceLow : {false, true}) {
        std::vector<int> ranks;
        for (int c : cards) ranks.push_back(aceLow && rankOf(c) == 14 ? 1 : rankOf(c));
        std::sort(ranks.begin(), ranks.end());
        // A run cannot hold one rank twice, and two packs make such pairs possible.
        if (std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end()) continue;
        // The left side counts the ranks missing between the lowest and the highest. Five and
        // seven with one joker miss one and pass; five and eight miss two and fail.
        if (ranks.back() - ranks.front() + 1 - static_cast<int>(ranks.size()) <= jokers) return true;
    }
    return false;
}

std::string groupList(const std::vector<std::vector<int>>& groups) {
    std::string out = "[";
    for (size_t i = 0; i < groups.size(); ++i) out += (i ? "," : "") + codeList(groups[i]);
    return out + "]";
}

// A scripted seat's hand as groups of three, the rest in the last.
std::vector<std::vector<int>> chunks(const std::vector<int>& codes) {
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < codes.size(); i += 3) {
        // Four or five cards left over stay together, so 13 cards split into 3, 3, 3 and 4 instead
        // of ending in a single card.
        if (codes.size() - i < 6 && codes.size() - i > 3) {
            out.emplace_back(codes.begin() + static_cast<long>(i), codes.end());
            break;
        }
        out.emplace_back(codes.begin() + static_cast<long>(i),
                         codes.begin() + static_cast<long>(std::min(codes.size(), i + 3)));
    }
    return out;
}

}  // namespace

// Groups that are not melds count in full, melds count nothing, and the sum stops at 80. A
// declaration of 0 points lets the player win his own finish.
int RummyScript::points(const std::vector<std::vector<int>>& groups) {
    int sum = 0;
    for (const auto& g : groups)
        if (!isMeld(g))
            for (int c : g) sum += cardPoints(c);
    return std::min(sum, 80);
}

// The order matters, because chunks() cuts by position: 7 8 9, 23 24 25, 27 28 29 and 44 to 47.
// Sorted differently, the hand would no longer split into melds.
const std::vector<int>& RummyScript::bobsShow() {
    // Eight to ten of spades, jack to king of hearts, two to four of
    // diamonds, six to nine of clubs: four pure runs in the groups of three
    // (the last of four) that the finish lists.
    static const std::vector<int> show = {7, 8, 9, 23, 24, 25, 27, 28, 29, 44, 45, 46, 47};
    return show;
}

// bob is dealt a show, so when he declares he holds a valid one; the cards
// he was dealt go back under the stock.
void RummyScript::giveShow(Seat& seat) {
    // The old hand goes back first, so a show card bob already held can be found again. Cards are
    // drawn from the end of _deck, so the front is the bottom of the stock.
    _deck.insert(_deck.begin(), seat.codes.begin(), seat.codes.end());
    seat.codes.clear();
    for (int code : bobsShow()) {
        auto it = std::find(_deck.begin(), _deck.end(), code);
        // Both copies of a card may already be in the other hands. Then nothing is taken from the
        // stock, and bob gets the code all the same to complete his show.
        if (it != _deck.end()) _deck.erase(it);
        seat.codes.push_back(code);
    }
}

RummyScript::RummyScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void RummyScript::log(const std::string& line) const { scriptLog(_log, "rummy", line); }

// Starts from scratch on each join: seats, plan and open flags are cleared before the first round
// is planned. The player brings at most 2000 stakes to the table.
void RummyScript::onJoined(TableLink& table) {
    _seats.clear();
    addSeats(_seats, table.playerName(), std::min<int64_t>(table.playerMoney(), 2000 * kStake), {"bob", "cat"},
             kSeatMoney);
    _plan.reset();
    _drawOpen = _discardOpen = _declareOpen = false;
    table.sendGame(stableMessage(kStake, table.tableId(), seatList(_seats)));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planRound(true);
}

// The plan gets planRound(false) for the rounds after the first. They need no pause of their own,
// since finishRound ends with one.
void RummyScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

// The search ends at the seat itself, so a name is returned even when no other seat is left. It
// only fills in messages; planTurn decides who really plays.
std::string RummyScript::nextOf(size_t who) const {
    for (size_t k = 1; k <= _seats.size(); ++k) {
        const Seat& s = _seats[(who + k) % _seats.size()];
        if (!s.dropped) return s.name;
    }
    return _seats[who].name;
}

// Only queues steps; cards, flags and money change when the steps run.
void RummyScript::planRound(bool first) {
    after(first ? 1500 : 0, [this](TableLink& t) {
        _roundOver = _finished = false;
        _drawOpen = _discardOpen = _declareOpen = false;
        _deck.clear();
        // Two packs with two jokers each make 108 cards.
        for (int pack = 0; pack < 2; ++pack) {
            for (int c = 1; c <= 52; ++c) _deck.push_back(c);
            _deck.push_back(60);
            _deck.push_back(61);
        }
        std::shuffle(_deck.begin(), _deck.end(), _random);
        _pile.clear();
        // The first round deals the player three pure runs, so the table shows
        // its kinds of group at once.
        if (roundsFinished.load() == 0) {
            // Hands are cut from the end of the deck and the player is dealt first, so moving
            // these 13 codes to the end gives them to him. The test is on finished rounds, so
            // joining again before one has finished deals the same hand.
            for (int code : {1, 2, 3, 17, 18, 19, 34, 35, 36, 37, 40, 51, 60}) {
                _deck.erase(std::find(_deck.begin(), _deck.end(), code));
                _deck.push_back(code);
            }
        }
        for (Seat& s : _seats) {
            // 40 stakes is the highest price of a drop, so a player who could not pay it starts
            // the round with 2000 stakes again.
            if (s.local && s.money < 40 * kStake) s.money = 2000 * kStake;
            s.dropped = false;
            s.declared.clear();
            // The hand is copied before the resize cuts it off the deck. Three hands of 13 leave
            // 69 cards in the stock.
            s.codes.assign(_deck.end() - kHandSize, _deck.end());
            _deck.resize(_deck.size() - kHandSize);
        }
        giveShow(_seats[1]);
        t.sendGame(R"({"evt":"timeToStart","data":"3"})");
    });
    // Only the player's cards are sent. The other hands stay on the server until the result.
    after(3000, [this](TableLink& t) {
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(local().codes) + R"(,"Dealer":"cat","nextTurn":)" +
                   quoted(local().name) + "}");
        log("dealt a round");
    });
    // The player's turn opens with the deal: his controls show once its
    // flips and grouping have played.
    planTurn(0, 0);
}

// An open card is the last of _pile. Once the stock is empty, a stock draw takes the oldest card
// of the pile instead. The drawn card goes to the end of the hand, where the scripted seats and
// the timeouts look for it.
void RummyScript::draw(TableLink& table, Seat& seat, bool fromPile) {
    int code = 0;
    if (fromPile && !_pile.empty()) {
        code = _pile.back();
        _pile.pop_back();
    } else if (!_deck.empty()) {
        code = _deck.back();
        _deck.pop_back();
    } else if (!_pile.empty()) {
        code = _pile.front();
        _pile.erase(_pile.begin());
    }
    seat.codes.push_back(code);
    // Another seat's draw from the stock shows its back.
    const int shown = fromPile || seat.local ? code : 0;
    table.sendGame(std::string(R"({"evt":")") + (fromPile ? "ac" : "bc") + R"(","N":)" + quoted(seat.name) +
                   R"(,"C":)" + std::to_string(shown) + "}");
}

void RummyScript::discard(TableLink& table, Seat& seat, int code, const std::string& next) {
    // The last copy: a seat that throws the card it drew keeps its groups in order.
    auto it = std::find(seat.codes.rbegin(), seat.codes.rend(), code);
    // A reverse iterator's base() points one element further on, so it is advanced by one first to
    // erase the card that was found.
    if (it != seat.codes.rend()) seat.codes.erase(std::next(it).base());
    _pile.push_back(code);
    table.sendGame(R"({"evt":"dc","N":)" + quoted(seat.name) + R"(,"C":[)" + std::to_string(code) + R"(],"NN":)" +
                   quoted(next) + R"(,"T":20})");
}

// The turn number counts seats, not circles: the player has 0, 3 and 6, bob 1, 4 and 7, cat 2 and
// 5. Turn 7 is thus bob's third and ends the round, unless the player finishes earlier.
void RummyScript::planTurn(size_t who, int turn) {
    const size_t next = (who + 1) % _seats.size();
    Seat& seat = _seats[who];
    if (seat.local) {
        if (seat.dropped) {
            // The turn still counts when the dropped player is passed over, so bob declares at the
            // same turn number.
            planTurn(next, turn + 1);
            return;
        }
        playerTurn(turn);
        return;
    }
    if (seat.name == "bob" && turn >= 7) {
        // bob finishes: his last card goes aside, he declares and wins.
        after(1500, [this, who](TableLink& t) { draw(t, _seats[who], false); });
        after(1200, [this, who](TableLink& t) {
            Seat& bob = _seats[who];
            // Removes the card just drawn, which leaves the 13 cards of his show in order.
            bob.codes.pop_back();
            t.sendGame(R"({"evt":"nd","data":"bob"})");
        });
        after(1500, [](TableLink& t) { t.sendGame(R"({"evt":"declare","data":"bob"})"); });
        after(500, [this](TableLink& t) {
            t.sendGame(R"({"evt":"winner","data":"bob","time":0})");
            // For a dropped player the flag stays closed, so the wait below has nothing to wait
            // for.
            _declareOpen = !local().dropped;
        });
        waitFor(
            kDeclareMillis, [this] { return !_declareOpen; },
            [this, who](TableLink& t) {
                if (_declareOpen) {
                    _declareOpen = false;
                    // The whole hand becomes one group, too large for a meld, so its cards all
                    // count.
                    local().declared = {local().codes};
                    t.sendGame(R"({"evt":"declare","data":)" + quoted(local().name) + "}");
                }
                t.sendGame(R"({"evt":"declare","data":"cat"})");
                finishRound(t, who);
            });
        return;
    }
    const bool take = seat.name == "cat" && turn == 2;
    // The pile is looked at when the step runs. Without this test an empty pile would send "ac"
    // for a card that came from the stock.
    after(1500, [this, who, take](TableLink& t) { draw(t, _seats[who], take && !_pile.empty()); });
    after(1200, [this, who](TableLink& t) {
        Seat& s = _seats[who];
        // Throws the card just drawn, so a scripted hand never changes and bob keeps his show
        // until he declares.
        discard(t, s, s.codes.back(), nextOf(who));
    });
    // Planned from inside a step, because planTurn reads seat.dropped at once; a direct call would
    // miss a drop that happens during this turn.
    after(0, [this, next, turn](TableLink&) { planTurn(next, turn + 1); });
}

// Queues the player's draw, his discard and what follows. A wait ends when its flag closes,
// through a request or a drop, or when the time is up; a flag still open then means he did not
// answer.
void RummyScript::playerTurn(int turn) {
    after(0, [this](TableLink&) { _drawOpen = true; });
    waitFor(
        kTurnMillis, [this] { return !_drawOpen; },
        [this](TableLink& t) {
            if (!_drawOpen) return;
            _drawOpen = false;
            // The first turn is planned together with the deal, so a player who drops before the
            // deal still has his draw opened. This test keeps him from getting a card.
            if (local().dropped) return;
            log("the player let his draw pass: drawn for him");
            draw(t, local(), false);
            _discardOpen = true;
        });
    waitFor(
        kTurnMillis, [this] { return !_discardOpen; },
        [this](TableLink& t) {
            if (_discardOpen) {
                _discardOpen = false;
                log("the player let his discard pass: his drawn card goes");
                discard(t, local(), local().codes.back(), nextOf(0));
            }
        });
    // Whether he finished is known only after the discard wait, so the choice between declaration
    // and bob's turn is made in a step of its own.
    after(0, [this, turn](TableLink&) {
        if (_finished) {
            // He finished: his declaration, then the winner and the others'.
            waitFor(
                kDeclareMillis, [this] { return !_declareOpen; },
                [this](TableLink& t) {
                    if (_declareOpen) {
                        _declareOpen = false;
                        local().declared = {local().codes};
                        t.sendGame(R"({"evt":"declare","data":)" + quoted(local().name) + "}");
                    }
                    // Any points left in the declaration give the round to bob, seat 1.
                    const bool wins = points(local().declared) == 0;
                    t.sendGame(R"({"evt":"winner","data":)" + quoted(wins ? local().name : "bob") + R"(,"time":0})");
                    t.sendGame(R"({"evt":"declare","data":"bob"})");
                    t.sendGame(R"({"evt":"declare","data":"cat"})");
                    finishRound(t, wins ? 0 : 1);
                });
            return;
        }
        planTurn(1, turn + 1);
    });
}

// Settles the round: the seats that did not win or drop pay for their points, and the winner takes
// the sum. Chips lost by a drop were taken at the drop and are not part of the pot.
void RummyScript::finishRound(TableLink& table, size_t winner) {
    _roundOver = true;
    _drawOpen = _discardOpen = _declareOpen = false;
    int64_t pot = 0;
    std::vector<int> diem(_seats.size(), 0);
    std::vector<int64_t> change(_seats.size(), 0);
    std::vector<std::vector<std::vector<int>>> groups(_seats.size());
    for (size_t i = 0; i < _seats.size(); ++i) {
        Seat& s = _seats[i];
        groups[i] = s.local && !s.declared.empty() ? s.declared : chunks(s.codes);
        if (i == winner || s.dropped) continue;
        diem[i] = points(groups[i]);
        // A seat pays one stake a point but never more than it has, so its money cannot go below
        // zero. 25 points cost 25 stakes, and the cap in points() makes 80 the most.
        change[i] = -std::min<int64_t>(s.money, diem[i] * kStake);
        s.money += change[i];
        pot -= change[i];
    }
    change[winner] = pot;
    _seats[winner].money += pot;
    std::string rows;
    for (size_t i = 0; i < _seats.size(); ++i) {
        const Seat& s = _seats[i];
        rows += (rows.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(s.name) + R"(,"AG":)" +
                std::to_string(s.money) + R"(,"diem":)" + std::to_string(diem[i]) + R"(,"M":)" +
                std::to_string(change[i]) + R"(,"arrCard":)" + groupList(groups[i]) + R"(,"level":3})";
    }
    // The rows travel as quoted text inside the message, not as a JSON array.
    table.sendGame(R"({"evt":"finish","data":)" + quoted("[" + rows + "]") + "}");
    roundsFinished.fetch_add(1);
    log("round finished; " + _seats[winner].name + " wins " + std::to_string(pot));
    // A step without an action, which only lets time pass so the result can be seen.
    after(kNextRoundMillis, nullptr);
}

// Checks a request against the open flag and the cards before it changes anything, and ignores it
// with a log line otherwise. An accepted move closes its flag, so a repeated request is not
// carried out twice.
void RummyScript::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    const std::string evt = request.text("evt");
    // Kept as a raw value because its type depends on the request: a number for "ac" and "nd", an
    // array of one number for "dc".
    const rapidjson::Value* c = request.member("C");
    if (evt == "bc" || evt == "ac") {
        if (!_drawOpen || local().dropped) {
            log("\"" + evt + "\" outside the player's draw: ignored");
            return;
        }
        // The card named must be the last of the pile, so a request for a card no longer on top is
        // refused.
        if (evt == "ac" && (_pile.empty() || c == nullptr || !c->IsInt() || c->GetInt() != _pile.back())) {
            log("a take of a card that is not the open card: ignored");
            return;
        }
        _drawOpen = false;
        draw(table, local(), evt == "ac");
        _discardOpen = true;
        // The counters rise only for moves the player asked for, not for those made when his time
        // ran out.
        draws.fetch_add(1);
    } else if (evt == "dc") {
        if (!_discardOpen || c == nullptr || !c->IsArray() || c->Size() != 1 || !(*c)[0].IsInt()) {
            log("a discard outside the player's discard, or not of one card: ignored");
            return;
        }
        const int code = (*c)[0].GetInt();
        if (std::find(local().codes.begin(), local().codes.end(), code) == local().codes.end()) {
            log("a discard of a card the player does not hold: ignored");
            return;
        }
        _discardOpen = false;
        discard(table, local(), code, nextOf(0));
        discards.fetch_add(1);
    } else if (evt == "nd") {
        // A missing or non-numeric card becomes -1, which is not found in the hand and is refused
        // below.
        const int code = c != nullptr && c->IsInt() ? c->GetInt() : -1;
        auto it = std::find(local().codes.begin(), local().codes.end(), code);
        if (!_discardOpen || it == local().codes.end()) {
            log("a finish outside the player's discard: ignored");
            return;
        }
        local().codes.erase(it);
        _discardOpen = false;
        // Closing the discard ends the wait in playerTurn, and _finished makes its next step wait
        // for the declaration instead of planning bob's turn. The card laid aside does not go on
        // the pile.
        _finished = true;
        _declareOpen = true;
        table.sendGame(R"({"evt":"nd","data":)" + quoted(local().name) + "}");
    } else if (evt == "declare") {
        if (!_declareOpen) {
            log("a declaration outside the declaring: ignored");
            return;
        }
        std::vector<std::vector<int>> groups;
        if (const rapidjson::Value* arr = request.member("Arr"); arr != nullptr && arr->IsArray())
            for (const auto& g : arr->GetArray()) {
                // Entries of the wrong type are left out, both whole groups and single cards.
                if (!g.IsArray()) continue;
                std::vector<int> group;
                for (const auto& v : g.GetArray())
                    if (v.IsInt()) group.push_back(v.GetInt());
                groups.push_back(group);
            }
        local().declared = groups;
        _declareOpen = false;
        declarations.fetch_add(1);
        table.sendGame(R"({"evt":"declare","data":)" + quoted(local().name) + "}");
    } else if (evt == "bd") {
        Seat& me = local();
        if (_roundOver || me.dropped) {
            log("a drop outside a round: ignored");
            return;
        }
        // In his turn after his draw he holds 14.
        const bool drew = me.codes.size() > static_cast<size_t>(kHandSize);
        // With 13 cards the drop costs 20 stakes, with 14 it costs 40, and never more than he has.
        const int64_t lose = std::min<int64_t>(me.money, (drew ? 40 : 20) * kStake);
        me.dropped = true;
        me.money -= lose;
        // Closing the flags ends a wait that is already running for him, and the scripted seats
        // play the round to its end.
        _drawOpen = _discardOpen = _declareOpen = false;
        table.sendGame(R"({"evt":"bd","N":)" + quoted(me.name) + R"(,"NN":)" + quoted(nextOf(0)) + R"(,"TotalAG":)" +
                       std::to_string(me.money) + R"(,"agLose":)" + std::to_string(lose) + R"(,"T":20})");
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
