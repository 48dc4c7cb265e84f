#pragma once
// The message dispatcher of the Binh table (game 8044): every game message
// of that game reaches it once it has passed the common fields. One table
// maps each "evt" to its handler; a handler reads its keys with the checked
// accessors and drops the message with one log line when a key it needs is
// missing, of another type, or its "data" text does not parse. On "finish"
// it holds later game messages for 50 s; the end of the result sequence
// releases them. Main thread only; no state.

#include <rapidjson/document.h>

class BinhJsonParser {
public:
    static void handleBinhGameData(const rapidjson::Value& document);
};
