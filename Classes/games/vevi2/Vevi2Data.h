#pragma once
// The message dispatcher of the Vevi2 table (game 1001): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Vevi2 table. Main thread only.

#include <rapidjson/document.h>

class Vevi2Data {
public:
    static void vevi2Data(const rapidjson::Value& document);
};
