#pragma once
// The table events every game shares, routed to the open table screen:
// "stable", "jtable", "ctable", "vtable", "rjtable" (their "data" text holds
// the snapshot), "cctable", "rtable", "ltable", "ltableingame" and "am".
// A game's dispatcher hands each message here first and handles its own
// events when this returns false.
//
// "chattable" is not routed: the arrival path shows it already, and a
// second call would raise its bubble and emote twice.

#include <rapidjson/document.h>

class GameView;

class TableEvents {
public:
    // True when "evt" names a shared table event (handled, or logged and
    // ignored when its payload is unusable or no table is open).
    static bool handle(GameView* table, const rapidjson::Value& message);
    // The same on the open table screen.
    static bool handle(const rapidjson::Value& message);
    // For a "finish" that no table screen takes: the arrival path held later
    // messages for its result, so the delayed queue's front hold goes back to 0.
    static void releaseDroppedFinish(const rapidjson::Value& message);
};
