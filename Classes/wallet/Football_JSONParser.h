#pragma once
// The football messages among the service replies: "datafootball" fills the
// lists of an open football popup, "betfootball" shows the server's text and
// sets the chips in hand. Every service reply passes here first.

#include <rapidjson/document.h>

#include <string>

class Football_JSONParser {
public:
    static void handleFootballData(const rapidjson::Value& reply);
    // "%02d:%02d %02d/%02d" of hour, minute, day, month in local time; type
    // 11 puts a line break in place of the blank.
    static std::string convertTime(long long ms, int type);
    // Replies seen (tests check that every reply passes here first).
    static int seenCount;
};
