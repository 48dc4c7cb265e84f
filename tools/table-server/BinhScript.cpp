/*
 * Runs a thirteen-card Binh table for one player and three scripted seats. planRound queues the
 * timed steps of a round: countdown, deal, the scripted submissions, a wait for the player, then
 * scoring and the "finish" message. The player's arrangement comes in through onGamePacket and is
 * taken only while _arranging is set. Scoring rests on rowStrength, whose vectors compareRows
 * orders; score uses them to find fouls and sweeps, then settles each pair of seats once, so that
 * what one wins the other loses.
 */
#include "BinhScript.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

namespace tableserver {

namespace {

constexpr int64_t kSeatMoney = 1000000;
constexpr int64_t kNextRoundMillis = 35000;
// After the deal: the scripted seats submit 6, 9 and 12 s in; the player has
// until the client's own countdown has run out, and a little more.
constexpr int64_t kFirstBotMillis = 6000;
constexpr int64_t kBotGapMillis = 3000;
// The 12000 is what the scripted seats' steps have already used, 6000 + 3000 + 3000, because this
// wait starts after the last of them. Another seat or a different gap changes that figure.
constexpr int64_t kPlayerLimitMillis = BinhScript::kArrangeSeconds * 1000 + 2000 - 12000;
// Points a special hand takes from each seat without one (or with a lower
// one), grand dragon first.
constexpr int kSpecialPoints[6] = {36, 26, 20, 12, 8, 6};

int rankOf(int code) { return cards::rankOf(code, AceIs::High); }
int suitOf(int code) { return cards::suitOf(code); }

// Cuts one row out of a hand; a hand too short for it gives an empty row instead of reading past
// the end.
std::vector<int> rowOf(const std::vector<int>& hand, size_t start, size_t size) {
    if (hand.size() < start + size) return {};
    return std::vector<int>(hand.begin() + static_cast<long>(start), hand.begin() + static_cast<long>(start + size));
}

// The top rank of a run of the distinct ranks (ace high or low), 0 for none.
int runTop(std::vector<int> ranks) {
    // Needs at least one rank. An ace is tried high first, then as 1: 10 to ace gives 14, while 2,
    // 3, 4, 5 and ace become 1 to 5 and give 5, the lowest five-card run.
    std::sort(ranks.begin(), ranks.end());
    if (std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end()) return 0;
    if (ranks.back() - ranks.front() == static_cast<int>(ranks.size()) - 1) return ranks.back();
    if (ranks.back() == 14) {
        ranks.back() = 1;
        std::sort(ranks.begin(), ranks.end());
        if (ranks.back() - ranks.front() == static_cast<int>(ranks.size()) - 1) return ranks.back();
    }
    return 0;
}

bool oneSuit(const std::vector<int>& codes) {
    for (int code : codes)
        if (suitOf(code) != suitOf(codes.front())) return false;
    return !codes.empty();
}

}  // namespace

// Returns a vector that compares element by element: first the kind, 0 for loose cards up to 8 for
// a straight flush, then the ranks that break ties. 9 9 9 4 4 gives {6, 9, 9, 9, 4, 4}. Straights
// carry only their top rank, so a low ace does not count as 14.
std::vector<int> BinhScript::rowStrength(const std::vector<int>& codes) {
    std::map<int, int> counts;
    std::vector<int> ranks;
    for (int code : codes) {
        ++counts[rankOf(code)];
        ranks.push_back(rankOf(code));
    }
    // Ranks by how often they come, then by rank, highest first.
    std::vector<std::pair<int, int>> groups;
    for (const auto& [rank, n] : counts) groups.emplace_back(n, rank);
    // Sorting through reverse iterators puts the largest group first, so the pair in K 5 5 leads
    // the tie-break although the king is higher: {1, 5, 5, 13}.
    std::sort(groups.rbegin(), groups.rend());
    std::vector<int> order;
    for (const auto& [n, rank] : groups) order.insert(order.end(), static_cast<size_t>(n), rank);

    int kind = 0;
    const int most = groups.empty() ? 0 : groups[0].first;
    const int second = groups.size() > 1 ? groups[1].first : 0;
    if (codes.size() == 5) {
        const int top = runTop(ranks);
        const bool flush = oneSuit(codes);
        // Has to come before the plain flush and straight tests, which would both match these
        // cards.
        if (top != 0 && flush) return {8, top};
        if (most == 4)
            kind = 7;
        else if (most == 3 && second == 2)
            kind = 6;
        else if (flush)
            kind = 5;
        else if (top != 0)
            return {4, top};
        else if (most == 3)
            kind = 3;
        else if (most == 2 && second == 2)
            kind = 2;
        else if (most == 2)
            kind = 1;
    } else {
        // A three-card row knows only three of a kind, a pair or loose cards; runs and suits do
        // not count in it.
        kind = most >= 3 ? 3 : most == 2 ? 1 : 0;
    }
    order.insert(order.begin(), kind);
    return order;
}

// Gives exactly -1, 0 or 1, and the scoring relies on that: three won rows must add up to 3. When
// a front row matches the start of a five-card row, the shorter vector is the lower one, so the
// front is not the stronger.
int BinhScript::compareRows(const std::vector<int>& a, const std::vector<int>& b) {
    const std::vector<int> sa = rowStrength(a), sb = rowStrength(b);
    if (sa == sb) return 0;
    return sa > sb ? 1 : -1;
}

// Greedy: the best five of all thirteen cards go to the back, the best five of the remaining eight
// to the middle. The back cannot be weaker than the middle, since the middle's five were available
// to it as well. Anything but thirteen cards comes back unchanged.
std::vector<int> BinhScript::arrangeValid(const std::vector<int>& dealt) {
    if (dealt.size() != 13) return dealt;
    // The strongest five of cards, as indexes into it.
    auto bestFive = [](const std::vector<int>& cards) {
        std::vector<int> best;
        const int n = static_cast<int>(cards.size());
        // Tries every choice of five, 1287 for thirteen cards and 56 for eight. Only a strictly
        // stronger pick replaces the best, so among equals the first one found stays.
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b)
                for (int c = b + 1; c < n; ++c)
                    for (int d = c + 1; d < n; ++d)
                        for (int e = d + 1; e < n; ++e) {
                            std::vector<int> pick = {cards[a], cards[b], cards[c], cards[d], cards[e]};
                            if (best.empty() || compareRows(pick, best) > 0) best = pick;
                        }
        return best;
    };
    auto without = [](std::vector<int> cards, const std::vector<int>& taken) {
        // Each taken card must be present, as erasing the end iterator is undefined; here the
        // taken cards were always picked from the same list.
        for (int code : taken) cards.erase(std::find(cards.begin(), cards.end(), code));
        return cards;
    };
    std::vector<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end(), [](int a, int b) { return rankOf(a) < rankOf(b); });
    const std::vector<int> back = bestFive(sorted);
    const std::vector<int> rest = without(sorted, back);
    const std::vector<int> middle = bestFive(rest);
    std::vector<int> hand = without(rest, middle);
    hand.insert(hand.end(), middle.begin(), middle.end());
    hand.insert(hand.end(), back.begin(), back.end());
    if (isFoul(hand)) return sorted;
    return hand;
}

// Rows must not get weaker from front to back; equal rows are allowed. A hand without exactly
// thirteen cards counts as foul.
bool BinhScript::isFoul(const std::vector<int>& hand) {
    if (hand.size() != 13) return true;
    const std::vector<int> front = rowOf(hand, 0, 3), middle = rowOf(hand, 3, 5), back = rowOf(hand, 8, 5);
    return compareRows(front, middle) > 0 || compareRows(middle, back) > 0;
}

// Tests run from the strongest special (15) down to the weakest (10), so a hand that fits several
// gets the best. Codes 12 to 15 depend only on the cards, while 11 and 10 depend on how they are
// split into rows.
int BinhScript::specialOf(const std::vector<int>& hand) {
    if (hand.size() != 13) return 0;
    std::set<int> ranks;
    std::map<int, int> counts;
    bool black = true, red = true;
    for (int code : hand) {
        ranks.insert(rankOf(code));
        ++counts[rankOf(code)];
        black = black && suitOf(code) <= 2;
        red = red && suitOf(code) >= 3;
    }
    if (ranks.size() == 13) return oneSuit(hand) ? 15 : 14;
    if (black || red) return 13;
    int pairs = 0;
    // Four of a kind counts as two pairs and three of a kind as one, so 3 + 5 x 2 cards also make
    // six pairs.
    for (const auto& entry : counts) pairs += entry.second / 2;
    if (pairs == 6) return 12;
    const std::vector<int> front = rowOf(hand, 0, 3), middle = rowOf(hand, 3, 5), back = rowOf(hand, 8, 5);
    auto ranksOf = [](const std::vector<int>& row) {
        std::vector<int> out;
        for (int code : row) out.push_back(rankOf(code));
        return out;
    };
    if (runTop(ranksOf(front)) && runTop(ranksOf(middle)) && runTop(ranksOf(back))) return 11;
    if (oneSuit(front) && oneSuit(middle) && oneSuit(back)) return 10;
    return 0;
}

BinhScript::BinhScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {
    // settlePair picks from this list by row and kind: index 0 for the front, 2, 3 and 5 for the
    // middle, 8 and 10 for the back.
    _bonusScore = {3, 0, 4, 8, 0, 10, 0, 0, 4, 0, 5, 0, 0};
    // These are the values the client is told, while settlePair pays from kSpecialPoints; the two
    // lists have to stay equal.
    _instantWin = {36, 26, 20, 12, 8, 6};
}

void BinhScript::log(const std::string& line) const { scriptLog(_log, "binh", line); }

void BinhScript::onJoined(TableLink& table) {
    _seats.clear();
    addSeats(_seats, table.playerName(), table.playerMoney(), {"bob", "cat", "dan"}, kSeatMoney);
    _plan.reset();
    _arranging = false;

    table.sendGame(
        stableMessage(kStake, table.tableId(), seatList(_seats), "",
                      R"(,"bonusScore":)" + codeList(_bonusScore) + R"(,"instantWin":)" + codeList(_instantWin)));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planRound(true);
}

void BinhScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

void BinhScript::planRound(bool first) {
    sendAfter(first ? 500 : 0, R"({"evt":"countdowntostart","data":)" + quoted(std::to_string(kStartSeconds)) + "}");
    after(kStartSeconds * 1000, [this](TableLink& t) {
        deal();
        _arranging = true;
        t.sendGame(R"({"evt":"lc","data":)" + quoted(codeList(local().dealt)) + R"(,"T":)" +
                   std::to_string(kArrangeSeconds) + "}");
    });
    // The step keeps the seat's index and looks the seat up when it runs.
    for (size_t i = 1; i < _seats.size(); ++i)
        after(i == 1 ? kFirstBotMillis : kBotGapMillis, [this, i](TableLink& t) { submitBot(t, _seats[i]); });
    // Ends early once the player has submitted. Until this step runs the player may still withdraw
    // or send another arrangement, even after an early submission.
    _plan.waitFor(
        kPlayerLimitMillis, [this] { return local().submitted; },
        [this](TableLink&) {
            _arranging = false;
            if (!local().submitted) log("no arrangement from " + local().name + ": the dealt order counts");
        });
    after(500, [this](TableLink& t) {
        // Must come before the entries are built, since they report the points, the change and the
        // new money that it works out.
        score();
        std::string list;
        for (const Seat& seat : _seats) list += (list.empty() ? "" : ",") + entry(seat);
        t.sendGame(R"({"evt":"finish","data":)" + quoted("[" + list + "]") + "}");
        // Money first, then the counter, so a reader that sees the new count finds this round's
        // money.
        playerMoneyAfterRound.store(local().money);
        roundsFinished.fetch_add(1);
        log("round finished; " + local().name + " " + std::to_string(local().change));
    });
    after(kNextRoundMillis, nullptr);
}

void BinhScript::deal() {
    const std::vector<int> deck = shuffledDeck(_random);
    for (size_t i = 0; i < _seats.size(); ++i) {
        Seat& seat = _seats[i];
        // Seat i takes cards 13i to 13i + 12, so seat 1 gets 13 to 25. Four seats use up a deck of
        // 52, leaving no room for a fifth.
        seat.dealt.assign(deck.begin() + static_cast<long>(13 * i), deck.begin() + static_cast<long>(13 * (i + 1)));
        seat.hand = seat.dealt;
        seat.submitted = seat.declared = false;
    }
}

// A scripted seat lays out a valid hand: the strongest five at the back, the
// strongest five of the rest in the middle, the last three in front (a
// foul seat would score nothing the player could follow).
void BinhScript::submitBot(TableLink& table, Seat& seat) {
    seat.hand = arrangeValid(seat.dealt);
    seat.submitted = true;
    table.sendGame(R"({"evt":"fsc","Name":)" + quoted(seat.name) + "}");
}

void BinhScript::score() {
    for (Seat& seat : _seats) {
        // A withdrawn arrangement is still in seat.hand, so a seat that has not submitted goes
        // back to the dealt order here.
        if (!seat.submitted) seat.hand = seat.dealt;
        seat.change = 0;
        for (int r = 0; r < 3; ++r) seat.points[r] = seat.bonus[r] = 0;
        // A special hand counts only when declared; an undeclared one is scored row by row. A
        // valid special also lifts the foul check below, as its rows are not compared.
        seat.special = seat.declared ? specialOf(seat.hand) : 0;
        if (seat.declared && seat.special == 0) log(seat.name + " declared no special hand: scored as arranged");
        seat.foul = seat.special == 0 && isFoul(seat.hand);
        seat.wins.clear();
    }
    // A seat wins all when it sweeps every opponent (specials aside).
    std::vector<bool> winsAll(_seats.size(), _seats.size() > 2);
    // This pass has to finish before any pair is settled, because settlePair needs both seats'
    // win-all state to decide where a sweep's doubling goes. With two seats nobody wins all.
    for (size_t i = 0; i < _seats.size(); ++i)
        for (size_t j = 0; j < _seats.size(); ++j) {
            if (i == j) continue;
            int rows[3];
            // One opponent with a special hand is enough to rule out winning all, as is a special
            // hand of the seat's own. rows is read only when rowResults has filled it.
            if (!rowResults(_seats[i], _seats[j], rows) || rows[0] + rows[1] + rows[2] != 3) winsAll[i] = false;
        }
    for (size_t i = 0; i < _seats.size(); ++i)
        for (size_t j = i + 1; j < _seats.size(); ++j) {
            // The net is in points from the first seat's side; times the stake it is added to one
            // and taken from the other, so all changes sum to zero.
            const int net = settlePair(_seats[i], _seats[j], winsAll[i], winsAll[j]);
            _seats[i].change += net * kStake;
            _seats[j].change -= net * kStake;
        }
    for (Seat& seat : _seats) seat.money += seat.change;
}

// Fills rows with 1, 0 or -1 from a's side. Returns false and leaves rows unset when either seat
// has a special hand.
bool BinhScript::rowResults(const Seat& a, const Seat& b, int rows[3]) const {
    if (a.special > 0 || b.special > 0) return false;
    static const size_t kStart[3] = {0, 3, 8}, kSize[3] = {3, 5, 5};
    for (int r = 0; r < 3; ++r) {
        // Two foul hands draw every row. A single foul hand loses all three, which makes it a
        // sweep for the other seat.
        if (a.foul && b.foul) rows[r] = 0;
        else if (a.foul || b.foul) rows[r] = a.foul ? -1 : 1;
        else rows[r] = compareRows(rowOf(a.hand, kStart[r], kSize[r]), rowOf(b.hand, kStart[r], kSize[r]));
    }
    return true;
}

int BinhScript::settlePair(Seat& a, Seat& b, bool aWinsAll, bool bWinsAll) {
    int rows[3];
    if (!rowResults(a, b, rows)) {
        // Special hands: the stronger takes its points, shown by the special effect from the win list.
        if (a.special == b.special) return 0;
        if (a.special > b.special) {
            // Specials run from 15 down to 10, so 15 - special indexes the points: 15 pays 36 and
            // 10 pays 6. The higher one is above 0 here, which keeps the index in range.
            a.wins.emplace_back(b.name, kSpecialPoints[15 - a.special]);
            return kSpecialPoints[15 - a.special];
        }
        b.wins.emplace_back(a.name, kSpecialPoints[15 - b.special]);
        return -kSpecialPoints[15 - b.special];
    }
    static const size_t kStart[3] = {0, 3, 8}, kSize[3] = {3, 5, 5};
    const int sum = rows[0] + rows[1] + rows[2];
    const bool aSweeps = sum == 3, bSweeps = sum == -3;
    // A sweep doubles the rows; a win-all seat's doubling goes to its win list instead.
    const bool inList = (aSweeps && aWinsAll) || (bSweeps && bWinsAll);
    // Both routes move the same points: a lone sweep gives 3 rows x 2 = 6, a win-all sweep 3 rows
    // x 1 plus 3 from the win list. Row bonuses are never doubled.
    const int times = (aSweeps || bSweeps) && !inList ? 2 : 1;
    int net = 0;
    for (int r = 0; r < 3; ++r) {
        a.points[r] += rows[r] * times;
        b.points[r] -= rows[r] * times;
        net += rows[r] * times;
        // The winner of a strong row takes its bonus.
        if (rows[r] == 0) continue;
        const Seat& winner = rows[r] > 0 ? a : b;
        // The winner cannot be foul here: a foul hand loses its rows or, against another foul
        // hand, draws them and was skipped above.
        const int kind = rowStrength(rowOf(winner.hand, kStart[r], kSize[r])).front();
        int index = -1;
        if (r == 0 && kind == 3) index = 0;
        // The same kind pays differently by row: four of a kind is worth 8 in the middle (index 3)
        // but 4 at the back (index 8), and a full house pays only in the middle.
        if (r == 1) index = kind == 6 ? 2 : kind == 7 ? 3 : kind == 8 ? 5 : -1;
        if (r == 2) index = kind == 7 ? 8 : kind == 8 ? 10 : -1;
        if (index < 0 || static_cast<size_t>(index) >= _bonusScore.size()) continue;
        // rows[r] is 1 or -1 here and serves as the sign: if b wins the back with four of a kind,
        // a gets -4 and b +4.
        const int bonus = _bonusScore[static_cast<size_t>(index)] * rows[r];
        a.bonus[r] += bonus;
        b.bonus[r] -= bonus;
        net += bonus;
    }
    // A win-all seat's win list carries the doubling, which the client adds in
    // its win-all effect; a lone sweep's doubling is already in the rows.
    if (inList) {
        if (aSweeps) a.wins.emplace_back(b.name, 3);
        else b.wins.emplace_back(a.name, 3);
        net += aSweeps ? 3 : -3;
    }
    return net;
}

// Builds one seat's object for "finish" from what score left in the seat. "M" is the round's
// change and "AG" the money after it; the row points and bonuses are totals over all opponents.
std::string BinhScript::entry(const Seat& seat) const {
    std::string wins;
    for (const auto& [name, points] : seat.wins)
        wins += (wins.empty() ? "" : ",") + std::string(R"({"Name":)") + quoted(name) + R"(,"Score":)" +
                std::to_string(points) + "}";
    std::string out = R"({"N":)" + quoted(seat.name) + R"(,"M":)" + std::to_string(seat.change) + R"(,"BL":)" +
                      (seat.foul ? "true" : "false") + R"(,"MB":)" + std::to_string(seat.special);
    for (int r = 0; r < 3; ++r)
        out += R"(,"hesochi)" + std::to_string(r + 1) + R"(":)" + std::to_string(seat.points[r]);
    for (int r = 0; r < 3; ++r)
        out += R"(,"bonuschi)" + std::to_string(r + 1) + R"(":)" + std::to_string(seat.bonus[r]);
    return out + R"(,"AG":)" + std::to_string(seat.money) + R"(,"level":3,"ArrCard":)" + codeList(seat.hand) +
           R"(,"ArrWin":[)" + wins + "]}";
}

// Compares sorted copies, so any order of the dealt cards passes but a missing, repeated or
// foreign card does not. The size test also refuses an empty list before the first deal, when
// dealt is empty too.
bool BinhScript::isDealtHand(const std::vector<int>& codes) const {
    std::vector<int> sent = codes, dealt = _seats.front().dealt;
    std::sort(sent.begin(), sent.end());
    std::sort(dealt.begin(), dealt.end());
    return sent.size() == 13 && sent == dealt;
}

void BinhScript::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    const std::string evt = request.text("evt");
    // Has to come before local(), as there is no seat to refer to until the join.
    if (_seats.empty()) {
        log("request \"" + evt + "\" before the join");
        return;
    }
    Seat& me = local();
    if (evt == "fsc" || evt == "declare") {
        std::vector<int> codes;
        const rapidjson::Value* arr = request.member("Arr");
        // An element that is not an integer is kept as 0, so the count stays as sent and
        // isDealtHand judges the whole list.
        if (arr != nullptr && arr->IsArray())
            for (const auto& v : arr->GetArray()) codes.push_back(v.IsInt() ? v.GetInt() : 0);
        const rapidjson::Value* automatic = request.member("Auto");
        // Only changes the log line; an arrangement sent by the clock is taken like any other.
        const bool byClock = automatic != nullptr && automatic->IsBool() && automatic->GetBool();
        if (!_arranging) {
            log("\"" + evt + "\" outside the arranging time: ignored");
        } else if (!isDealtHand(codes)) {
            log("\"" + evt + "\" with cards that were not dealt: ignored");
        } else {
            // A later request replaces the earlier one, and a plain "fsc" after a "declare" takes
            // the declaration back.
            me.hand = codes;
            me.submitted = true;
            me.declared = evt == "declare";
            submissions.fetch_add(1);
            log(evt + " from " + me.name + (byClock ? " (untouched)" : ""));
            table.sendGame(R"({"evt":)" + quoted(evt) + R"(,"Name":)" + quoted(me.name) + "}");
        }
    } else if (evt == "ufsc") {
        if (!_arranging) {
            log("\"ufsc\" outside the arranging time: ignored");
        } else {
            // The hand keeps its last arrangement, but with submitted cleared score will use the
            // dealt order unless a new one arrives.
            me.submitted = me.declared = false;
            withdrawals.fetch_add(1);
            table.sendGame(R"({"evt":"ufsc","Name":)" + quoted(me.name) + "}");
        }
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
