/*
 * Plays four-seat rounds in which three seats each bet against the banker. onJoined fills the
 * seats and planRound queues one round's steps, which onTick runs against the clock before
 * planning the next. Steps and incoming requests meet in shared state: onGamePacket records a bet
 * or an arrangement in the player's seat, and the queued waits end on seeing it. The flags
 * _betOpen and _sortOpen decide when a request counts. Cards come from deal, which follows the
 * bets, and finish scores each hand in the order its codes then stand, so arranging must come
 * before it.
 */
#include "BoogyiScript.h"

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace tableserver {

namespace {

constexpr int64_t kSeatMoney = 1000000;
constexpr int64_t kBetMillis = 10000;
constexpr int64_t kSortMillis = 15000;
constexpr int64_t kNextRoundMillis = 12000;

int rankOf(int code) { return cards::rankOf(code, AceIs::High); }

int sum(const std::vector<int>& codes, size_t from, size_t to) {
    int s = 0;
    for (size_t i = from; i < to && i < codes.size(); ++i) s += BoogyiScript::value(codes[i]);
    return s;
}

}  // namespace

// Ranks are read ace high, so the ace arrives as 14 and is turned into 1 here. Faces keep 11 to
// 13: a king, a 4 and a 3 add up to 20, a multiple of ten.
int BoogyiScript::value(int code) {
    const int rank = rankOf(code);
    return rank == 14 ? 1 : rank;
}

// The checks run from the top kind down because hands can fit two: four aces and a 6 also add up
// to 10, yet score 40. The first two kinds ignore the order of the codes; the rest depend on which
// three stand first. K 4 3 | 2 5 gives 20 for the three and 7 for the two, so 7. A hand that is
// not five codes scores -1.
int BoogyiScript::strength(const std::vector<int>& hand) {
    if (hand.size() != 5) return -1;
    int aces = 0;
    for (int code : hand) aces += rankOf(code) == 14 ? 1 : 0;
    if (aces == 4) return 40;
    if (sum(hand, 0, 5) == 10) return 30;
    if (sum(hand, 0, 3) % 10 != 0) return -1;
    const int two = sum(hand, 3, 5) % 10;
    return two == 0 ? 20 : two;
}

// Tries each of the ten ways to pick three of five. All valid splits of one hand score alike,
// since the two are left with the total's remainder by ten (27 in all gives 7), so the first one
// found stays. When nothing beats the order given, that order is returned, which also covers hands
// of 40, 30 or -1.
std::vector<int> BoogyiScript::arrange(const std::vector<int>& codes) {
    std::vector<int> best = codes;
    if (codes.size() != 5) return best;
    int bestStrength = strength(best);
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            for (int c = b + 1; c < 5; ++c) {
                std::vector<int> hand = {codes[a], codes[b], codes[c]};
                for (int i = 0; i < 5; ++i)
                    if (i != a && i != b && i != c) hand.push_back(codes[i]);
                const int s = strength(hand);
                if (s > bestStrength) {
                    bestStrength = s;
                    best = hand;
                }
            }
    return best;
}

// Takes a result of strength, not a card count. Points 1 to 9 and a broken hand's -1 all fall
// through to 1.
int BoogyiScript::multiplier(int s) {
    if (s >= 40) return 4;
    if (s >= 30) return 3;
    if (s >= 20) return 2;
    return 1;
}

BoogyiScript::BoogyiScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void BoogyiScript::log(const std::string& line) const { scriptLog(_log, "boogyi", line); }

// The order of seating matters: banker() and local() are fixed at indexes 0 and 1, and planRound
// bets for indexes 2 and 3. The plan and both phase flags are cleared because a join may follow a
// round that was cut short.
void BoogyiScript::onJoined(TableLink& table) {
    _seats.clear();
    Seat bank;
    bank.name = kBanker;
    bank.money = kSeatMoney;
    _seats.push_back(bank);
    addSeats(_seats, table.playerName(), table.playerMoney(), {"cat", "dan"}, kSeatMoney);
    _plan.reset();
    _betOpen = _sortOpen = false;
    std::string list;
    int64_t id = 100;
    for (const Seat& seat : _seats)
        list += (list.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"chipStack":)" +
                std::to_string(seat.money) + R"(,"AG":)" + std::to_string(seat.money) +
                R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true,"id":)" + std::to_string(id++) + "}";
    table.sendGame(stableMessage(kStake, table.tableId(), list, R"(,"ownerName":)" + quoted(kBanker)));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planRound(true);
}

void BoogyiScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

void BoogyiScript::planRound(bool first) {
    // Bets and hands are cleared at the start of a round, not in finish. The later waits rely on
    // it: a bet or sorted flag left from the last round would end them at once.
    after(first ? 200 : 0, [this](TableLink& t) {
        for (Seat& seat : _seats) {
            seat.bet = 0;
            seat.codes.clear();
            seat.sorted = false;
        }
        t.sendGame(R"({"evt":"timeToStart","data":"4"})");
    });
    after(4000, [this](TableLink& t) {
        _betOpen = true;
        t.sendGame(R"({"evt":"start_bet","data":")" + std::to_string(kBetMillis / 1000) + R"("})");
    });
    after(1200, [this](TableLink& t) { takeBet(t, _seats[2], 2 * kStake); });
    after(400, [this](TableLink& t) { takeBet(t, _seats[3], 3 * kStake); });
    // Waits 8000 ms, less than the ten seconds announced. A seat holding less than the stake ends
    // the wait too, as no stake can be placed for it; it stays at bet 0 and finish passes it over.
    waitFor(kBetMillis - 2000, [this] { return local().bet > 0 || local().money < kStake; }, [this](TableLink& t) {
        if (local().bet == 0 && local().money >= kStake) {
            log("no bet from " + local().name + ": the stake is placed");
            takeBet(t, local(), kStake);
        }
    });
    // Betting closes before the cards are dealt, so no bet can be made with the hand in view.
    after(1000, [this](TableLink& t) {
        _betOpen = false;
        deal();
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(local().codes) + "}");
    });
    after(3000, [this](TableLink& t) {
        _sortOpen = true;
        t.sendGame(R"({"evt":"start_sort","data":")" + std::to_string(kSortMillis / 1000) + R"("})");
    });
    waitFor(kSortMillis - 1000, [this] { return local().sorted; }, [this](TableLink& t) {
        _sortOpen = false;
        // A hand the player sent in stays as it is, even if a better split exists; only an
        // unanswered one goes through arrange.
        if (!local().sorted) {
            log("no arrangement from " + local().name + ": the server arranges");
            local().codes = arrange(local().codes);
        }
        t.sendGame(R"({"evt":"sort"})");
    });
    after(1500, [this](TableLink& t) { finish(t); });
    // An empty step that just holds the finished table for twelve seconds before the next round is
    // planned.
    after(kNextRoundMillis, nullptr);
}

void BoogyiScript::deal() {
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 1);
    // The player's hand is dealt from decks until it holds a split, with the
    // three first, so the demo can always arrange it.
    for (int tries = 0; tries < 100; ++tries) {
        std::shuffle(deck.begin(), deck.end(), _random);
        const std::vector<int> mine(deck.begin(), deck.begin() + 5);
        const std::vector<int> split = arrange(mine);
        // Accepts 1 to 9 and 20. Hands of 30 and 40 are dealt again along with -1, because they
        // score without needing a three that makes a multiple of ten.
        if (strength(split) >= 0 && strength(split) < 30) {
            // The split holds the same five codes in another order, so writing it over the first
            // five slots keeps every code in the deck once.
            std::copy(split.begin(), split.end(), deck.begin());
            break;
        }
    }
    local().codes.assign(deck.begin(), deck.begin() + 5);
    // The other seats take slots 5 to 19, past the player's five, and are arranged at once since
    // no request will come for them.
    size_t next = 5;
    for (Seat& seat : _seats) {
        if (seat.local) continue;
        seat.codes.assign(deck.begin() + static_cast<std::ptrdiff_t>(next),
                          deck.begin() + static_cast<std::ptrdiff_t>(next + 5));
        seat.codes = arrange(seat.codes);
        next += 5;
    }
}

// The bet stays part of seat.money; finish later applies only the win or loss. The counter also
// moves when the stake is placed for a player who did not bet.
void BoogyiScript::takeBet(TableLink& table, Seat& seat, int64_t amount) {
    seat.bet = amount;
    if (seat.local) betsTaken.fetch_add(1);
    table.sendGame(R"({"evt":"make_bet","playerName":)" + quoted(seat.name) + R"(,"amount":)" +
                   std::to_string(amount) + "}");
}

// Each seat against the banker: the stronger hand wins the bet times its
// kind's multiplier; a tie or a broken hand on both sides pays nothing.
void BoogyiScript::finish(TableLink& table) {
    // The banker's strength is worked out once, and the loop starts at 1 to leave that seat out. A
    // seat without a bet keeps change 0 and multiplier 1.
    const int bank = strength(banker().codes);
    int64_t bankerChange = 0;
    std::vector<int64_t> changes(_seats.size(), 0);
    std::vector<int> multipliers(_seats.size(), 1);
    for (size_t i = 1; i < _seats.size(); ++i) {
        Seat& seat = _seats[i];
        if (seat.bet == 0) continue;
        const int mine = strength(seat.codes);
        int64_t change = 0;
        if (mine > bank) {
            multipliers[i] = multiplier(mine);
            change = seat.bet * multipliers[i];
        } else if (mine < bank) {
            multipliers[i] = multiplier(bank);
            // The winner's kind sets the rate, so a loss uses the banker's, capped at what the
            // seat has. A bet of 3000 against a 20 costs 6000, but a seat with 5000 loses 5000.
            change = -std::min(seat.bet * multipliers[i], seat.money);
        }
        changes[i] = change;
        // What a seat gains the banker loses, so the round adds up to zero: seats at +1000, -2000
        // and +6000 leave the banker at -5000.
        bankerChange -= change;
    }
    changes[0] = bankerChange;
    std::string data;
    for (size_t i = 0; i < _seats.size(); ++i) {
        Seat& seat = _seats[i];
        seat.money += changes[i];
        // Both bounds stop at the hand's size, so a hand of fewer than three codes gives a short
        // or empty list instead of reading past its end.
        const std::vector<int> three(seat.codes.begin(), seat.codes.begin() + std::min<size_t>(3, seat.codes.size()));
        const std::vector<int> two(seat.codes.begin() + std::min<size_t>(3, seat.codes.size()), seat.codes.end());
        data += (data.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"bet":)" +
                std::to_string(seat.bet) + R"(,"M":)" + std::to_string(changes[i]) + R"(,"chipStack":)" +
                std::to_string(seat.money) + R"(,"AG":)" + std::to_string(seat.money) + R"(,"X":)" +
                std::to_string(multipliers[i]) + R"(,"arr3Card":)" + codeList(three) + R"(,"arr2Card":)" +
                codeList(two) + R"(,"level":3})";
    }
    table.sendGame(R"({"evt":"finish","data":)" + quoted("[" + data + "]") + "}");
    // The money is stored before the round is counted, so a thread that sees the new count also
    // finds that round's money.
    playerMoneyAfterRound.store(local().money);
    roundsFinished.fetch_add(1);
    log("round finished; the banker " + std::to_string(bankerChange));
}

void BoogyiScript::onGamePacket(TableLink& table, const std::string& json) {
    // local() and banker() index the seats unchecked, so requests are turned away until both
    // exist.
    if (_seats.size() < 2) {
        log("a request before the player is seated: ignored");
        return;
    }
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    auto member = [&request](const char* key) { return request.member(key); };
    const std::string evt = request.text("evt");
    if (evt == "make_bet") {
        const rapidjson::Value* a = member("amount");
        // A missing or non-integer amount becomes 0, which the lower bound of 1 then refuses.
        const int64_t amount = a != nullptr && a->IsInt64() ? a->GetInt64() : 0;
        if (!_betOpen || local().bet > 0) {
            log("bet of " + std::to_string(amount) + " outside betting: ignored");
        } else if (amount < 1 || amount > local().money || amount > banker().money) {
            log("bet of " + std::to_string(amount) + " out of bounds: ignored");
        } else {
            takeBet(table, local(), amount);
        }
    } else if (evt == "sort") {
        const rapidjson::Value* arr = member("arr");
        std::vector<int> codes;
        if (arr != nullptr && arr->IsArray())
            for (const rapidjson::Value& v : arr->GetArray())
                if (v.IsInt()) codes.push_back(v.GetInt());
        // The three raised cards (the two left over follow in dealt order),
        // or all five with the three first.
        std::vector<int> hand = codes;
        // With 5 9 12 30 41 dealt and 9 30 41 raised, the hand becomes 9 30 41 5 12.
        if (codes.size() == 3)
            for (int code : local().codes)
                if (std::find(codes.begin(), codes.end(), code) == codes.end()) hand.push_back(code);
        // Sorted copies are compared, so any order of the dealt codes passes while a foreign,
        // missing or repeated code fails. Raising 9 9 30 from that hand leaves three to append and
        // makes six codes, which cannot match.
        std::vector<int> a = hand, b = local().codes;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (!_sortOpen || local().sorted || a != b) {
            log("arrangement ignored");
            return;
        }
        // The split is not scored here: three codes that miss a multiple of ten are accepted, and
        // finish judges them as they stand.
        local().codes = hand;
        local().sorted = true;
        sortsTaken.fetch_add(1);
    } else if (evt == "tip") {
        table.sendGame(R"({"evt":"tip","N":)" + quoted(local().name) + R"(,"AGTip":500})");
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
