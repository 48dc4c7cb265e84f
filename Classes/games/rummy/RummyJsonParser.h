#pragma once
// The message dispatcher of the Rummy table (game 8819): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Rummy table. Main thread only.

#include <rapidjson/document.h>

class RummyJsonParser {
public:
    static void handleRummyGameData(const rapidjson::Value& document);
};
