#pragma once
// Whether a downloaded configuration answer may replace the stored copy:
// the transfer succeeded with a 2xx status and a body that is a JSON object
// of the document's shape. Pure: no engine.

#include <rapidjson/document.h>

#include <string>

class ConfigDocCheck {
public:
    enum class Result {
        Valid,
        Failed,     // no response, a failed transfer or a status outside 200..299
        Empty,      // an empty body
        NotJson,    // the body does not parse
        NotObject,  // valid JSON whose root is not an object
        NoLinks,    // a links document with neither the update-info URL nor the built-in switch
    };
    enum class Kind { Links, Document };

    struct Answer {
        bool exists = false;
        bool succeeded = false;
        long status = 0;
        std::string body;
    };

    static Result check(const Answer& answer, Kind kind);
    // Parses text into doc; true only for a JSON object.
    static bool parseObject(const std::string& text, rapidjson::Document& doc);
    // A links document switching the client to its built-in configuration:
    // an empty registration URL and a non-empty "screen_name".
    static bool isBuiltinSwitch(const rapidjson::Value& links);
    // A links document the chain can go on from.
    static bool isLinksDocument(const rapidjson::Value& links);
    // A main configuration asking the app to end: "crash" present and not null.
    static bool asksToEnd(const rapidjson::Value& config);
};
