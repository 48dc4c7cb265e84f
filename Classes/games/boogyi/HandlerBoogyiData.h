#pragma once
// The message dispatcher of the Boogyi table (game 8810): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Boogyi table. Main thread only.

#include <rapidjson/document.h>

class HandlerBoogyiData {
public:
    static void handleBoogyiData(const rapidjson::Value& document);
};
