// Arbitrary bytes as JSON text and as a downloaded text with its arguments.
// JSON that parses must write out to text that parses to the same value again.
// For the formatter the bytes split at NUL: the first part is the pattern,
// each later part one argument; for formatValues the argument's first byte
// picks its kind (text, signed, unsigned or real, the number from the next
// up-to-8 raw bytes). Any unchecked RapidJSON read stops the process
// (RapidJsonConfig.h).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"

namespace {

// The parser's fast number rounding may be a unit off on long numbers, so
// reals compare with a relative tolerance; everything else exactly.
bool sameValue(const JsonUtil::Value& a, const JsonUtil::Value& b) {
    if (a.IsDouble() || b.IsDouble()) {
        if (!a.IsNumber() || !b.IsNumber()) return false;
        const double x = a.GetDouble(), y = b.GetDouble();
        return std::fabs(x - y) <= 1e-15 * std::max(std::fabs(x), std::fabs(y));
    }
    if (a.GetType() != b.GetType()) return false;
    if (a.IsString()) return a.GetStringLength() == b.GetStringLength() &&
                             std::memcmp(a.GetString(), b.GetString(), a.GetStringLength()) == 0;
    if (a.IsNumber()) return a.IsInt64() ? b.IsInt64() && a.GetInt64() == b.GetInt64()
                                         : b.IsUint64() && a.GetUint64() == b.GetUint64();
    if (a.IsArray()) {
        if (a.Size() != b.Size()) return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount()) return false;
        for (auto x = a.MemberBegin(), y = b.MemberBegin(); x != a.MemberEnd(); ++x, ++y)
            if (!sameValue(x->name, y->name) || !sameValue(x->value, y->value)) return false;
        return true;
    }
    return true;  // null, true, false: the type says it all
}

void checkJson(std::string_view text) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(text, doc)) return;
    const std::string written = JsonUtil::toString(doc);
    if (written.empty()) return;  // a number that cannot be written
    rapidjson::Document again;
    if (!JsonUtil::parse(written, again) || !sameValue(doc, again)) __builtin_trap();
    // Checked reads over whatever came in.
    (void)JsonUtil::getInt(doc, "id", 0);
    (void)JsonUtil::getString(doc, "name");
    (void)JsonUtil::getDouble(JsonUtil::getObject(doc, "data"), "x", 0.0);
    for (std::size_t i = 0; i < JsonUtil::size(doc) && i < 64; ++i) {
        const JsonUtil::Value* v = JsonUtil::at(doc, i);
        (void)JsonUtil::asInt64(v);
        (void)JsonUtil::asString(v);
    }
}

StringUtil::FormatArg toArg(const std::string& part) {
    if (part.empty()) return StringUtil::FormatArg(part);
    uint8_t raw[8] = {0};
    std::memcpy(raw, part.data() + 1, part.size() - 1 < sizeof raw ? part.size() - 1 : sizeof raw);
    switch (static_cast<uint8_t>(part[0]) % 4) {
        case 1: {
            long long v;
            std::memcpy(&v, raw, sizeof v);
            return StringUtil::FormatArg(v);
        }
        case 2: {
            unsigned long long v;
            std::memcpy(&v, raw, sizeof v);
            return StringUtil::FormatArg(v);
        }
        case 3: {
            double v;
            std::memcpy(&v, raw, sizeof v);
            return StringUtil::FormatArg(v);
        }
        default: return StringUtil::FormatArg(part.substr(1));
    }
}

void checkFormat(const uint8_t* data, size_t size) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            parts.emplace_back(reinterpret_cast<const char*>(data + start), i - start);
            start = i + 1;
        }
    }
    const std::string pattern = parts.front();
    const std::vector<std::string> texts(parts.begin() + 1, parts.end());
    (void)StringUtil::formatText(pattern, texts);
    std::vector<StringUtil::FormatArg> args;
    for (const std::string& text : texts) args.push_back(toArg(text));
    (void)StringUtil::formatValues(pattern, args);
    // No argument at all: placeholders stay as written, "%%" gives "%".
    if (StringUtil::formatText(pattern, {}).size() * 2 < pattern.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkJson(std::string_view(reinterpret_cast<const char*>(data), size));
    checkFormat(data, size);
    return 0;
}
