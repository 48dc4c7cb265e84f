/*
 * Checks a message's shape before a handler reads it: need tests the listed keys in order and
 * stops at the first that fails, while data parses the JSON text nested under "data". Both report
 * a refusal through dropped, so a false result has already been logged.
 */
#include "table/GameMessage.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"

namespace gamemessage {

namespace {

bool hasKind(const rapidjson::Value& doc, const char* key, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return JsonUtil::isString(doc, key);
        case Kind::Number:
            return JsonUtil::isNumber(doc, key);
        case Kind::Integer:
            // The number test comes first, since indexing a RapidJSON object by a missing key
            // asserts. 5.0 passes as Number but not as Integer.
            return JsonUtil::isNumber(doc, key) && doc[key].IsInt64();
        case Kind::Array:
            return JsonUtil::isArray(doc, key);
        case Kind::Object:
            return JsonUtil::isObject(doc, key);
    }
    return false;
}

}  // namespace

void dropped(const char* game, const rapidjson::Value& doc, const char* why) {
    engine::log("%s %s dropped: %s", game, JsonUtil::getString(doc, "evt").c_str(), why);
}

bool need(const char* game, const rapidjson::Value& doc, Keys keys) {
    for (const auto& [key, kind] : keys) {
        if (hasKind(doc, key, kind)) continue;
        const std::string why = "\"" + std::string(key) + "\" missing or of another type";
        dropped(game, doc, why.c_str());
        return false;
    }
    return true;
}

bool data(const char* game, const rapidjson::Value& doc, rapidjson::Document& out, bool wantArray) {
    // The parse fills out before its kind is tested, so out may hold an unwanted document after
    // false.
    if (JsonUtil::isString(doc, "data") && JsonUtil::parse(JsonUtil::getString(doc, "data"), out) &&
        (wantArray ? out.IsArray() : out.IsObject()))
        return true;
    dropped(game, doc, wantArray ? "\"data\" is not a JSON array text" : "\"data\" is not a JSON object text");
    return false;
}

}  // namespace gamemessage
