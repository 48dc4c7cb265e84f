#pragma once
// Checked reads of a game message for the tables' dispatchers. A message that
// lacks what its handler needs is dropped with one log line,
// "<game> <evt> dropped: <why>".

#include <rapidjson/document.h>

#include <initializer_list>
#include <utility>

namespace gamemessage {

// Number: any number; Integer: a whole number within int64.
enum class Kind { Text, Number, Integer, Array, Object };

using Keys = std::initializer_list<std::pair<const char*, Kind>>;

// The drop's log line.
void dropped(const char* game, const rapidjson::Value& doc, const char* why);

// True when every key is there with its kind; else one log line.
bool need(const char* game, const rapidjson::Value& doc, Keys keys);

// The "data" text parsed into out, a JSON object (or array); false, logged,
// when it is missing or of another kind.
bool data(const char* game, const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray);

}  // namespace gamemessage
