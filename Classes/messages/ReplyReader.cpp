/*
 * Turns members of one JSON value into typed C++ values and remembers the first one that had the
 * wrong type. Typed reads look the key up through member(), which folds missing and null into
 * nullptr, so neither marks the reader. Nothing clears a mark, and ok() covers just the reads made
 * before it is asked. The reader holds a pointer, so the JSON value must outlive it.
 */
#include "messages/ReplyReader.h"

#include <cfloat>

#include "platform/JsonUtil.h"

const rapidjson::Value* ReplyReader::member(const char* key) const {
    const rapidjson::Value* m = JsonUtil::member(_value, key);
    return (m == nullptr || m->IsNull()) ? nullptr : m;
}

// Later failures leave the first key in place, so badKey() names the earliest one.
void ReplyReader::markBad(const char* key) {
    if (_bad.empty()) _bad = key;
}

// Each typed read asks the checked accessor twice with different defaults:
// only a value of another type (or width) gives back the default both times.
int32_t ReplyReader::int32(const char* key) {
    const rapidjson::Value* m = member(key);
    if (m == nullptr) return 0;
    const int v = JsonUtil::asInt(m, 0);
    // A real 0 gives 0 and 0 and passes; a text gives 0 and then 1 and is marked; a real 1 already
    // fails the first test.
    if (v == 0 && JsonUtil::asInt(m, 1) == 1) {
        markBad(key);
        return 0;
    }
    return v;
}

int64_t ReplyReader::int64(const char* key) {
    const rapidjson::Value* m = member(key);
    if (m == nullptr) return 0;
    const int64_t v = JsonUtil::asInt64(m, 0);
    if (v == 0 && JsonUtil::asInt64(m, 1) == 1) {
        markBad(key);
        return 0;
    }
    return v;
}

std::optional<int64_t> ReplyReader::balance(const char* key) {
    // Leaves before the mark below, so nullopt alone does not mean mistyped; ok() tells the two
    // cases apart.
    if (member(key) == nullptr) return std::nullopt;
    const std::optional<int64_t> amount = JsonUtil::readBalance(_value, key);
    if (!amount) markBad(key);
    return amount;
}

uint64_t ReplyReader::uint64(const char* key) {
    const rapidjson::Value* m = member(key);
    if (m == nullptr) return 0;
    // IsUint64 is false for a negative or fractional number, so both mark the reader.
    if (!m->IsUint64()) {
        markBad(key);
        return 0;
    }
    return m->GetUint64();
}

float ReplyReader::real(const char* key) {
    const rapidjson::Value* m = member(key);
    if (m == nullptr) return 0.f;
    const double v = JsonUtil::asDouble(m, 0.0);
    if (v == 0.0 && JsonUtil::asDouble(m, 1.0) == 1.0) {
        markBad(key);
        return 0.f;
    }
    return toFloat(v);
}

// 1e39 becomes FLT_MAX, about 3.4e38. NaN fails both comparisons and stays NaN.
float ReplyReader::toFloat(double value) {
    if (value > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (value < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(value);
}

std::string ReplyReader::text(const char* key) {
    const rapidjson::Value* m = member(key);
    if (m == nullptr) return std::string();
    if (!m->IsString()) {
        markBad(key);
        return std::string();
    }
    return JsonUtil::asString(m);
}

// Cannot mark the reader: a flag sent as 1 reads false and ok() stays as it was.
bool ReplyReader::flag(const char* key) const { return JsonUtil::asBool(member(key), false); }

bool ReplyReader::present(const char* key) const { return member(key) != nullptr; }

bool ReplyReader::parseText(const rapidjson::Value& owner, const char* key, rapidjson::Document& doc) {
    const rapidjson::Value* m = JsonUtil::member(owner, key);
    if (m == nullptr || !m->IsString()) {
        // Drops what an earlier parse left in doc, so a caller reusing it does not read old data.
        doc.SetNull();
        return false;
    }
    return JsonUtil::parse(std::string_view(m->GetString(), m->GetStringLength()), doc);
}
