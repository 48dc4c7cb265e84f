#pragma once
// The message dispatcher of the Binh table (game 8044): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Binh table. Main thread only.

#include <rapidjson/document.h>

class BinhJsonParser {
public:
    static void handleBinhGameData(const rapidjson::Value& document);
};
