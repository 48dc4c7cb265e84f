#pragma once
// JSON pieces the game scripts write into their messages.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace tableserver {

// The text as a JSON string literal, quotes and escapes included.
inline std::string quoted(const std::string& text) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    return out.GetString();
}

// Card codes as a JSON array.
inline std::string codeList(const std::vector<int>& codes) {
    std::string out = "[";
    for (size_t i = 0; i < codes.size(); ++i) out += (i ? "," : "") + std::to_string(codes[i]);
    return out + "]";
}

}  // namespace tableserver
