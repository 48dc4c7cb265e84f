#pragma once
// Reads the members of one server reply (or of one element of its lists) by
// the layer's reading rule, through the checked JSON accessors:
// - a missing or null member reads as 0, 0.0, false or the empty text;
// - a flag is true only for the JSON value true (anything else is false, the
//   refusing side);
// - a number or text member of another JSON type, or a number that does not
//   fit the asked width, reads as the default too and marks the reader bad,
//   so the handler can drop the reply before it changes any record.
// Pure: no engine.

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

class ReplyReader {
public:
    explicit ReplyReader(const rapidjson::Value* value) : _value(value) {}
    explicit ReplyReader(const rapidjson::Value& value) : _value(&value) {}

    int32_t int32(const char* key);
    int64_t int64(const char* key);
    uint64_t uint64(const char* key);
    float real(const char* key);
    std::string text(const char* key);
    bool flag(const char* key) const;
    // A balance (the chips, the safe): its value when present and a whole
    // number (raised to 0 when negative), nullopt when missing or null, so the
    // caller keeps what it had. Mistyped marks the reader bad. Every reply that
    // carries a balance reads it here.
    std::optional<int64_t> balance(const char* key);
    // target := the balance of key when there is one; true when it was set.
    static bool apply(const std::optional<int64_t>& balance, int64_t& target) {
        if (!balance) return false;
        target = *balance;
        return true;
    }
    // Present and not null.
    bool present(const char* key) const;

    // The reader holds an object and no member read so far was mistyped.
    bool ok() const { return _bad.empty() && isObject(); }
    bool isObject() const { return _value != nullptr && _value->IsObject(); }
    // The first mistyped member ("" while ok).
    const std::string& badKey() const { return _bad; }
    const rapidjson::Value* value() const { return _value; }

    // A number narrowed to a float, clamped to the largest float of its sign
    // when it lies beyond the float range (the plain conversion is undefined
    // there). Every float read from a reply goes through it.
    static float toFloat(double value);

    // Parses the text member key as a JSON document of its own; false (doc
    // null) when the member is missing, not a text, or not JSON.
    static bool parseText(const rapidjson::Value& owner, const char* key, rapidjson::Document& doc);

private:
    const rapidjson::Value* member(const char* key) const;
    void markBad(const char* key);

    const rapidjson::Value* _value;
    std::string _bad;
};
