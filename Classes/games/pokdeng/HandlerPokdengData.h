#pragma once
// The message dispatcher of the Pokdeng table (game 8802): every game message
// of that game reaches it once it has passed the common fields. So far it
// only finds the open table screen and logs what arrived; the table's events
// come with the Pokdeng table. Main thread only.

#include <rapidjson/document.h>

class HandlerPokdengData {
public:
    static void handlePokdengData(const rapidjson::Value& document);
};
