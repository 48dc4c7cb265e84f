/*
 * Answers slot spins from a short fixed cycle of results, so the outcomes depend only on how many
 * spins were accepted since the join. Joining resets the money, the position in the cycle and the
 * free spins, then sends the configuration. Each accepted spin takes the stake unless it is free,
 * pays the result scaled by the line bet and reports the new balance; a refused spin changes
 * nothing.
 */
#include "SlotScript.h"

#include <utility>
#include <vector>

#include "ScriptText.h"

namespace tableserver {

namespace {

// A paid spin costs this many line bets: 2000 at a line bet of 100.
constexpr int kLines = 20;

std::string payLines() {
    std::string out = "[[1,1,1,1,1],[0,0,0,0,0],[2,2,2,2,2]";
    for (int k = 3; k < kLines; ++k) {
        out += ",[";
        for (int c = 0; c < 5; ++c) out += (c ? "," : "") + std::to_string((k + c) % 3);
        out += "]";
    }
    return out + "]";
}

std::string grid(const std::vector<int>& flat) {
    std::string out = "[";
    for (size_t c = 0; c < 5; ++c) {
        out += c ? ",[" : "[";
        // The flat list runs column by column, so index 4 is the middle row of the second column.
        // It must hold 15 symbols, as nothing here checks its size.
        for (size_t r = 0; r < 3; ++r) out += (r ? "," : "") + std::to_string(flat[c * 3 + r]);
        out += "]";
    }
    return out + "]";
}

struct Result {
    std::vector<int> symbols;
    int64_t winPerLineBet;  // the win in line bets
    // Already JSON text of indices into the pay lines, written into the message as it stands.
    std::string lines;
    std::vector<int64_t> lineWins;  // in line bets
    int winType;
    int freeAwarded;
};

// The cycle of results, by spin.
const std::vector<Result>& results() {
    // The money paid comes from winPerLineBet alone; lineWins only fills the per-line details. The
    // fourth result, for instance, pays 5 line bets with no line listed.
    static const std::vector<Result> r = {
        {{0, 5, 1, 2, 5, 3, 4, 5, 6, 7, 11, 8, 9, 5, 10}, 30, "[0]", {30}, 0, 0},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3}, 0, "[]", {}, 0, 0},
        {{3, 4, 2, 3, 4, 2, 3, 4, 2, 1, 0, 6, 7, 8, 9}, 9, "[0,1,2]", {3, 3, 3}, 0, 0},
        {{12, 1, 2, 3, 12, 4, 5, 6, 12, 7, 8, 9, 10, 0, 1}, 5, "[]", {}, 100, 2},
        {{2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 5, 6, 7, 8, 9}, 45, "[0,1,2]", {15, 15, 15}, 0, 0},
        {{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 500, "[0,1,2]", {150, 150, 150}, 1, 0},
    };
    return r;
}

}  // namespace

SlotScript::SlotScript(std::function<void(const std::string&)> log) : _log(std::move(log)) {}

void SlotScript::log(const std::string& line) const { scriptLog(_log, "slot", line); }

void SlotScript::onJoined(TableLink& table) {
    _money = table.playerMoney();
    _spin = 0;
    _freeLeft = 0;
    const std::string data = R"({"M":100,"Id":)" + std::to_string(table.tableId()) + R"(,"Time":10,"views":)" +
                             grid({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3}) + R"(,"payLine":)" + payLines() +
                             R"(,"payTable":[[0,0,5,10,20]],"freeSpinCount":0,"singleLineBet":0,)"
                             R"("MarkBet":[100,500,1000,5000]})";
    // The configuration travels as a string holding JSON, hence quoted; a spin's answer is a plain
    // object.
    table.sendGame(R"({"evt":"ctable","data":)" + quoted(data) + "}");
    log("configuration sent");
}

void SlotScript::onGamePacket(TableLink& table, const std::string& json) {
    ScriptRequest request;
    if (!request.parse(json) || request.text("evt") != "spin") return;
    const rapidjson::Value* b = request.member("singleLineBet");
    const rapidjson::Value* f = request.member("isFreeSpin");
    // A missing, non-integer, zero or negative bet falls back to 100.
    const int64_t lineBet = b != nullptr && b->IsInt64() && b->GetInt64() > 0 ? b->GetInt64() : 100;
    // The client's flag is not enough: with no free spins left the spin is charged like any other.
    const bool free = f != nullptr && f->IsBool() && f->GetBool() && _freeLeft > 0;
    if (!free) {
        // Returns before the cycle advances, so the same result is still due for the next accepted
        // spin.
        if (_money < lineBet * kLines) {
            log("spin refused: not enough money");
            return;
        }
        _money -= lineBet * kLines;
    }
    // Free spins advance the cycle too. After the sixth result the seventh spin starts again at
    // the first.
    const Result& r = results()[static_cast<size_t>(_spin++) % results().size()];
    const bool inSeries = free || r.freeAwarded > 0;
    // The spin in play is used up before new ones are added: the fourth result lifts 0 to 2, and a
    // free spin after it leaves 1.
    if (free) --_freeLeft;
    _freeLeft += r.freeAwarded;
    // At a line bet of 100 the first result pays 3000 against a stake of 2000.
    const int64_t win = r.winPerLineBet * lineBet;
    _money += win;
    std::string details = "[";
    for (size_t i = 0; i < r.lineWins.size(); ++i)
        details += (i ? "," : "") + std::string(R"({"win":)") + std::to_string(r.lineWins[i] * lineBet) + "}";
    details += "]";
    // "freeSpin" is true only for a free spin that awards no further ones; the spin that awards
    // them reports false.
    table.sendGame(R"({"evt":"slotViews","slotViews":)" + grid(r.symbols) + R"(,"agWin":)" + std::to_string(win) +
                   R"(,"AG":)" + std::to_string(_money) + R"(,"freeSpinLeft":)" + std::to_string(_freeLeft) +
                   R"(,"winType":)" + std::to_string(r.winType) + R"(,"freeSpin":)" +
                   (inSeries && r.freeAwarded == 0 ? "true" : "false") + R"(,"winningLine":)" + r.lines +
                   R"(,"lineDetail":)" + details + R"(,"MarkBet":[100,500,1000,5000],"creditWin":0})");
    // The balance is stored before the count, so whoever waits for the count finds the matching
    // money.
    playerMoney.store(_money);
    spinsAnswered.fetch_add(1);
    log("spin " + std::to_string(_spin) + ": win " + std::to_string(win));
}

}  // namespace tableserver
