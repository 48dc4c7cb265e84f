#pragma once
// Text of the game scripts: JSON pieces they write into their messages, the
// requests they read, their log lines.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tableserver {

// The text as a JSON string literal, quotes and escapes included.
inline std::string quoted(const std::string& text) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return out.GetString();
}

// Card codes as a JSON array.
inline std::string codeList(const std::vector<int>& codes) {
    std::string out = "[";
    for (size_t i = 0; i < codes.size(); ++i) out += (i ? "," : "") + std::to_string(codes[i]);
    return out + "]";
}

// The seats of a table's "ArrP" list: name, money under moneyKey, and the
// profile every scripted seat shows.
template <class Seats>
std::string seatList(const Seats& seats, const char* moneyKey = "AG") {
    std::string list;
    for (const auto& seat : seats)
        list += (list.empty() ? "" : ",") + std::string(R"({"N":)") + quoted(seat.name) + ",\"" + moneyKey +
                "\":" + std::to_string(seat.money) + R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
    return list;
}

// The "stable" message that opens a table: its stake, id and 15 s turns, the
// members in extra (each led by a comma), the "ArrP" list of seats, then the
// members in more.
inline std::string stableMessage(int64_t stake, int32_t tableId, const std::string& seats,
                                 const std::string& extra = "", const std::string& more = "") {
    const std::string data = R"({"M":)" + std::to_string(stake) + R"(,"Id":)" + std::to_string(tableId) + R"(,"T":15)" +
                             extra + R"(,"ArrP":[)" + seats + "]" + more + "}";
    return R"({"evt":"stable","data":)" + quoted(data) + "}";
}

// A game request the client sent to a script: a JSON object and its members.
class ScriptRequest {
public:
    // Reads json; false when it is not a JSON object.
    bool parse(const std::string& json) {
        _doc.Parse(json.c_str(), json.size());
        return !_doc.HasParseError() && _doc.IsObject();
    }
    // The member named key, or null.
    const rapidjson::Value* member(const char* key) const {
        auto it = _doc.FindMember(key);
        return it != _doc.MemberEnd() ? &it->value : nullptr;
    }
    // The member named key when it is a string, else "".
    std::string text(const char* key) const {
        const rapidjson::Value* value = member(key);
        return value != nullptr && value->IsString() ? value->GetString() : "";
    }

private:
    rapidjson::Document _doc;
};

// A script's log line: to log when one is set, else to stderr under the
// game's tag.
inline void scriptLog(const std::function<void(const std::string&)>& log, const char* game, const std::string& line) {
    if (log) {
        log(line);
    } else {
        std::fprintf(stderr, "table-server: %s %s\n", game, line.c_str());
    }
}

}  // namespace tableserver
