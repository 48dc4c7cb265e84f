#pragma once
// The message dispatcher of the Vevi Plus table (game 1004): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Vevi Plus table. Main thread only.

#include <rapidjson/document.h>

class VeviPlusJsonParse {
public:
    static void handleVeviPlusData(const rapidjson::Value& document);
};
