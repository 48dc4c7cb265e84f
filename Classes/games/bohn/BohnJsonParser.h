#pragma once
// The message dispatcher of the Bohn table (game 8807): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Bohn table. Main thread only.

#include <rapidjson/document.h>

class BohnJsonParser {
public:
    static void handleBohnGameData(const rapidjson::Value& document);
};
