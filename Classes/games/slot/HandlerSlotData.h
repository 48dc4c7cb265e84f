#pragma once
// The message dispatcher of the slot machine table (game 8818): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the slot machine table. Main thread only.

#include <rapidjson/document.h>

class HandlerSlotData {
public:
    static void handleSlotData(const rapidjson::Value& document);
};
