/*
 * Supplies the parts from which a derived script builds rounds against a house dealer; planRound,
 * which the derived class writes, decides their order and timing. A round takes bets, deals, lets
 * seats and dealer draw, then calls finishRound, which settles each bet through settle and writes
 * the results through entry. The player's requests only leave a bet or a _choice behind, for the
 * planned steps to pick up. They count while _betOpen or _turnOpen is set, and the derived script
 * opens and closes both.
 */
#include "HouseDealerScript.h"

#include "ScriptCards.h"
#include "ScriptTable.h"
#include "ScriptText.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

namespace tableserver {

namespace {

constexpr int64_t kSeatMoney = 1000000;

// Both house-dealer tables read their codes ace low.
constexpr AceIs kAce = AceIs::Low;
int rankOf(int code) { return cards::rankOf(code, kAce); }
int suitOf(int code) { return cards::suitOf(code); }
int pointsOf(int code) { return cards::pointOf(code, kAce); }

}  // namespace

// Only the last digit counts: 7 and 8 make 15, so 5 points. An empty hand has 0.
int HouseDealerScript::points(const std::vector<int>& codes) {
    int sum = 0;
    for (int code : codes) sum += pointsOf(code);
    return sum % 10;
}

// The order of the tests settles hands that fit two kinds. Three kings are also three faces but
// give 4000, and J Q K is a run before it is three faces, so 3000 is left for hands such as J J K.
// These codes do not rank hands by size, and settle compares points instead.
int HouseDealerScript::scoreCode(const std::vector<int>& codes) {
    if (codes.size() != 3) return points(codes);
    std::vector<int> ranks;
    for (int code : codes) ranks.push_back(rankOf(code));
    std::sort(ranks.begin(), ranks.end());
    const bool oneSuit = suitOf(codes[0]) == suitOf(codes[1]) && suitOf(codes[1]) == suitOf(codes[2]);
    const bool run = ranks[1] == ranks[0] + 1 && ranks[2] == ranks[1] + 1;
    if (ranks[0] == ranks[2]) return 4000;
    if (run && oneSuit) return 2000;
    if (run) return 1000;
    if (ranks[0] >= 11 && ranks[2] <= 13) return 3000;
    return points(codes);
}

// Three cards pay more only when they share a suit; three of a kind or a run in mixed suits stays
// at 1.
int HouseDealerScript::rateOf(const std::vector<int>& codes) {
    if (codes.size() == 2)
        return suitOf(codes[0]) == suitOf(codes[1]) || rankOf(codes[0]) == rankOf(codes[1]) ? 2 : 1;
    if (codes.size() == 3 && suitOf(codes[0]) == suitOf(codes[1]) && suitOf(codes[1]) == suitOf(codes[2])) return 3;
    return 1;
}

bool HouseDealerScript::isPok(const std::vector<int>& codes) { return codes.size() == 2 && points(codes) >= 8; }

HouseDealerScript::HouseDealerScript(const char* game, uint32_t seed, std::function<void(const std::string&)> log)
    : _game(game), _log(std::move(log)), _random(seed) {}

void HouseDealerScript::log(const std::string& line) const { scriptLog(_log, _game, line); }

void HouseDealerScript::onJoined(TableLink& table) {
    _seats.clear();
    addSeats(_seats, table.playerName(), table.playerMoney(), {"bob", "cat", "dan", "eve"}, kSeatMoney);
    // A fresh Seat drops the hand and the pok flag the dealer may still hold from an earlier stay
    // at the table.
    _dealer = Seat();
    _dealer.name = kDealer;
    _plan.reset();
    _betOpen = _turnOpen = false;
    _choice = -1;

    table.sendGame(stableMessage(kStake, table.tableId(), seatList(_seats), stableExtra()));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planRound(true);
}

// Nothing is sent before the player has been seated. Otherwise the derived script's round message
// wins, and the snapshot is used when that is empty.
std::vector<std::string> HouseDealerScript::rejoinMessages(TableLink& table) {
    if (_seats.empty()) return {};
    const std::string round = rejoinRound(table);
    if (!round.empty()) return {round};
    return {stableMessage(kStake, table.tableId(), seatList(_seats), stableExtra())};
}

void HouseDealerScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

// Six hands of two take 12 codes from a new deck each round, leaving 40 for at most six draws. The
// dealer is served last; another order would change what a seed replays.
void HouseDealerScript::deal() {
    _deck = shuffledDeck(_random);
    for (Seat& seat : _seats) seat.codes = dealTwo(_deck);
    _dealer.codes = dealTwo(_deck);
}

// The bet leaves the seat's money at once and settle puts it back with the result, so in between
// the seat's worth is money plus bet.
void HouseDealerScript::takeBet(TableLink& table, Seat& seat, int64_t amount) {
    seat.bet = amount;
    seat.money -= amount;
    if (seat.local) betsTaken.fetch_add(1);
    table.sendGame(R"({"evt":"bm","N":)" + quoted(seat.name) + R"(,"AG":)" + std::to_string(amount) + "}");
}

// A seat that stands is reported too, with code 0. The size check keeps a hand from growing past
// three cards.
void HouseDealerScript::sendDraw(TableLink& table, Seat& seat, bool draws) {
    int code = 0;
    if (draws && seat.codes.size() == 2 && !_deck.empty()) {
        drawInto(seat.codes, _deck);
        code = seat.codes.back();
    }
    table.sendGame(R"({"evt":"bc","N":)" + quoted(seat.name) + R"(,"rate":)" + std::to_string(rateOf(seat.codes)) +
                   R"(,"C":)" + std::to_string(code) + R"(,"score":)" + std::to_string(scoreCode(seat.codes)) + "}");
}

// The higher points win the bet times the winner's rate; a pok beats any
// three-card hand.
int64_t HouseDealerScript::settle(Seat& seat) {
    // Adding 10 lifts a pok above any three-card hand: an 8 on two cards counts 18 and beats a
    // three-card 9, while two poks still compare as 18 against 19.
    const int mine = points(seat.codes) + (isPok(seat.codes) ? 10 : 0);
    const int theirs = points(_dealer.codes) + (isPok(_dealer.codes) ? 10 : 0);
    int64_t win = 0;
    if (mine > theirs) win = seat.bet * rateOf(seat.codes);
    // The loss is capped at what the seat owned before betting. With 1500 held and 1000 bet, a
    // dealer rate of 3 asks for 3000 but takes 1500, which leaves exactly 0.
    if (mine < theirs) win = -std::min(seat.bet * rateOf(_dealer.codes), seat.money + seat.bet);
    // The bet comes back in every case, so a tie leaves the seat where it was before betting.
    seat.money += seat.bet + win;
    seat.bet = 0;
    return win;
}

void HouseDealerScript::dealerDraws(TableLink& table) {
    if (points(_dealer.codes) > 4 || _deck.empty()) return;
    drawInto(_dealer.codes, _deck);
    table.sendGame(R"({"evt":"bc","N":)" + quoted(_dealer.name) + R"(,"rate":1,"C":)" +
                   std::to_string(_dealer.codes.back()) + R"(,"score":)" + std::to_string(scoreCode(_dealer.codes)) +
                   "}");
}

void HouseDealerScript::finishRound(TableLink& table) {
    std::string list;
    int64_t dealerWin = 0;
    for (Seat& seat : _seats) {
        // A seat that did not bet is left out of the result list altogether.
        if (seat.bet == 0) continue;
        const int64_t win = settle(seat);
        dealerWin -= win;
        // settle has to run first, because entry writes the seat's money after the result. The
        // leading comma is right for each seat, as the dealer's entry is put in front.
        list += "," + entry(seat, win, true);
    }
    const std::string data = "[" + entry(_dealer, dealerWin, false) + list + "]";
    table.sendGame(R"({"evt":"finish","data":)" + quoted(data) + "}");
    // Stored ahead of the round count, so a thread waiting on the count reads this round's money.
    playerMoneyAfterRound.store(local().money);
    roundsFinished.fetch_add(1);
    log("round finished; the dealer " + std::to_string(dealerWin));
}

std::string HouseDealerScript::entry(const Seat& seat, int64_t win, bool withMoney) const {
    std::string out = R"({"N":)" + quoted(seat.name) + R"(,"M":)" + std::to_string(win) + R"(,"S":)" +
                      std::to_string(scoreCode(seat.codes)) + R"(,"ArrCard":)" + codeList(seat.codes) +
                      R"(,"rate":)" + std::to_string(rateOf(seat.codes));
    if (withMoney) out += R"(,"level":3,"AG":)" + std::to_string(seat.money);
    return out + "}";
}

void HouseDealerScript::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json)) {
        log("a request that is not a JSON object");
        return;
    }
    auto member = [&request](const char* key) { return request.member(key); };
    const std::string evt = request.text("evt");
    if (evt == "bm") {
        const rapidjson::Value* m = member("M");
        const int64_t amount = m != nullptr && m->IsInt64() ? m->GetInt64() : 0;
        if (!_betOpen || local().bet > 0) {
            log("bet of " + std::to_string(amount) + " outside the bet phase: ignored");
        } else if (amount < 1 || amount > local().money) {
            log("bet of " + std::to_string(amount) + " out of bounds: ignored");
        } else {
            takeBet(table, local(), amount);
        }
    } else if (evt == "ac") {
        const rapidjson::Value* a = member("A");
        // Only the strings "0" and "1" are answers; a numeric 1 turns into an empty string and is
        // refused.
        const std::string answer = a != nullptr && a->IsString() ? a->GetString() : "";
        if (answer != "0" && answer != "1") {
            log("draw answer \"" + answer + "\" ignored");
        } else if (_turnOpen && _choice < 0) {
            // The first answer stands, since a set _choice sends later ones to the last branch. No
            // card is drawn here; that is left to the derived script's step.
            _choice = answer == "1" ? 1 : 0;
            drawAnswers.fetch_add(1);
        } else {
            log("draw answer outside the player's turn: ignored");
        }
    } else if (evt == "tip") {
        table.sendGame(R"({"evt":"tip","N":)" + quoted(local().name) + R"(,"AGTip":500})");
    } else {
        log("request \"" + evt + "\" not scripted");
    }
}

}  // namespace tableserver
