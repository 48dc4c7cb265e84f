/*
 * Plays looped rounds against a house dealer by queueing each round's timed steps in planRound, on
 * top of the seats, betting and drawing of HouseDealerScript. The steps open and close the bet and
 * draw phases through shared flags and wait for the player's bet or answer before going on. Their
 * order is the order of play: bets, deal, pok hands, draws, the dealer's draw and the result.
 */
#include "VeviPlusScript.h"

#include "ScriptText.h"

#include <utility>

namespace tableserver {

namespace {

constexpr int64_t kBetMillis = 15000;
constexpr int64_t kWaitMillis = 25000;
constexpr int64_t kDealerMillis = 5000;
constexpr int64_t kNextRoundMillis = 8000;

}  // namespace

VeviPlusScript::VeviPlusScript(uint32_t seed, std::function<void(const std::string&)> log)
    : HouseDealerScript("veviplus", seed, std::move(log)) {}

// The text starts with a comma because it continues a JSON object that already has members.
std::string VeviPlusScript::stableExtra() const { return R"(,"waitTime":)" + std::to_string(kWaitMillis); }

void VeviPlusScript::planRound(bool first) {
    sendAfter(first ? 200 : 0, R"({"evt":"timeToStart","time":10000})");
    // Hands, bets and the last answer are cleared before betting opens, so nothing from the
    // previous round can count in this one.
    after(5000, [this](TableLink& t) {
        for (Seat& seat : _seats) {
            seat.bet = 0;
            seat.codes.clear();
            seat.pok = false;
        }
        _dealer.codes.clear();
        _betOpen = true;
        _choice = -1;
        t.sendGame(R"({"evt":"startdealer","T":)" + std::to_string(kBetMillis) + "}");
    });
    for (size_t i = 1; i < _seats.size(); ++i)
        after(i == 1 ? 1500 : 300,
              [this, i](TableLink& t) { takeBet(t, _seats[i], kStake * static_cast<int64_t>(1 + i % 3)); });
    // Waits at most 12 s, because the four scripted bets have already used 2.4 s of the announced
    // 15. A player who cannot afford the minimum is not waited for.
    waitFor(kBetMillis - 3000, [this] { return local().bet > 0 || local().money < kStake; }, [this](TableLink& t) {
        if (local().bet == 0 && local().money >= kStake) {
            log("no bet from " + local().name + ": the minimum is placed");
            takeBet(t, local(), kStake);
        }
    });
    after(1000, [this](TableLink& t) {
        _betOpen = false;
        deal();
        // Opened with the deal, so an answer given while the cards are still being squeezed
        // already counts.
        _turnOpen = true;
        const Seat& me = local();
        t.sendGame(R"({"evt":"lc","arr":)" + codeList(me.codes) + R"(,"rate":)" + std::to_string(rateOf(me.codes)) +
                   R"(,"score":)" + std::to_string(scoreCode(me.codes)) + R"(,"T":)" + std::to_string(kWaitMillis) +
                   "}");
    });
    // Pok hands of the other seats are announced after the deal.
    after(1500, [this](TableLink& t) {
        // Collects the hands of 8 points or more into one message and flags their seats, which
        // then skip the draws below. With no such hand nothing is sent.
        std::string list;
        for (size_t i = 1; i < _seats.size(); ++i) {
            Seat& seat = _seats[i];
            if (points(seat.codes) < 8) continue;
            seat.pok = true;
            list += (list.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"score":)" +
                    std::to_string(scoreCode(seat.codes)) + R"(,"rate":)" + std::to_string(rateOf(seat.codes)) +
                    R"(,"arr":)" + codeList(seat.codes) + "}";
        }
        if (!list.empty()) t.sendGame(R"({"evt":"pokpok","data":)" + quoted("[" + list + "]") + "}");
    });
    sendAfter(500, R"({"evt":"timeout"})");
    for (size_t i = 1; i < _seats.size(); ++i)
        after(700, [this, i](TableLink& t) {
            Seat& seat = _seats[i];
            // Draws on 0 to 4 points and stands from 5 up; a pok hand sends nothing.
            if (!seat.pok) sendDraw(t, seat, points(seat.codes) <= 4);
        });
    // The player's answer (from the squeeze or the draw countdown), or a stand.
    waitFor(kWaitMillis, [this] { return _choice >= 0; }, [this](TableLink& t) {
        _turnOpen = false;
        sendDraw(t, local(), _choice == 1);
    });
    // Time to squeeze the drawn card before the dealer's turn.
    sendAfter(4000, R"({"evt":"bankerTakeCard","time":)" + std::to_string(kDealerMillis) + "}");
    after(2000, [this](TableLink& t) { dealerDraws(t); });
    after(3000, [this](TableLink& t) { finishRound(t); });
    // An empty step that keeps the result on show before the round ends.
    after(kNextRoundMillis, nullptr);
}

}  // namespace tableserver
