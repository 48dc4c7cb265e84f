#include "PokdengScript.h"

#include "ScriptTable.h"
#include "ScriptText.h"
#include "VeviPlusScript.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

namespace tableserver {

namespace {

constexpr int64_t kBetMillis = 15000;
constexpr int64_t kTurnMillis = 10000;
constexpr int64_t kSeatMoney = 1000000;
constexpr int64_t kNextRoundMillis = 8000;

// The hands score as at the Vevi Plus table.
int points(const std::vector<int>& codes) { return VeviPlusScript::points(codes); }
int scoreCode(const std::vector<int>& codes) { return VeviPlusScript::scoreCode(codes); }
int rateOf(const std::vector<int>& codes) { return VeviPlusScript::rateOf(codes); }
bool isPok(const std::vector<int>& codes) { return codes.size() == 2 && points(codes) >= 8; }

}  // namespace

PokdengScript::PokdengScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void PokdengScript::log(const std::string& line) const { scriptLog(_log, "pokdeng", line); }

void PokdengScript::onJoined(TableLink& table) {
    _seats.clear();
    addSeats(_seats, table.playerName(), table.playerMoney(), {"bob", "cat", "dan", "eve"}, kSeatMoney);
    _dealer = Seat();
    _dealer.name = kDealer;
    _plan.reset();
    _betOpen = _turnOpen = false;
    _choice = -1;

    table.sendGame(stableMessage(kStake, table.tableId(), seatList(_seats)));
    log("seated " + local().name + " at table " + std::to_string(table.tableId()));
    planRound(true);
}

void PokdengScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

void PokdengScript::planRound(bool first) {
    after(first ? 1500 : 0, [this](TableLink& t) {
        for (Seat& seat : _seats) {
            seat.bet = 0;
            seat.codes.clear();
            seat.pok = false;
        }
        _dealer.codes.clear();
        _dealer.pok = false;
        _betOpen = true;
        _turnOpen = false;
        _choice = -1;
        t.sendGame(R"({"evt":"startdealer","Dealer":)" + quoted(kDealer) + R"(,"T":)" + std::to_string(kBetMillis) +
                   "}");
    });
    for (size_t i = 1; i < _seats.size(); ++i)
        after(i == 1 ? 1500 : 300,
              [this, i](TableLink& t) { takeBet(t, _seats[i], kStake * static_cast<int64_t>(1 + i % 3)); });
    waitFor(kBetMillis - 3000, [this] { return local().bet > 0 || local().money < kStake; }, [this](TableLink& t) {
        if (local().bet == 0 && local().money >= kStake) {
            log("no bet from " + local().name + ": the minimum is placed");
            takeBet(t, local(), kStake);
        }
    });
    after(1000, [this](TableLink& t) {
        _betOpen = false;
        deal();
        const Seat& me = local();
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(me.codes) + R"(,"rate":)" + std::to_string(rateOf(me.codes)) +
                   R"(,"score":)" + std::to_string(points(me.codes)) + "}");
    });
    // Pok hands, the dealer's too, once the deal has landed.
    after(2000, [this](TableLink& t) {
        std::string list;
        auto add = [&list](Seat& seat) {
            if (!isPok(seat.codes)) return;
            seat.pok = true;
            list += (list.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"score":)" +
                    std::to_string(scoreCode(seat.codes)) + R"(,"rate":)" + std::to_string(rateOf(seat.codes)) +
                    R"(,"arr":)" + codeList(seat.codes) + "}";
        };
        for (Seat& seat : _seats) add(seat);
        add(_dealer);
        if (!list.empty()) t.sendGame(R"({"evt":"pokpok","data":)" + quoted("[" + list + "]") + "}");
    });
    // One turn a seat, the player's first; none after a dealer pok.
    for (size_t i = 0; i < _seats.size(); ++i) {
        after(i == 0 ? 500 : 0, [this, i](TableLink& t) {
            Seat& seat = _seats[i];
            if (seat.pok || _dealer.pok) return;
            if (seat.local) {
                _turnOpen = true;
                _choice = -1;
            }
            t.sendGame(R"({"evt":"timeout","NN":)" + quoted(seat.name) + R"(,"T":)" + std::to_string(kTurnMillis) +
                       "}");
        });
        if (i == 0) {
            // The client shows the buttons after its deal time; the turn's seconds run from there.
            waitFor(kTurnMillis + 2000, [this] { return !_turnOpen || _choice >= 0; }, [this](TableLink& t) {
                if (!_turnOpen) return;
                _turnOpen = false;
                sendDraw(t, local(), _choice == 1);
            });
        } else {
            after(2500, [this, i](TableLink& t) {
                Seat& seat = _seats[i];
                if (!seat.pok && !_dealer.pok) sendDraw(t, seat, points(seat.codes) <= 4);
            });
        }
    }
    after(1500, [this](TableLink& t) {
        if (_dealer.pok || points(_dealer.codes) > 4 || _deck.empty()) return;
        drawInto(_dealer.codes, _deck);
        t.sendGame(R"({"evt":"bc","N":)" + quoted(_dealer.name) + R"(,"rate":1,"C":)" +
                   std::to_string(_dealer.codes.back()) + R"(,"score":)" + std::to_string(scoreCode(_dealer.codes)) +
                   "}");
    });
    after(2500, [this](TableLink& t) {
        std::string list;
        int64_t dealerWin = 0;
        for (Seat& seat : _seats) {
            if (seat.bet == 0) continue;
            const int64_t win = settle(seat);
            dealerWin -= win;
            list += "," + hand(seat, win, true);
        }
        const std::string data = "[" + hand(_dealer, dealerWin, false) + list + "]";
        t.sendGame(R"({"evt":"finish","data":)" + quoted(data) + "}");
        playerMoneyAfterRound.store(local().money);
        roundsFinished.fetch_add(1);
        log("round finished; the dealer " + std::to_string(dealerWin));
    });
    after(kNextRoundMillis, nullptr);
}

void PokdengScript::deal() {
    _deck = shuffledDeck(_random);
    for (Seat& seat : _seats) seat.codes = dealTwo(_deck);
    _dealer.codes = dealTwo(_deck);
}

void PokdengScript::takeBet(TableLink& table, Seat& seat, int64_t amount) {
    seat.bet = amount;
    seat.money -= amount;
    if (seat.local) betsTaken.fetch_add(1);
    table.sendGame(R"({"evt":"bm","N":)" + quoted(seat.name) + R"(,"AG":)" + std::to_string(amount) + "}");
}

void PokdengScript::sendDraw(TableLink& table, Seat& seat, bool draws) {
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
int64_t PokdengScript::settle(Seat& seat) {
    const int mine = points(seat.codes) + (isPok(seat.codes) ? 10 : 0);
    const int theirs = points(_dealer.codes) + (isPok(_dealer.codes) ? 10 : 0);
    int64_t win = 0;
    if (mine > theirs) win = seat.bet * rateOf(seat.codes);
    if (mine < theirs) win = -std::min(seat.bet * rateOf(_dealer.codes), seat.money + seat.bet);
    seat.money += seat.bet + win;
    seat.bet = 0;
    return win;
}

std::string PokdengScript::hand(const Seat& seat, int64_t win, bool withMoney) const {
    std::string out = R"({"N":)" + quoted(seat.name) + R"(,"M":)" + std::to_string(win) + R"(,"S":)" +
                      std::to_string(scoreCode(seat.codes)) + R"(,"ArrCard":)" + codeList(seat.codes) +
                      R"(,"rate":)" + std::to_string(rateOf(seat.codes));
    if (withMoney) out += R"(,"level":3,"AG":)" + std::to_string(seat.money);
    return out + "}";
}

void PokdengScript::onGamePacket(TableLink& table, const std::string& json) {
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
        const std::string answer = a != nullptr && a->IsString() ? a->GetString() : "";
        if (answer != "0" && answer != "1") {
            log("draw answer \"" + answer + "\" ignored");
        } else if (_turnOpen && _choice < 0) {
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
