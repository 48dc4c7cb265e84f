/*
 * Answers the requests about a player's chips outside the card tables: the safe, cash-outs and
 * football bets. Each link has its own in-memory wallet, and answer picks the branch by the
 * request's "evt" or "idevt", changes the wallet and sends one reply with the new state. The
 * wallets live in a map without a lock, so calls must not overlap. Balances are checked before
 * chips move, and a refused request leaves them as they were.
 */
#include "WalletService.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tableserver {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Chips are either in hand or in the bank. The safe moves them between the two, while cash-outs
// and bets are paid from the hand.
struct Wallet {
    int64_t hand = 0;
    int64_t bank = 250000;
    struct CashOut {
        int id;
        double cash;
        int telco;
        // The price taken from the hand, kept so that a refund returns exactly that amount.
        int64_t chip;
        // Starts at 0. A rejection turns 0 into 1, and using the card turns 3 into 4 or 5; 1 and 5
        // give the chips back.
        int status;
        int64_t madeAt;  // milliseconds since the epoch, on the server's clock
    };
    std::vector<CashOut> cashOuts;
    std::vector<std::string> safeRows;  // JSON objects, newest first
    int nextId = 1;
};

int64_t nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The safe's history dates its rows as day/month and hour:minute, local time.
std::string clockText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char out[16];
    // strftime returns 0 when the text does not fit, and the buffer's content is then undefined,
    // so an empty text is returned instead.
    return std::strftime(out, sizeof out, format, &local) > 0 ? std::string(out) : std::string();
}

// A map keeps its entries in place when others are added, so a reference to a wallet stays valid.
std::map<const TableLink*, Wallet>& wallets() {
    static std::map<const TableLink*, Wallet> all;
    return all;
}

// Creates the wallet on a link's first request. The player's money is read just that once;
// afterwards the hand is tracked here.
Wallet& walletOf(TableLink& link) {
    auto it = wallets().find(&link);
    if (it == wallets().end()) {
        Wallet fresh;
        fresh.hand = link.playerMoney();
        it = wallets().emplace(&link, fresh).first;
    }
    return it->second;
}

// A missing key, a text or a decimal number gives 0, which the callers refuse as an amount. The
// document must be a JSON object, as FindMember requires.
int64_t int64Of(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsInt64() ? it->value.GetInt64() : 0;
}

// Unlike int64Of it takes whole and decimal numbers alike.
double numberOf(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0.0;
}

// Turns any text into a quoted and escaped JSON string: a"b becomes "a\"b". It is used for
// messages and for JSON sent inside a string member.
std::string text(const std::string& json) {
    rapidjson::StringBuffer out;
    Writer w(out);
    w.String(json.c_str(), static_cast<rapidjson::SizeType>(json.size()));
    return out.GetString();
}

// Both balances are sent after a refusal too, so the client can show the true state either way.
std::string safeMove(int idevt, bool ok, const Wallet& wallet, const std::string& msg) {
    return "{\"idevt\":" + std::to_string(idevt) + ",\"status\":" + (ok ? "true" : "false") +
           ",\"chipuser\":" + std::to_string(wallet.hand) + ",\"chipbank\":" + std::to_string(wallet.bank) +
           ",\"msg\":" + text(msg) + "}";
}

// Lists the cash-outs in stored order, newest first. to_string writes a cash value of 5 as
// 5.000000, which is still a valid JSON number.
std::string history(const Wallet& wallet) {
    std::string rows;
    for (const Wallet::CashOut& c : wallet.cashOuts) {
        if (!rows.empty()) rows += ",";
        rows += "{\"id\":" + std::to_string(c.id) + ",\"cashValue\":" + std::to_string(c.cash) +
                ",\"tecol\":" + std::to_string(c.telco) + ",\"chip\":" + std::to_string(c.chip) +
                ",\"time\":" + std::to_string(c.madeAt) + ",\"status\":" + std::to_string(c.status) + "}";
    }
    return "{\"evt\":\"cashOutHistory\",\"history\":[" + rows + "]}";
}

// The @ marks stand where numbers belong, so this is not valid JSON until dated has replaced them.
const char* const kMatches =
    "[{\"TeamA\":\"Harbour FC\",\"TeamB\":\"Hill Rovers\",\"Win\":1.9,\"Lost\":2.05,\"Result\":0,\"RateA1\":0.5,"
    "\"RateA2\":0,\"T\":@+2h,\"MatchStatus\":1,\"Id\":101},"
    "{\"TeamA\":\"River United\",\"TeamB\":\"Lake City\",\"Win\":2.2,\"Lost\":1.75,\"Result\":0,\"RateA1\":0,"
    "\"RateA2\":1.25,\"T\":@+3h,\"MatchStatus\":1,\"Id\":102},"
    "{\"TeamA\":\"North Stars\",\"TeamB\":\"South Wind\",\"Win\":1.95,\"Lost\":1.95,\"Result\":0,\"RateA1\":0,"
    "\"RateA2\":0,\"T\":@-1h,\"MatchStatus\":2,\"Id\":103},"
    "{\"TeamA\":\"Old Town\",\"TeamB\":\"New Port\",\"Result\":1,\"ResultB1\":2,\"ResultB2\":1,"
    "\"T\":@-1d,\"MatchStatus\":3,\"Id\":99}]";

const char* const kBetHistory =
    "[{\"TeamA\":\"Old Town\",\"TeamB\":\"New Port\",\"RateA1\":0.25,\"RateA2\":0,\"Time\":@-1d,"
    "\"BetA\":20000,\"BetB\":0,\"Win\":18000,\"RateA\":1.9,\"RateB\":2.0,\"StrBet\":[\"Old Town 20,000 at 1.90\"],"
    "\"Result\":true}]";

// The matches' and bets' times, relative to the server's clock.
std::string dated(const char* data) {
    // Read once, so all the times in one reply share the same base: "@+2h" becomes this value plus
    // 7200000.
    const int64_t now = nowMillis();
    const int64_t hour = 3600 * 1000;
    const std::pair<const char*, int64_t> marks[] = {{"@+2h", 2 * hour}, {"@+3h", 3 * hour}, {"@-1h", -hour},
                                                      {"@-1d", -24 * hour}};
    std::string out = data;
    // The search goes on from the replaced spot. It ends because the digits put in contain no
    // mark.
    for (const auto& [mark, offset] : marks)
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
            out.replace(at, std::char_traits<char>::length(mark), std::to_string(now + offset));
    return out;
}

const char* const kRanking =
    "[{\"Username\":\"lucky_ko\",\"Score\":9,\"Avatar\":3,\"AG\":8800000,\"FacebookID\":\"0\"},"
    "{\"Username\":\"mya\",\"Score\":7,\"Avatar\":5,\"AG\":5120000,\"FacebookID\":\"0\"}]";

}  // namespace

// Returns false when the request is none of these kinds, in which case nothing has been sent. The
// wallet is created before the kind is known, so even such a request fixes the starting hand.
bool WalletService::answer(TableLink& link, const rapidjson::Document& request) {
    auto member = request.FindMember("evt");
    const std::string evt =
        member != request.MemberEnd() && member->value.IsString() ? member->value.GetString() : std::string();
    // The number counts just for requests without an "evt" text. Otherwise it is -1, which matches
    // no branch.
    const int64_t idevt = evt.empty() ? int64Of(request, "idevt") : -1;
    Wallet& wallet = walletOf(link);

    if (idevt == 300) {
        link.sendService("{\"idevt\":300,\"chip\":" + std::to_string(wallet.bank) + "}");
    } else if (idevt == 301 || idevt == 302) {
        const int64_t chip = int64Of(request, "chip");
        // References let one piece of code serve both directions: 301 moves from hand to bank, 302
        // from bank to hand.
        int64_t& from = idevt == 301 ? wallet.hand : wallet.bank;
        int64_t& to = idevt == 301 ? wallet.bank : wallet.hand;
        // Zero and negative amounts are refused as well, since a negative one would move chips the
        // other way.
        if (chip <= 0 || chip > from) {
            link.sendService(safeMove(static_cast<int>(idevt), false, wallet, "Not enough chips for that move."));
            return true;
        }
        from -= chip;
        to += chip;
        // Signed as the bank sees it: a deposit of 5000 is 5000, a withdrawal of 5000 is -5000.
        const int64_t change = idevt == 301 ? chip : -chip;
        // Added after the move, because "chip" in the row is the bank's balance that resulted from
        // it.
        wallet.safeRows.insert(wallet.safeRows.begin(),
                               "{\"msg\":\"" + std::string(idevt == 301 ? "Deposit" : "Withdrawal") +
                                   "\",\"timeday\":\"" + clockText("%d/%m") + "\",\"timehour\":\"" +
                                   clockText("%H:%M") + "\",\"chip\":" +
                                   std::to_string(wallet.bank) + ",\"chipchange\":" + std::to_string(change) + "}");
        link.sendService(safeMove(static_cast<int>(idevt), true, wallet, ""));
    } else if (idevt == 500) {
        std::string rows;
        for (const std::string& row : wallet.safeRows) rows += (rows.empty() ? "" : ",") + row;
        link.sendService("{\"idevt\":500,\"data\":" + text("[" + rows + "]") + "}");
    } else if (evt == "cashOut") {
        const double cash = numberOf(request, "CashValue");
        const int telco = static_cast<int>(int64Of(request, "telco"));
        const int64_t price = static_cast<int64_t>(cash) * 100;  // the demo's rate: 100 chips a kyat
        if (cash <= 0 || price > wallet.hand) {
            link.sendService("{\"evt\":\"cashOut\",\"data\":\"Not enough chips for this card.\",\"Ag\":" +
                             std::to_string(wallet.hand) + "}");
            return true;
        }
        wallet.hand -= price;
        // Put at the front to keep the newest first. Ids count up from 1 in each wallet.
        wallet.cashOuts.insert(wallet.cashOuts.begin(), Wallet::CashOut{wallet.nextId++, cash, telco, price, 0, nowMillis()});
        link.sendService("{\"evt\":\"cashOut\",\"data\":\"Your cash-out request is waiting for approval.\",\"Ag\":" +
                         std::to_string(wallet.hand) + "}");
    } else if (evt == "cashOutHistory") {
        link.sendService(history(wallet));
    } else if (evt == "rejectCashout" || evt == "useCard") {
        // The two requests spell the key differently, "Id" and "id".
        const int64_t id = evt == "useCard" ? int64Of(request, "Id") : int64Of(request, "id");
        bool done = false;
        for (Wallet::CashOut& c : wallet.cashOuts) {
            if (c.id != id) continue;
            // The status test makes the refund happen once: a repeated rejection finds status 1
            // and changes nothing.
            if (evt == "rejectCashout" && c.status == 0) {
                c.status = 1;
                wallet.hand += c.chip;
                done = true;
            } else if (evt == "useCard" && c.status == 3) {
                // A "decide" of 5 returns the chips; any other value, or none, ends in 4 without a
                // refund.
                c.status = int64Of(request, "decide") == 5 ? 5 : 4;
                if (c.status == 5) wallet.hand += c.chip;
                done = true;
            }
        }
        const std::string msg = done ? "Done." : "That request cannot change now.";
        // The result goes under "success" for useCard and under "status" for rejectCashout.
        link.sendService("{\"evt\":\"" + evt + "\",\"" + (evt == "useCard" ? "success" : "status") +
                         "\":" + (done ? "true" : "false") + ",\"msg\":" + text(msg) + "}");
    } else if (evt == "datafootball") {
        const int64_t type = int64Of(request, "type");
        // A type outside these, or a missing one read as 0, gets an empty list.
        const char* data = type == 1 ? kMatches : type == 11 ? kBetHistory : (type >= 8 && type <= 10) ? kRanking : "[]";
        // dated runs first, while the marks can still be found, and the finished list is then sent
        // as a string. The ranking has no marks and passes through unchanged.
        link.sendService("{\"evt\":\"datafootball\",\"type\":" + std::to_string(type) + ",\"data\":" +
                         text(dated(data)) + "}");
    } else if (evt == "betfootball") {
        const int64_t amount = int64Of(request, "AG");
        std::string cmd;
        if (amount <= 0 || amount > wallet.hand) {
            cmd = "Bet refused: not enough chips.";
        } else {
            wallet.hand -= amount;
            cmd = "Bet placed: " + std::to_string(amount) + " chips on match " + std::to_string(int64Of(request, "ID")) + ".";
        }
        // Built after the deduction, so "AG" is the hand that is left, or the unchanged one after
        // a refusal.
        link.sendService("{\"evt\":\"betfootball\",\"Cmd\":" + text(cmd) + ",\"AG\":" + std::to_string(wallet.hand) + "}");
    } else {
        return false;
    }
    return true;
}

}  // namespace tableserver
