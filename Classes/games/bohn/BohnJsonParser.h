#pragma once
// The message dispatcher of the Bohn table (game 8807): one table of evt to
// handler, each reading its keys (checked: a message missing one, or with a
// "data" text that does not parse, is logged and dropped) and making one
// call on the open Bohn table screen. Keeps no state. Main thread only.

#include <rapidjson/document.h>

class BohnJsonParser {
public:
    static void handleBohnGameData(const rapidjson::Value& document);
};
