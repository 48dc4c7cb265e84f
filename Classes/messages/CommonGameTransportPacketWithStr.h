#pragma once
// The step every game packet passes before its game's dispatcher: the two
// messages whose handling is the same in every game. "uag" sets the money of
// the seats it names on the open table screen; "uvip" is only recognised.
// Main thread only; keeps nothing between packets.

#include <rapidjson/document.h>

class CommonGameTransportPacketWithStr {
public:
    // True when "evt" is "uag" or "uvip" (after handling it); false for any
    // other packet, which is left untouched. The packet goes on to its
    // game's dispatcher either way.
    static bool SolveCommonevt(const rapidjson::Value& packet);
    // "data" holds the JSON text of an array of {"N": name, "ag": money};
    // each seat of that name that has its seat view takes the money.
    static void updateUAG(const rapidjson::Value& packet);
    static void updateUVIP(const rapidjson::Value& packet);
};
