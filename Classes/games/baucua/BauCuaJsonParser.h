#pragma once
// The message dispatcher of the Bau Cua table (game 8803): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Bau Cua table. Main thread only.

#include <rapidjson/document.h>

class BauCuaJsonParser {
public:
    static void handleBauCuaGameData(const rapidjson::Value& document);
};
