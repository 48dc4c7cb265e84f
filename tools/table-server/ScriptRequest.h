#pragma once
// A game request the client sent to a script: a JSON object and its members.

#include <rapidjson/document.h>

#include <string>

namespace tableserver {

class ScriptRequest {
public:
    // Reads json; false when it is not a JSON object.
    bool parse(const std::string& json) {
        _doc.Parse(json.c_str(), json.size());
        return !_doc.HasParseError() && _doc.IsObject();
    }
    // The member named key, or null.
    const rapidjson::Value* member(const char* key) const {
        auto it = _doc.FindMember(key);
        return it != _doc.MemberEnd() ? &it->value : nullptr;
    }
    // The member named key when it is a string, else "".
    std::string text(const char* key) const {
        const rapidjson::Value* value = member(key);
        return value != nullptr && value->IsString() ? value->GetString() : "";
    }

private:
    rapidjson::Document _doc;
};

}  // namespace tableserver
