#pragma once
// The local table server's answers to the rankings, the leaderboards, the
// own profile's changes and feedback: fixed rows around the signed-in player.

#include <rapidjson/document.h>

#include "TableServer.h"

namespace tableserver {

// Answers a service request of these popups; false when it is none of them.
bool answerProgress2(TableLink& table, const rapidjson::Document& request);

}  // namespace tableserver
