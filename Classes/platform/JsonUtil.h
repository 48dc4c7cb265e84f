// Checked reads of RapidJSON values: every accessor looks before it reads,
// and a missing or mistyped value gives the caller's default. Every read of
// server, Java or downloaded JSON goes through here.
//
// Value arguments come as references or as pointers; a null pointer counts as
// missing, so reads chain without checks in between:
//     int id = JsonUtil::getInt(JsonUtil::getObject(doc, "user"), "id", 0);
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class JsonUtil {
public:
    using Value = rapidjson::Value;

    // Deepest nesting of arrays and objects that parse accepts; deeper texts
    // are refused before RapidJSON sees them, so no walk can run out of stack.
    static constexpr int kMaxDepth = 256;

    // Parses one whole JSON text into doc. On failure (bad syntax, trailing
    // bytes, nesting deeper than kMaxDepth) doc is null and the result false.
    static bool parse(std::string_view text, rapidjson::Document& doc);

    // Compact JSON text of v; the empty text if v cannot be written (a NaN or
    // infinite number).
    static std::string toString(const Value& v);

    // --- members of an object ---------------------------------------------
    // The member named key of v, or nullptr when v is null, not an object or
    // has no such member.
    static const Value* member(const Value* v, std::string_view key);
    static const Value* member(const Value& v, std::string_view key) { return member(&v, key); }

    static bool has(const Value* v, std::string_view key) { return member(v, key) != nullptr; }
    static bool has(const Value& v, std::string_view key) { return has(&v, key); }

    static bool isObject(const Value* v, std::string_view key);
    static bool isArray(const Value* v, std::string_view key);
    static bool isString(const Value* v, std::string_view key);
    static bool isNumber(const Value* v, std::string_view key);
    static bool isBool(const Value* v, std::string_view key);
    static bool isObject(const Value& v, std::string_view key) { return isObject(&v, key); }
    static bool isArray(const Value& v, std::string_view key) { return isArray(&v, key); }
    static bool isString(const Value& v, std::string_view key) { return isString(&v, key); }
    static bool isNumber(const Value& v, std::string_view key) { return isNumber(&v, key); }
    static bool isBool(const Value& v, std::string_view key) { return isBool(&v, key); }

    // Typed member reads; def when the member is missing or of another type.
    static int getInt(const Value* v, std::string_view key, int def = 0);
    static int64_t getInt64(const Value* v, std::string_view key, int64_t def = 0);
    static double getDouble(const Value* v, std::string_view key, double def = 0.0);
    static bool getBool(const Value* v, std::string_view key, bool def = false);
    static std::string getString(const Value* v, std::string_view key, const std::string& def = std::string());
    // The member's text without a copy, valid while its document lives; empty
    // when the member is missing or not a text.
    static std::string_view getStringView(const Value* v, std::string_view key);
    static std::string_view getStringView(const Value& v, std::string_view key) { return getStringView(&v, key); }
    // The member when it is an object (an array), else nullptr.
    static const Value* getObject(const Value* v, std::string_view key);
    static const Value* getArray(const Value* v, std::string_view key);

    static int getInt(const Value& v, std::string_view key, int def = 0) { return getInt(&v, key, def); }
    static int64_t getInt64(const Value& v, std::string_view key, int64_t def = 0) {
        return getInt64(&v, key, def);
    }
    static double getDouble(const Value& v, std::string_view key, double def = 0.0) {
        return getDouble(&v, key, def);
    }
    static bool getBool(const Value& v, std::string_view key, bool def = false) { return getBool(&v, key, def); }
    static std::string getString(const Value& v, std::string_view key, const std::string& def = std::string()) {
        return getString(&v, key, def);
    }
    static const Value* getObject(const Value& v, std::string_view key) { return getObject(&v, key); }
    static const Value* getArray(const Value& v, std::string_view key) { return getArray(&v, key); }

    // --- elements of an array ---------------------------------------------
    // Element count of v, 0 when v is null or not an array.
    static std::size_t size(const Value* v);
    static std::size_t size(const Value& v) { return size(&v); }
    // Element index of v, or nullptr when v is not an array or index is out of range.
    static const Value* at(const Value* v, std::size_t index);
    static const Value* at(const Value& v, std::size_t index) { return at(&v, index); }

    // --- balances -----------------------------------------------------------
    // A balance (chips, a seat's money, the safe) named key of v: its value
    // when present and a whole number that fits, raised to 0 when negative;
    // nullopt when missing or mistyped, so the caller keeps what it had. A
    // balance is never read from a missing field as 0.
    static std::optional<int64_t> readBalance(const Value* v, std::string_view key);
    static std::optional<int64_t> readBalance(const Value& v, std::string_view key) {
        return readBalance(&v, key);
    }

    // --- the value itself -------------------------------------------------
    // v read as the given type; def when v is null or of another type.
    // Integers must fit the asked width (a double is not an integer here);
    // asDouble takes any number.
    static int asInt(const Value* v, int def = 0);
    static int64_t asInt64(const Value* v, int64_t def = 0);
    static double asDouble(const Value* v, double def = 0.0);
    static bool asBool(const Value* v, bool def = false);
    static std::string asString(const Value* v, const std::string& def = std::string());
    static int asInt(const Value& v, int def = 0) { return asInt(&v, def); }
    static int64_t asInt64(const Value& v, int64_t def = 0) { return asInt64(&v, def); }
    static double asDouble(const Value& v, double def = 0.0) { return asDouble(&v, def); }
    static bool asBool(const Value& v, bool def = false) { return asBool(&v, def); }
    static std::string asString(const Value& v, const std::string& def = std::string()) {
        return asString(&v, def);
    }
};
