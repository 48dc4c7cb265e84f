#pragma once
// The football messages ("datafootball", "betfootball") among the service
// replies. Built so far: it sees every reply and handles none; the football
// betting comes with the wallet.

#include <rapidjson/document.h>

class Football_JSONParser {
public:
    static void handleFootballData(const rapidjson::Value& reply);
    // Replies seen (tests check that every reply passes here first).
    static int seenCount;
};
