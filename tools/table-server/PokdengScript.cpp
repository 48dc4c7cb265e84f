/*
 * Queues a whole Pokdeng round in advance as timed steps, and rebuilds a running one for a player
 * who comes back. Because the steps are queued before any card is known, each one looks at the
 * seats again when it runs and does nothing if a pok has ended that turn. The pok flags set soon
 * after the deal therefore steer the later steps, and rejoinRound uses the same flags to choose
 * which hands to show.
 */
#include "PokdengScript.h"

#include "ScriptText.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tableserver {

namespace {

constexpr int64_t kBetMillis = 15000;
constexpr int64_t kTurnMillis = 10000;
constexpr int64_t kNextRoundMillis = 8000;

}  // namespace

PokdengScript::PokdengScript(uint32_t seed, std::function<void(const std::string&)> log)
    : HouseDealerScript("pokdeng", seed, std::move(log)) {}

void PokdengScript::planRound(bool first) {
    // Clearing the codes matters beyond the new deal: rejoinRound takes empty hands as a sign that
    // no round is there to rebuild.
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
    // Seats 1 to 4 bet 2000, 3000, 1000 and 2000, from 1 + i % 3 stakes. The index is captured by
    // value because the step runs after this loop has ended.
    for (size_t i = 1; i < _seats.size(); ++i)
        after(i == 1 ? 1500 : 300,
              [this, i](TableLink& t) { takeBet(t, _seats[i], kStake * static_cast<int64_t>(1 + i % 3)); });
    // The wait is 12 of the 15 seconds announced. A player who cannot cover the minimum ends it
    // early and sits the round out unless a smaller bet arrives before betting closes.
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
        // Every seat is checked before any turn starts, since a dealer pok found last must still
        // cancel the turns of all the seats.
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
            // Leaving here keeps _turnOpen false for the player's seat, which lets the wait that
            // follows end at once.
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
                // The turn never opened, because the player or the dealer has a pok, so no draw
                // message may go out.
                if (!_turnOpen) return;
                _turnOpen = false;
                // An unanswered turn still has _choice at -1 and counts as standing.
                sendDraw(t, local(), _choice == 1);
            });
        } else {
            // Scripted seats draw at four points or less, the limit dealerDraws also uses. The
            // pause is queued even when a pok makes the step do nothing.
            after(2500, [this, i](TableLink& t) {
                Seat& seat = _seats[i];
                if (!seat.pok && !_dealer.pok) sendDraw(t, seat, points(seat.codes) <= 4);
            });
        }
    }
    // The dealer draws after the last seat's turn, and finishRound follows so that it settles the
    // final hands.
    after(1500, [this](TableLink& t) {
        if (!_dealer.pok) dealerDraws(t);
    });
    after(2500, [this](TableLink& t) { finishRound(t); });
    after(kNextRoundMillis, nullptr);
}

}  // namespace tableserver

namespace tableserver {

// Hands are empty during betting, so a player returning then gets the snapshot from
// rejoinMessages. They stay in place after the finish, until the next round's first step clears
// them.
std::string PokdengScript::rejoinRound(TableLink& table) const {
    if (_seats.empty() || _seats[0].codes.empty()) return std::string();
    auto hand = [](const std::vector<int>& codes, bool open) {
        std::vector<int> shown = codes;
        // A closed hand keeps its number of cards but shows each as 0, with score 0 and rate 1, so
        // the message does not give away the values.
        if (!open) std::fill(shown.begin(), shown.end(), 0);
        return R"("Arr":)" + codeList(shown) + R"(,"score":)" + std::to_string(open ? scoreCode(codes) : 0) +
               R"(,"rate":)" + std::to_string(open ? rateOf(codes) : 1);
    };
    std::string seats;
    for (const Seat& seat : _seats) {
        seats += (seats.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + R"(,"AG":)" +
                 std::to_string(seat.money) + R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true,"AGC":)" +
                 std::to_string(seat.bet) + "," + hand(seat.codes, seat.local || seat.pok) + "}";
    }
    // The dealer's cards are open only on a pok; otherwise zeros stand in for them, also once the
    // dealer has drawn.
    const bool dealerOpen = _dealer.pok;
    const std::string data = R"({"M":)" + std::to_string(kStake) + R"(,"Id":)" + std::to_string(table.tableId()) +
                             R"(,"T":15,"Dealer":)" + quoted(kDealer) + R"(,"ArrDealer":)" +
                             codeList(dealerOpen ? _dealer.codes : std::vector<int>(_dealer.codes.size(), 0)) +
                             R"(,"scoreDealer":)" + std::to_string(dealerOpen ? scoreCode(_dealer.codes) : 0) +
                             R"(,"rateDealer":)" + std::to_string(dealerOpen ? rateOf(_dealer.codes) : 1) +
                             R"(,"ArrP":[)" + seats + "]}";
    return R"({"evt":"rjtable","data":)" + quoted(data) + "}";
}

}  // namespace tableserver
