#pragma once
// The message dispatcher of the Show table (game 8808): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Show table. Main thread only.

#include <rapidjson/document.h>

class ShowJson {
public:
    static void handleShowGameData(const rapidjson::Value& document);
};
