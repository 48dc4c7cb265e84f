/*
 * Plays five-card stud as a chain of timed steps: a running step changes the table, sends its
 * message and queues what comes next. A game goes from the deal through planRound, which lists the
 * seats to act, and planNextTurn, which serves one seat and calls itself until that list is empty.
 * Then afterRound either deals another card and plans a further round, or lets finish pay the pot.
 * Client requests never advance the game themselves; onGamePacket checks them and leaves an answer
 * that the waiting step picks up.
 */
#include "ShowScript.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <utility>

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

namespace tableserver {

namespace {

constexpr int64_t kTurnMillis = 15000;
constexpr int64_t kSeatMoney = 100000;
constexpr int64_t kSwapMillis = 8000;
constexpr int64_t kNextGameMillis = 17000;

// Fixes the ace as high for the whole game: code 1 is a two and code 13 an ace of rank 14.
int rankOf(int code) { return cards::rankOf(code, AceIs::High); }
int suitOf(int code) { return cards::suitOf(code); }

// Ranks ordered by how often they occur, then by rank: the tie-break order.
std::vector<std::pair<int, int>> groups(const std::vector<int>& codes) {
    std::map<int, int> count;
    for (int c : codes) ++count[rankOf(c)];
    std::vector<std::pair<int, int>> out;
    for (const auto& [rank, n] : count) out.emplace_back(n, rank);
    // Sorting the (count, rank) pairs downwards puts the cards that decide first: ranks 9, 14, 5,
    // 9, 14 give (2,14), (2,9), (1,5).
    std::sort(out.rbegin(), out.rend());
    return out;
}

// The top rank of a straight (5 for a wheel), or 0.
int straightTop(const std::vector<int>& codes) {
    // A seat that folded early still has its hand named in finish, so shorter hands must pass
    // through here without r[4] being read.
    if (codes.size() != 5) return 0;
    std::vector<int> r;
    for (int c : codes) r.push_back(rankOf(c));
    std::sort(r.begin(), r.end());
    // With repeated ranks gone, five sorted ranks that span exactly 4 must be consecutive; without
    // this test 5, 5, 6, 7, 9 would pass as a straight.
    if (std::adjacent_find(r.begin(), r.end()) != r.end()) return 0;
    if (r[4] - r[0] == 4) return r[4];
    // The ace sorts as 14, so a wheel spans 12 and needs its own test. Its top is 5, which places
    // it below a straight to the six.
    if (r == std::vector<int>{2, 3, 4, 5, 14}) return 5;
    return 0;
}

}  // namespace

int ShowScript::handKind(const std::vector<int>& codes) {
    const auto g = groups(codes);
    const bool flush = codes.size() == 5 &&
                       std::all_of(codes.begin(), codes.end(), [&](int c) { return suitOf(c) == suitOf(codes[0]); });
    const bool straight = straightTop(codes) > 0;
    // The tests run from the strongest kind down and the first match wins. A full house also
    // begins with a count of 3, so it has to be caught before three of a kind.
    if (straight && flush) return 8;
    if (!g.empty() && g[0].first == 4) return 7;
    if (g.size() >= 2 && g[0].first == 3 && g[1].first == 2) return 6;
    if (flush) return 5;
    if (straight) return 4;
    if (!g.empty() && g[0].first == 3) return 3;
    if (g.size() >= 2 && g[0].first == 2 && g[1].first == 2) return 2;
    if (!g.empty() && g[0].first == 2) return 1;
    return 0;
}

const char* ShowScript::kindName(int kind) {
    // The order of the names must match the numbers handKind returns, since the kind is used
    // directly as the index.
    static const char* const kNames[] = {"HighCard", "Pair",      "TwoPair",    "ThreeOfKind", "Straight",
                                         "Flush",    "FullHouse", "FourOfKind", "TPS"};
    return kind >= 0 && kind <= 8 ? kNames[kind] : "HighCard";
}

int ShowScript::compareHands(const std::vector<int>& a, const std::vector<int>& b) {
    const int ka = handKind(a), kb = handKind(b);
    if (ka != kb) return ka - kb;
    // Straights are compared by top card alone. By group ranks a wheel would lead with its ace,
    // 14, and beat a straight to the six; here it is 5 - 6 = -1 and loses.
    if (ka == 4 || ka == 8) return straightTop(a) - straightTop(b);
    const auto ga = groups(a), gb = groups(b);
    // Equal kinds of five cards have the same counts, so only ranks are compared, the biggest
    // group first. Two pairs of kings with next cards 9 and 7 give 2. Suits never break a tie.
    for (size_t i = 0; i < std::min(ga.size(), gb.size()); ++i)
        if (ga[i].second != gb[i].second) return ga[i].second - gb[i].second;
    return 0;
}

ShowScript::ShowScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void ShowScript::log(const std::string& line) const { scriptLog(_log, "show", line); }

void ShowScript::onJoined(TableLink& table) {
    _seats.clear();
    // The player brings at most 200 stakes, 200000, to the table. addSeats puts him at index 0 of
    // the emptied list, which local() and the loops starting at 1 rely on.
    addSeats(_seats, table.playerName(), std::min<int64_t>(table.playerMoney(), 200 * kStake), {"bob", "cat", "dan"},
             kSeatMoney);
    // Turns: bob, the player, cat, dan.
    _order = {1, 0, 2, 3};
    _plan.reset();
    _turnOpen = _swapOpen = false;

    table.sendGame(stableMessage(kStake, table.tableId(), seatList(_seats, "chipStack")));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planGame(true);
}

void ShowScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    // A further game is planned with first false, so it lacks the 1500 ms lead that the game after
    // a join gets.
    _plan.run(table, millisSinceJoin, [this] { planGame(false); });
}

int64_t ShowScript::highest() const {
    int64_t m = 0;
    for (const Seat& s : _seats) m = std::max(m, s.roundBet);
    return m;
}

int64_t ShowScript::pot() const {
    // Folded seats are counted too: what they have bet stays in the pot.
    int64_t sum = 0;
    for (const Seat& s : _seats) sum += s.totalBet;
    return sum;
}

int ShowScript::inGame() const {
    int n = 0;
    for (const Seat& s : _seats) n += s.folded ? 0 : 1;
    return n;
}

// Names the front of the queue, so the acting seat must be popped before its action is sent, or it
// would be announced as its own successor.
std::string ShowScript::nextName() const { return _queue.empty() ? "" : _seats[_queue.front()].name; }

void ShowScript::put(Seat& seat, int64_t amount) {
    // A seat never pays more than it has: a call of 2000 with 1500 left puts in 1500 and leaves 0,
    // after which canAct keeps the seat out of betting. Negative amounts pay nothing.
    const int64_t paid = std::clamp<int64_t>(amount, 0, seat.money);
    seat.money -= paid;
    seat.roundBet += paid;
    seat.totalBet += paid;
}

void ShowScript::sendAction(TableLink& table, Seat& seat, const std::string& what, int) {
    // Bets, money and pot are read here, so put must come first. "chipForCall" is the highest bet
    // of the round, not the difference: a seat at 1000 facing 3000 is sent 3000.
    table.sendGame(R"({"evt":"cab","userName":)" + quoted(seat.name) + R"(,"chipBet":)" +
                   std::to_string(seat.roundBet) + R"(,"totalChipBet":)" + std::to_string(seat.totalBet) +
                   R"(,"chipStack":)" + std::to_string(seat.money) + R"(,"pot":)" + std::to_string(pot()) +
                   R"(,"status":)" + quoted(what) + R"(,"nextName":)" + quoted(nextName()) + R"(,"timeAction":)" +
                   std::to_string(kTurnMillis) + R"(,"chipForCall":)" + std::to_string(highest()) + "}");
}

void ShowScript::planGame(bool first) {
    after(first ? 1500 : 0, [this](TableLink& t) {
        // A player who cannot cover one stake is set back to 200 stakes before the deal, and the
        // client is told so ahead of his cards.
        if (local().money < kStake) {
            local().money = 200 * kStake;
            t.sendGame(R"({"evt":"buyin","userName":)" + quoted(local().name) + R"(,"chip":)" +
                       std::to_string(local().money) + R"(,"ag":0})");
        }
        // Each game starts from a full deck. Four seats with five cards use at most 20 of the 52
        // codes.
        _deck = shuffledDeck(_random);
        for (Seat& s : _seats) {
            s.codes = dealTwo(_deck);
            // totalBet has to be 0 before the first turn, because an empty pot is how planNextTurn
            // recognises the opening bet.
            s.roundBet = s.totalBet = 0;
            s.folded = false;
        }
        _raisedThisGame = false;
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(local().codes) + R"(,"cardType":""})");
    });
    after(2500, [this](TableLink& t) {
        // Starts at 1, so only the scripted seats' second cards are announced; the player's two
        // codes went out in "lc".
        for (size_t i = 1; i < _seats.size(); ++i)
            t.sendGame(R"({"evt":"show_card","userName":)" + quoted(_seats[i].name) + R"(,"idCard":)" +
                       std::to_string(_seats[i].codes[1]) + "}");
    });
    planRound(0);
}

void ShowScript::planRound(int round) {
    after(round == 0 ? 500 : 1500, [this, round](TableLink& t) {
        // Calls are measured within one round, so roundBet restarts while totalBet keeps building
        // the pot. This and the queue are worked out when the step runs, after earlier folds and
        // bets have taken effect.
        for (Seat& s : _seats) s.roundBet = 0;
        _queue.clear();
        for (size_t i : _order)
            if (canAct(_seats[i])) _queue.push_back(i);
        // With fewer than two seats able to bet, the round is skipped but the cards still come:
        // when all but one are out of money, afterRound keeps dealing up to the fifth card.
        if (_queue.size() < 2 || inGame() < 2) {
            _queue.clear();
            afterRound(t, round);
            return;
        }
        if (round == 0) {
            // The first to act opens with the stake.
            Seat& first = _seats[_queue.front()];
            // Only announces the opening bet; the money moves in that seat's turn.
            t.sendGame(R"({"evt":"bm","userName":)" + quoted(first.name) + R"(,"m":)" + std::to_string(kStake) + "}");
        }
        planNextTurn(round);
    });
}

void ShowScript::planNextTurn(int round) {
    if (_queue.empty()) {
        // Queued as a step because afterRound needs the table link, which is handed to steps and
        // is not at hand here.
        after(0, [this, round](TableLink& t) { afterRound(t, round); });
        return;
    }
    const size_t who = _queue.front();
    if (!_seats[who].local) {
        after(1200, [this, round, who](TableLink& t) {
            _queue.pop_front();
            Seat& seat = _seats[who];
            const int64_t toCall = highest() - seat.roundBet;
            std::string what;
            // The opener has nothing to call and would otherwise check, so an empty pot in the
            // first round makes a scripted seat put in the stake.
            if (round == 0 && pot() == 0) {
                put(seat, kStake);
                what = "Call";
            } else if (round == 1 && toCall == 0 && seat.name == "cat" && !_raisedThisGame) {
                // Nobody has bet yet, so the 2000 is the whole raise. With everyone still betting,
                // dan is queued at this point and bob and the player are added behind him, so the
                // queue becomes dan, bob, player.
                put(seat, 2 * kStake);
                _raisedThisGame = true;
                what = "Raise";
                // Those who acted before answer the raise.
                for (size_t i : _order)
                    if (i != who && canAct(_seats[i]) && std::find(_queue.begin(), _queue.end(), i) == _queue.end())
                        _queue.push_back(i);
            } else {
                // With nothing to call this pays 0 and is reported as a check.
                put(seat, toCall);
                what = toCall > 0 ? "Call" : "Check";
            }
            sendAction(t, seat, what, round);
            planNextTurn(round);
        });
        return;
    }
    after(0, [this](TableLink&) {
        // Opening the turn is a step of its own, so answers count only once the game has got this
        // far. An answer left from his previous turn would end the wait at once, so it is cleared.
        _turnOpen = true;
        _answer.clear();
    });
    waitFor(
        kTurnMillis, [this] { return !_answer.empty(); },
        [this, round, who](TableLink& t) {
            _turnOpen = false;
            _queue.pop_front();
            Seat& me = _seats[who];
            const int64_t toCall = highest() - me.roundBet;
            std::string answer = _answer;
            // An empty answer means the time ran out: he folds against a bet and checks otherwise.
            if (answer.empty()) answer = toCall > 0 ? "pFold" : "pCheck";
            std::string what;
            if (answer == "pFold") {
                me.folded = true;
                what = "Fold";
            } else if (answer == "pCheck" || (answer == "pCall" && toCall == 0)) {
                what = "Check";
            } else if (answer == "pCall") {
                put(me, toCall);
                what = "Call";
            } else {
                // Taken before put, which may itself raise the highest bet.
                const int64_t before = highest();
                // The chips of a raise come on top of the call: with 2000 to call and 3000 chips
                // he puts in 5000, or all he has if that is less.
                put(me, answer == "pAllin" ? me.money : toCall + std::clamp<int64_t>(_answerChip, 0, me.money));
                what = "Raise";
                // The others must act again only if the highest bet really rose. Going all in with
                // 1500 against a call of 2000 leaves the queue as it is.
                if (me.roundBet > before)
                    for (size_t i : _order)
                        if (i != who && canAct(_seats[i]) && std::find(_queue.begin(), _queue.end(), i) == _queue.end())
                            _queue.push_back(i);
            }
            actionsTaken.fetch_add(1);
            sendAction(t, me, what, round);
            if (inGame() < 2) _queue.clear();
            planNextTurn(round);
        });
}

void ShowScript::afterRound(TableLink& table, int round) {
    // Rounds count from 0 and are played with 2, 3, 4 and 5 cards, so round 3 is the last.
    if (inGame() < 2 || round >= 3) {
        after(1000, [this](TableLink& t) { finish(t); });
        return;
    }
    dealCards(table, round);
}

void ShowScript::dealCards(TableLink&, int round) {
    // The card after betting round r is card r + 3.
    const bool fourth = round == 1;
    std::vector<size_t> order;
    if (fourth && !local().folded) order.push_back(0);
    for (size_t i = 1; i < _seats.size(); ++i) order.push_back(i);
    if (!fourth && !local().folded) order.insert(order.begin(), 0);
    for (size_t i : order) {
        after(400, [this, i](TableLink& t) {
            Seat& seat = _seats[i];
            // Checked when the card is due, since scripted seats are listed in order whether
            // folded or not.
            if (seat.folded || _deck.empty()) return;
            drawInto(seat.codes, _deck);
            t.sendGame(R"({"evt":"bc","N":)" + quoted(seat.name) + R"(,"C":)" + std::to_string(seat.codes.back()) +
                       "}");
        });
        // The swap wait is queued right behind the player's own fourth card, so the other seats
        // get theirs after it. A folded player is not in order and causes no wait.
        if (fourth && i == 0) {
            after(0, [this](TableLink&) {
                _swapOpen = true;
                // Still true from an earlier game if he answered then, which would end this wait
                // immediately.
                _swapAnswered = false;
            });
            // Waits at most 7000 ms. The exchange itself happens in onGamePacket, so without an
            // answer his cards stay as they are.
            waitFor(
                kSwapMillis - 1000, [this] { return _swapAnswered; }, [this](TableLink&) { _swapOpen = false; });
        }
    }
    planRound(round + 1);
}

void ShowScript::finish(TableLink& table) {
    std::vector<size_t> best;
    for (size_t i = 0; i < _seats.size(); ++i) {
        if (_seats[i].folded) continue;
        if (best.empty()) {
            best.push_back(i);
            continue;
        }
        // All hands in best are equal, so comparing with the first is enough. A better hand
        // replaces the whole list and an equal one joins it.
        const int c = compareHands(_seats[i].codes, _seats[best[0]].codes);
        if (c > 0) best = {i};
        if (c == 0) best.push_back(i);
    }
    const int64_t total = pot();
    std::string list;
    for (size_t i = 0; i < _seats.size(); ++i) {
        Seat& seat = _seats[i];
        const bool wins = std::find(best.begin(), best.end(), i) != best.end();
        // Tied winners share the pot in whole chips, rounded down: 9000 between two is 4500 each.
        // The sum is taken before the loop and covers the winners' own bets.
        const int64_t share = wins ? total / static_cast<int64_t>(best.size()) : 0;
        seat.money += share;
        // "chipWin" is net of the seat's own bets: in a pot of 8000 with 2000 from each seat, a
        // sole winner shows 6000 and the others -2000.
        list += (list.empty() ? "" : ",") + std::string(R"({"userName":)") + quoted(seat.name) +
                R"(,"listChipReturn":)" + (wins ? "[" + std::to_string(share) + "]" : std::string("null")) +
                R"(,"chipWin":)" + std::to_string(share - seat.totalBet) + R"(,"chipStack":)" +
                std::to_string(seat.money) + R"(,"cardType":)" + quoted(kindName(handKind(seat.codes))) +
                R"(,"level":3,"arr":)" + codeList(seat.codes) + "}";
    }
    table.sendGame(R"({"evt":"finish","declarePacketsTrans":[)" + list + "]}");
    // Stored before the counter goes up, so a thread that sees the new count also reads this
    // game's money.
    playerMoneyAfterGame.store(local().money);
    gamesFinished.fetch_add(1);
    log("game finished; the pot of " + std::to_string(total) + " to " + _seats[best.empty() ? 0 : best[0]].name);
    after(kNextGameMillis, nullptr);
}

void ShowScript::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    auto member = [&request](const char* key) { return request.member(key); };
    const std::string evt = request.text("evt");
    if (evt == "pCheck" || evt == "pCall" || evt == "pRaise" || evt == "pAllin" || evt == "pFold") {
        // The first accepted answer stands; later ones are ignored until another turn clears it.
        if (!_turnOpen || !_answer.empty()) {
            log("\"" + evt + "\" outside the player's turn: ignored");
            return;
        }
        // Refused without being stored, so the turn stays open and he can still call, raise or
        // fold.
        if (evt == "pCheck" && highest() > local().roundBet) {
            log("check with a bet to call: ignored");
            return;
        }
        const rapidjson::Value* chip = member("chip");
        // A missing or non-integer amount counts as 0. Only a raise uses the value.
        _answerChip = chip != nullptr && chip->IsInt64() ? chip->GetInt64() : 0;
        _answer = evt;
    } else if (evt == "cs") {
        const rapidjson::Value* change = member("isChange");
        // The choice is read as text: "true" exchanges the cards, while anything else, even a JSON
        // true, counts as an answer that keeps them.
        const std::string value = change != nullptr && change->IsString() ? change->GetString() : "";
        // The size test also guarantees that codes[3] exists for the exchange below.
        if (!_swapOpen || _swapAnswered || local().codes.size() != 4) {
            log("swap answer outside the swap phase: ignored");
            return;
        }
        if (value == "true") std::swap(local().codes[0], local().codes[3]);
        _swapAnswered = true;
        swapAnswers.fetch_add(1);
    } else if (evt == "tip") {
        // Only a reply: neither his money nor the pot changes.
        table.sendGame(R"({"evt":"tip","N":)" + quoted(local().name) + R"(,"AGTip":500})");
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
