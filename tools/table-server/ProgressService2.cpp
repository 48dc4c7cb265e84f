/*
 * Builds fixed replies for rankings, leaderboards, level rewards, profile changes, follows and
 * feedback. A request is matched by its evt or, when that is empty, by its numeric idevt, and a
 * helper writes the JSON text that goes back through the table link. Nothing is stored between
 * requests: a reply depends on the request, the player's name, the clock and the constant rows of
 * players. Some replies carry their rows as JSON text inside a string, others as a plain array, so
 * a new reply has to pick the form its receiver parses.
 */
#include "ProgressService2.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace tableserver {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A missing key and a value that is not a string both read as empty text. The dispatch below
// relies on this to notice requests that carry only an idevt.
std::string text(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
}

int number(const rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

int64_t nowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// {"evt": evt (or "idevt": id), "data": the text `data`}.
std::string withData(const std::string& evt, int idevt, const std::string& data) {
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    // An empty evt selects the numeric form; with an evt given, idevt is not used.
    if (evt.empty()) {
        w.Key("idevt");
        w.Int(idevt);
    } else {
        w.Key("evt");
        w.String(evt.c_str());
    }
    w.Key("data");
    // The writer escapes the text, so rows that are JSON themselves arrive as one string value.
    w.String(data.c_str(), static_cast<rapidjson::SizeType>(data.size()));
    w.EndObject();
    return out.GetString();
}

struct Player {
    const char* name;
    int64_t money;
    int vip;
    int level;
    int id;
};

const Player kPlayers[] = {{"Kim", 98500000, 9, 42, 7001}, {"Lee", 45200000, 7, 35, 7002}, {"Sam", 12800000, 10, 28, 7003},
                           {"Mya", 9100000, 5, 22, 7004},  {"Zaw", 6400000, 3, 19, 7005}, {"Hla", 3300000, 8, 15, 7006},
                           {"Tun", 1900000, 2, 11, 7007}};

// The ranking of a game: the fixed players, the signed-in one at rank 6.
std::string ranking(int gameId, const std::string& me) {
    rapidjson::StringBuffer out;
    Writer w(out);
    // The end is always 3 days, 7 hours and 25 minutes after the request, 285,900,000 ms, so the
    // countdown starts anew with each ranking.
    const int64_t end = nowMillis() + ((3 * 24 + 7) * 3600 + 25 * 60) * 1000LL;
    w.StartObject();
    w.Key("evt");
    w.String("topgamer_new");
    w.Key("list");
    w.StartArray();
    int rank = 0;
    for (const Player& p : kPlayers) {
        ++rank;
        // Only the two name fields change in the sixth row. Money, VIP and level stay those of the
        // fixed player there: 3300000, 8 and 15 before the division below.
        const bool mine = rank == 6;
        w.StartObject();
        w.Key("Gameid");
        w.Int(gameId);
        w.Key("R");
        w.Int(rank);
        w.Key("V");
        w.Int(p.vip);
        w.Key("M");
        // The divisor makes the amounts differ from game to game while the order of the rows
        // stays. For game 8802 it is 8802 % 7 + 1 = 4, so the first row shows 24625000; a missing
        // Gameid reads as 0 and divides by 1.
        w.Int64(p.money / (gameId % 7 + 1));
        w.Key("level");
        w.Int(p.level);
        w.Key("N");
        w.String(mine ? me.c_str() : p.name);
        w.Key("NLQ");
        w.String(mine ? me.c_str() : p.name);
        w.Key("timeEnd");
        w.Int64(end);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return out.GetString();
}

// The rows of "toprich" (rich keys) or of request 400 (VIP keys), as a JSON text.
std::string leaderboard(bool vipKeys) {
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartArray();
    for (const Player& p : kPlayers) {
        w.StartObject();
        w.Key(vipKeys ? "name" : "N");
        w.String(p.name);
        if (!vipKeys) {
            w.Key("NLQ");
            w.String(p.name);
        }
        w.Key(vipKeys ? "chip" : "M");
        w.Int64(p.money);
        w.Key(vipKeys ? "avatar" : "Av");
        // The fixed ids give values from 1 to 6: 7001 gives 6 and 7002 gives 1.
        w.Int(p.id % 6 + 1);
        w.Key(vipKeys ? "vip" : "V");
        w.Int(p.vip);
        w.Key(vipKeys ? "id" : "Id");
        w.Int(p.id);
        w.Key("level");
        w.Int(p.level);
        w.EndObject();
    }
    w.EndArray();
    return out.GetString();
}

std::string levelTable() {
    rapidjson::StringBuffer out;
    Writer w(out);
    w.StartObject();
    w.Key("evt");
    w.String("LevelBase");
    w.Key("data");
    w.StartArray();
    // Both ends count, which makes seven rows. Level 4 gets 200000 chips and 4000 diamonds.
    for (int level = 4; level <= 10; ++level) {
        w.StartObject();
        w.Key("level");
        w.Int(level);
        w.Key("chip");
        w.Int64(int64_t(level) * 50000);
        w.Key("diamond");
        w.Int64(int64_t(level) * 1000);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return out.GetString();
}

// The parts are joined without escaping, so evt and key must be plain words, as the literals
// passed below are.
std::string simple(const char* evt, const char* key, int value) {
    return std::string("{\"evt\":\"") + evt + "\",\"" + key + "\":" + std::to_string(value) + "}";
}

}  // namespace

// True means the request was recognised, not that a reply went out: feedback returns true and
// sends nothing.
bool answerProgress2(TableLink& table, const rapidjson::Document& request) {
    const std::string evt = text(request, "evt");
    const int idevt = number(request, "idevt");
    if (evt == "topgamer_new") {
        table.sendService(ranking(number(request, "Gameid"), table.playerName()));
    } else if (evt == "toprich") {
        table.sendService(withData("toprich", 0, leaderboard(false)));
    } else if (evt.empty() && idevt == 400) {
        table.sendService(withData("", 400, leaderboard(true)));
    } else if (evt == "LevelBase") {
        table.sendService(levelTable());
    } else if (evt == "changea") {
        table.sendService(simple("changea", "error", 0));
    } else if (evt == "changepass") {
        table.sendService(simple("changepass", "error", 1));
    } else if (evt == "RUF") {
        rapidjson::StringBuffer out;
        Writer w(out);
        w.StartObject();
        w.Key("evt");
        w.String("RUF");
        w.Key("U");
        const std::string name = text(request, "U");
        w.String(name.c_str());
        w.EndObject();
        table.sendService(out.GetString());
    } else if (evt == "follow" || evt == "followbyname") {
        rapidjson::StringBuffer row;
        Writer r(row);
        r.StartObject();
        r.Key("friendname");
        const std::string name = text(request, "N");
        r.String(name.c_str());
        r.Key("friendid");
        // Id is read as text and then converted, and a missing one becomes 0. Both follow requests
        // get the same reply, with evt "follow".
        r.Int64(std::atoll(text(request, "Id").c_str()));
        r.EndObject();
        table.sendService(withData("follow", 0, row.GetString()));
    } else if (evt == "15" && number(request, "T") == 7) {
        // Feedback: the server keeps it and answers nothing.
    } else {
        return false;
    }
    return true;
}

}  // namespace tableserver
