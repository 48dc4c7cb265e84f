/*
 * Each round is queued as a list of timed steps that onTick runs, while onGamePacket changes the
 * bets and the draw choice those steps read. The flags _betOpen and _drawOpen tie the two sides
 * together: a step opens a phase, and a request counts while its flag is set. Money leaves the
 * seats when the stake is paid and when a bet is accepted, and finish pays it back out by hand
 * strength. onJoined must run first, because it fills the seats and queues the first round.
 */
#include "BohnScript.h"

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <set>
#include <utility>

namespace tableserver {

namespace {

constexpr int64_t kSeatMoney = 1000000;
// Sent to the client in whole seconds, and also the base of the betting wait in planRound.
constexpr int64_t kBetMillis = 12000;
constexpr int64_t kDrawMillis = 10000;
constexpr int64_t kNextRoundMillis = 10000;

int valueOf(int code) { return cards::pointOf(code, AceIs::High); }

}  // namespace

int BohnScript::score(const std::vector<int>& codes) {
    int sum = 0;
    for (int code : codes) sum += valueOf(code);
    return sum % 10;
}

int BohnScript::strength(const std::vector<int>& codes) {
    const int s = score(codes);
    // The added 10 lifts a two-card 8 or 9 above any three-card hand: two cards scoring 8 give 18,
    // while three cards scoring 9 stay at 9.
    return codes.size() == 2 && s >= 8 ? 10 + s : s;
}

BohnScript::BohnScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void BohnScript::log(const std::string& line) const { scriptLog(_log, "bohn", line); }

// The pointer leads into _seats, so it holds until onJoined rebuilds the list. It is null for a
// name not at the table, which callers test for names taken from a request.
BohnScript::Seat* BohnScript::seatNamed(const std::string& name) {
    for (Seat& seat : _seats)
        if (seat.name == name) return &seat;
    return nullptr;
}

void BohnScript::onJoined(TableLink& table) {
    // A repeated join starts from fresh seats, bets and flags, but the generator runs on, so its
    // next deck differs from that of the first join.
    _seats.clear();
    addSeats(_seats, table.playerName(), table.playerMoney(), {"bob", "cat", "dan"}, kSeatMoney);
    _plan.reset();
    _bets.clear();
    _betOpen = _drawOpen = false;
    _choice = -1;
    table.sendGame(stableMessage(kStake, table.tableId(), seatList(_seats)));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planRound(true);
}

void BohnScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

void BohnScript::planRound(bool first) {
    sendAfter(first ? 200 : 0, R"({"evt":"timeToStart","data":"3"})");
    after(3000, [this](TableLink& t) {
        // Bets left from the last round would be paid again by finish and would block the player's
        // new offers as duplicates. An old _choice would likewise end the draw wait at once.
        _bets.clear();
        _choice = -1;
        for (Seat& seat : _seats) {
            seat.codes.clear();
            // Taken before the stake is paid, so the net result reported by finish includes the
            // stake.
            seat.roundStart = seat.money;
            seat.money -= kStake;
        }
        _betOpen = true;
        t.sendGame(R"({"evt":"start_bet","data":")" + std::to_string(kBetMillis / 1000) + R"("})");
    });
    after(1500, [this](TableLink& t) { offer(t, "bob", local().name, 1); });
    after(800, [this](TableLink& t) {
        offer(t, "cat", "dan", 2);
        // The reference is fetched after offer has appended the bet, since growing the vector can
        // move its elements.
        accept(t, _bets.back());
    });
    // Betting stays open for its time, or until the player has answered bob.
    waitFor(kBetMillis - 4000, [this] {
        for (const Bet& bet : _bets)
            if (bet.maker == "bob" && !bet.confirmed) return false;
        return true;
    }, [](TableLink&) {});
    // With the 1500 and 800 ms before the wait, its 8000 ms at most and the 1500 ms here, betting
    // closes after about 11.8 seconds, just inside the 12 announced.
    after(1500, [this](TableLink& t) {
        _betOpen = false;
        deal();
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(local().codes) + R"(,"deckCount":)" +
                   std::to_string(_deck.size()) + R"(,"nextTurn":""})");
    });
    after(2000, [this](TableLink& t) {
        for (Seat& seat : _seats)
            if (score(seat.codes) >= 8)
                t.sendGame(R"({"evt":"has_Vevi","arr":)" + codeList(seat.codes) + R"(,"nextTurn":)" +
                           quoted(seat.name) + "}");
    });
    after(800, [this](TableLink& t) {
        // A player holding 8 or 9 gets no choice: the flag stays false, so the wait below has
        // nothing to wait for and a draw answer is ignored.
        _drawOpen = score(local().codes) < 8;
        t.sendGame(R"({"evt":"draw_card","data":""})");
    });
    waitFor(kDrawMillis, [this] { return !_drawOpen || _choice >= 0; }, [this](TableLink& t) {
        // Closed before the card is dealt, so a late answer changes nothing. Without an answer
        // _choice is still -1 and the player stands.
        _drawOpen = false;
        if (_choice == 1) thirdCard(t, local());
    });
    for (size_t i = 1; i < 4; ++i)
        after(500, [this, i](TableLink& t) {
            Seat& seat = _seats[i];
            // Scripted seats draw on 0 to 4 and stand on 5 or more, so they never break a Vevi.
            if (score(seat.codes) <= 4) thirdCard(t, seat);
        });
    after(1500, [this](TableLink& t) { finish(t); });
    // A step without action that keeps the result on show before another round is planned.
    after(kNextRoundMillis, nullptr);
}

void BohnScript::deal() {
    _deck = shuffledDeck(_random);
    for (Seat& seat : _seats) {
        seat.codes = dealTwo(_deck);
    }
}

void BohnScript::offer(TableLink& table, const std::string& maker, const std::string& receiver, int amount) {
    Bet bet;
    bet.maker = maker;
    bet.receiver = receiver;
    bet.amount = amount;
    _bets.push_back(bet);
    table.sendGame(R"({"evt":"make_bet","makeBet":)" + quoted(maker) + R"(,"recvBet":)" + quoted(receiver) +
                   R"(,"amount":)" + std::to_string(amount) + "}");
}

void BohnScript::accept(TableLink& table, Bet& bet) {
    // A repeated accept must not take the chips a second time.
    if (bet.confirmed) return;
    Seat* maker = seatNamed(bet.maker);
    Seat* receiver = seatNamed(bet.receiver);
    const int64_t chips = kStake * bet.amount;
    // Both seats must cover the bet from what is left after the stake, and nothing is taken unless
    // both can. A bet refused here stays unconfirmed, and finish skips it.
    if (maker == nullptr || receiver == nullptr || maker->money < chips || receiver->money < chips) {
        log("bet of " + bet.maker + " and " + bet.receiver + " not covered: dropped");
        return;
    }
    bet.confirmed = true;
    maker->money -= chips;
    receiver->money -= chips;
    // The inner object is sent as a quoted string, so the client has to parse "data" once more.
    const std::string data = R"({"makeBet":)" + quoted(bet.maker) + R"(,"recvBet":)" + quoted(bet.receiver) +
                             R"(,"amount":)" + std::to_string(bet.amount) + "}";
    table.sendGame(R"({"evt":"accept_bet","data":)" + quoted(data) + "}");
}

void BohnScript::thirdCard(TableLink& table, Seat& seat) {
    // A hand takes at most one extra card.
    if (seat.codes.size() != 2 || _deck.empty()) return;
    drawInto(seat.codes, _deck);
    table.sendGame(R"({"evt":"bc","N":)" + quoted(seat.name) + R"(,"C":)" + std::to_string(seat.codes.back()) + "}");
}

// The strongest hand takes the pot (the first seat on a tie); each accepted
// bet goes to the stronger of its two hands, and a tie returns it.
void BohnScript::finish(TableLink& table) {
    size_t best = 0;
    for (size_t i = 1; i < _seats.size(); ++i)
        if (strength(_seats[i].codes) > strength(_seats[best].codes)) best = i;
    const int64_t pot = kStake * static_cast<int64_t>(_seats.size());
    _seats[best].money += pot;
    std::string resolve;
    for (const Bet& bet : _bets) {
        if (!bet.confirmed) continue;
        // Neither pointer can be null here, since accept confirms a bet after finding both seats.
        Seat* maker = seatNamed(bet.maker);
        Seat* receiver = seatNamed(bet.receiver);
        const int64_t chips = kStake * bet.amount;
        const int a = strength(maker->codes);
        const int b = strength(receiver->codes);
        if (a == b) {
            maker->money += chips;
            receiver->money += chips;
            continue;
        }
        Seat* winner = a > b ? maker : receiver;
        // Both sides paid at acceptance, so the winner gets both shares: a bet of 2 took 2000 from
        // each and pays 4000, a gain of 2000.
        winner->money += 2 * chips;
        resolve += (resolve.empty() ? "" : ",") + std::string(R"({"winner":)") + quoted(winner->name) +
                   R"(,"makeBet":)" + quoted(bet.maker) + R"(,"recvBet":)" + quoted(bet.receiver) + R"(,"amount":)" +
                   std::to_string(bet.amount) + R"(,"agWin":)" + std::to_string(2 * chips) + "}";
    }
    std::string data;
    for (const Seat& seat : _seats)
        data += (data.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"diem":)" +
                std::to_string(score(seat.codes)) + R"(,"arrCard":)" + codeList(seat.codes) + R"(,"M":)" +
                std::to_string(seat.money - seat.roundStart) + R"(,"AG":)" + std::to_string(seat.money) +
                R"(,"level":3})";
    table.sendGame(R"({"evt":"finish","data":)" + quoted("[" + data + "]") + R"(,"winnerName":)" +
                   quoted(_seats[best].name) + R"(,"potWin":)" + std::to_string(pot - kStake) +
                   R"(,"betResolve":[)" + resolve + "]}");
    // Stored before the counter rises, so a thread that sees the new count reads the money of that
    // round or a later one.
    playerMoneyAfterRound.store(local().money);
    roundsFinished.fetch_add(1);
    log("round finished; the pot to " + _seats[best].name);
}

void BohnScript::onGamePacket(TableLink& table, const std::string& json) {
    // Must come before local(), which reads the first seat.
    if (_seats.empty()) {
        log("a request before the player is seated: ignored");
        return;
    }
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    auto text = [&request](const char* key) { return request.text(key); };
    auto number = [&request](const char* key) {
        const rapidjson::Value* value = request.member(key);
        // A missing or non-integer value becomes 0, which the amount check below refuses.
        return value != nullptr && value->IsInt() ? value->GetInt() : 0;
    };
    const std::string evt = text("evt");
    const std::string me = local().name;
    if (evt == "make_bet") {
        const std::string receiver = text("recvBet");
        const int amount = number("amount");
        Seat* other = seatNamed(receiver);
        // One offer of the player to a seat a round, however often it is sent.
        const bool offered = std::any_of(_bets.begin(), _bets.end(), [&](const Bet& bet) {
            return bet.maker == me && bet.receiver == receiver;
        });
        if (!_betOpen || other == nullptr || other->local || (amount != 1 && amount != 2) || offered) {
            log("offer to \"" + receiver + "\" ignored");
            return;
        }
        offer(table, me, receiver, amount);
        accept(table, _bets.back());
        offersTaken.fetch_add(1);
    } else if (evt == "accept_bet" || evt == "accept_all") {
        if (!_betOpen) {
            log(evt + " outside betting: ignored");
            return;
        }
        // An empty maker matches every offer, which is how "accept_all" takes all open ones in the
        // same loop.
        const std::string maker = evt == "accept_bet" ? text("makeBet") : std::string();
        for (Bet& bet : _bets)
            if (bet.receiver == me && !bet.confirmed && (maker.empty() || bet.maker == maker)) {
                accept(table, bet);
                acceptsTaken.fetch_add(1);
            }
    } else if (evt == "draw_card") {
        const rapidjson::Value* confirm = request.member("confirm");
        // The first answer of a round is final.
        if (!_drawOpen || _choice >= 0 || confirm == nullptr || !confirm->IsBool()) {
            log("draw answer ignored");
            return;
        }
        _choice = confirm->GetBool() ? 1 : 0;
        drawAnswers.fetch_add(1);
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
