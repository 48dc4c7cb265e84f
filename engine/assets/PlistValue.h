#pragma once
// One value of a property list: a dictionary, an array or a scalar.
//
// Dictionaries keep their keys in document order; a repeated key keeps the
// last value. Reads never fail: a missing key or a value of another type gives
// the default the caller passes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { NONE, DICT, ARRAY, STRING, INTEGER, REAL, BOOL, DATE, DATA };
    using Dict = std::vector<std::pair<std::string, PlistValue>>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict();
    static PlistValue makeArray();
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    // ISO 8601 text as written, e.g. "2024-01-31T12:00:00Z".
    static PlistValue makeDate(std::string text);
    // Decoded bytes.
    static PlistValue makeData(std::string bytes);

    Type getType() const { return _type; }
    bool isNone() const { return _type == Type::NONE; }
    bool isDict() const { return _type == Type::DICT; }
    bool isArray() const { return _type == Type::ARRAY; }
    bool isString() const { return _type == Type::STRING; }
    bool isInteger() const { return _type == Type::INTEGER; }
    bool isReal() const { return _type == Type::REAL; }
    bool isNumber() const { return _type == Type::INTEGER || _type == Type::REAL; }
    bool isBool() const { return _type == Type::BOOL; }
    bool isDate() const { return _type == Type::DATE; }
    bool isData() const { return _type == Type::DATA; }

    // --- scalars ---
    // Text of a string, date or data value; otherwise the default.
    std::string asString(const std::string& def = std::string()) const;
    // Integers as they are, reals truncated toward zero (when in range), bools
    // 0/1, strings that hold a whole number parse; otherwise the default.
    int64_t asInt(int64_t def = 0) const;
    // Numbers, bools 0/1, numeric strings; otherwise the default.
    double asDouble(double def = 0.0) const;
    // Bools; numbers are true when non-zero; strings "true"/"YES"/"1" and
    // "false"/"NO"/"0"; otherwise the default.
    bool asBool(bool def = false) const;

    // --- containers (empty unless of that type) ---
    const Dict& asDict() const;
    const Array& asArray() const;
    Dict& dict();         // makes this a dictionary when it is not one
    Array& array();       // makes this an array when it is not one
    size_t size() const;  // entries of a dict or array; 0 otherwise

    // Value under the key of a dictionary; nullptr when absent or not a dict.
    const PlistValue* find(const std::string& key) const;
    // Value under the key, or a NONE value.
    const PlistValue& operator[](const std::string& key) const;
    // Element of an array, or a NONE value.
    const PlistValue& operator[](size_t index) const;
    // Sets a key of a dictionary (this becomes one), replacing an earlier value.
    void set(const std::string& key, PlistValue value);
    // Appends to an array (this becomes one).
    void push(PlistValue value);

private:
    Type _type = Type::NONE;
    std::string _text;  // string, date and data
    int64_t _int = 0;
    double _real = 0.0;
    bool _bool = false;
    Dict _dict;
    Array _array;
};

}  // namespace engine
