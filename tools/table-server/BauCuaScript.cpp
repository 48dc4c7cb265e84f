/*
 * Runs a Bau Cua table for one player and two scripted seats. onJoined seats everyone and sends
 * the snapshot, then planRound queues a round as timed steps for onTick to play: opening, two
 * scripted bets, then closing, dice and payout. The player's bets arrive between steps through
 * onGamePacket, and _betOpen decides whether they count. Both kinds of bet go through placeBet,
 * which takes the stake at once, so the payout step only ever adds money.
 */
#include "BauCuaScript.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "ScriptTable.h"
#include "ScriptText.h"

namespace tableserver {

namespace {

constexpr int kTime = 20;  // "startgame": betting runs time - 6 seconds once open

// A face 1..6 shows on a gate id (1..6 singles; 7..21 the pairs 1-2 .. 5-6).
bool gateWins(int gateId, const int dice[3]) {
    auto shows = [&](int f) { return dice[0] == f || dice[1] == f || dice[2] == f; };
    if (gateId >= 1 && gateId <= 6) return shows(gateId);
    int n = 7;
    // Pairs are numbered in the order these loops visit them: 1-2 is 7, 1-6 is 11, 2-3 is 12 and
    // 5-6 is 21. A face shown on two or three dice counts once.
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b, ++n)
            if (n == gateId) return shows(a) && shows(b);
    return false;
}

}  // namespace

BauCuaScript::BauCuaScript(uint32_t seed, std::function<void(const std::string&)> log)
    : _log(std::move(log)), _random(seed) {}

void BauCuaScript::log(const std::string& line) const { scriptLog(_log, "baucua", line); }

void BauCuaScript::onJoined(TableLink& table) {
    _seats.clear();
    addSeats(_seats, table.playerName(), table.playerMoney(), {"bob", "cat"}, 300000);
    _plan.reset();
    // No round runs yet: "T" 0 keeps betting closed until the first "startgame".
    std::string stable = stableMessage(100, table.tableId(), seatList(_seats));
    // The snapshot travels as a string inside JSON, so its quotes are escaped and the search text
    // needs the backslashes too.
    const std::string running = R"(\"T\":15)";
    const size_t at = stable.find(running);
    if (at != std::string::npos) stable.replace(at, running.size(), R"(\"T\":0)");
    table.sendGame(stable);
    planRound(true);
}

void BauCuaScript::onTick(TableLink& table, int64_t millisSinceJoin) {
    _plan.run(table, millisSinceJoin, [this] { planRound(false); });
}

void BauCuaScript::placeBet(TableLink& table, Seat& seat, int gateId, int64_t amount) {
    // A bet above the seat's money shrinks to all it has, and the broadcast carries the reduced
    // amount.
    amount = std::min(amount, seat.money);
    if (amount <= 0) return;
    seat.money -= amount;
    seat.bets.emplace_back(gateId, amount);
    table.sendGame(R"({"evt":"bet","N":)" + quoted(seat.name) + R"(,"Num":)" + quoted(std::to_string(gateId)) +
                   R"(,"M":)" + quoted(std::to_string(amount)) + "}");
}

void BauCuaScript::planRound(bool first) {
    after(first ? 1500 : 0, [this](TableLink& t) {
        for (Seat& seat : _seats) seat.bets.clear();
        _betOpen = true;
        t.sendGame(R"({"evt":"startgame","time":)" + std::to_string(kTime) + "}");
    });
    // The other seats bet once betting is open on the client (5 s on).
    after(6000, [this](TableLink& t) { placeBet(t, _seats[1], 1 + static_cast<int>(_random() % 21), 5000); });
    after(1500, [this](TableLink& t) { placeBet(t, _seats[2], 1 + static_cast<int>(_random() % 6), 10000); });
    // The waits add up to 6000 + 1500 + 12500, which puts the finish kTime (20 s) after
    // "startgame".
    after((kTime - 6) * 1000 - 1500, [this](TableLink& t) {
        _betOpen = false;
        int dice[3];
        for (int& d : dice) d = 1 + static_cast<int>(_random() % 6);
        std::string data;
        for (Seat& seat : _seats) {
            int64_t m = 0;
            // "M" is the net result, "AG" the money: a 5000 bet from 300000 leaves 295000, and a
            // win makes that 305000 with M 5000.
            for (const auto& [gate, amount] : seat.bets) m += gateWins(gate, dice) ? amount : -amount;
            // Winning bets come back doubled; the stake was taken when placed.
            for (const auto& [gate, amount] : seat.bets)
                if (gateWins(gate, dice)) seat.money += 2 * amount;
            data += (data.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"AG":)" +
                    std::to_string(seat.money) + R"(,"M":)" + std::to_string(m) + R"(,"level":3})";
        }
        t.sendGame(R"({"evt":"finish","dice1":)" + std::to_string(dice[0]) + R"(,"dice2":)" + std::to_string(dice[1]) +
                   R"(,"dice3":)" + std::to_string(dice[2]) + R"(,"data":)" + quoted("[" + data + "]") + "}");
        // Stored before the counter goes up, so a reader that sees the new count finds this
        // round's money.
        playerMoneyAfterRound.store(_seats[0].money);
        roundsFinished.fetch_add(1);
        log("finish: dice " + std::to_string(dice[0]) + std::to_string(dice[1]) + std::to_string(dice[2]));
    });
    after(13000, nullptr);
}

void BauCuaScript::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json) || request.text("evt") != "bet" || _seats.empty()) return;
    if (!_betOpen) {
        log("a bet outside betting: ignored");
        return;
    }
    // In the request "N" is the gate; in the broadcast "N" is the name and "Num" the gate. Text
    // that is no number reads as 0 and is refused below.
    const int gate = std::atoi(request.text("N").c_str());
    const int64_t amount = std::atoll(request.text("M").c_str());
    if (gate < 1 || gate > 21 || amount <= 0) {
        log("a bet that names no gate or amount: ignored");
        return;
    }
    placeBet(table, _seats[0], gate, amount);
    betsTaken.fetch_add(1);
}

}  // namespace tableserver
