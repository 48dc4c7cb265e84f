#pragma once
// The message dispatcher of the Rummy table (game 8819): every game message
// of that game reaches it once it has passed the common fields. One table
// maps each "evt" to its handler; a handler reads its keys with the checked
// accessors and drops the message with one log line when a key is missing,
// of another type, or its "data" does not parse. Main thread only; no state.

#include <rapidjson/document.h>

class RummyGameView;

class RummyJsonParser {
public:
    static void handleRummyGameData(const rapidjson::Value& document);
    // The same on a given screen (the open one, in handleRummyGameData).
    static void dispatch(const rapidjson::Value& document, RummyGameView* view);
};
