/*
 * Holds one tagged value whose type decides which stored member counts. The make functions set the
 * tag and its member together; the as functions read by the tag, convert between scalar types
 * where they can and otherwise hand back the caller's default. Lookups that miss return a shared
 * NONE value, so a chain such as atlas["metadata"]["format"] needs no checks between steps.
 * Writers first turn a value of another type into the container they need.
 */
#include "engine/assets/PlistValue.h"

#include <charconv>
#include <cmath>

#include "engine/base/NumberText.h"

namespace engine {

namespace {

using numbertext::trimmed;

bool parseWhole(const std::string& text, int64_t& out) { return numbertext::parseInteger(text, out); }
bool parseReal(const std::string& text, double& out) { return numbertext::parseReal(text, out); }

// Guards the casts in asInt, since converting an out-of-range double to an integer is undefined.
// Both bounds are 2^63 in size and excluded; NaN and infinity fail too.
bool realFitsInt64(double v) {
    return std::isfinite(v) && v > -9.2233720368547758e18 && v < 9.2233720368547758e18;
}

// Allocated once and never freed, so references returned by operator[] stay valid even while
// static objects are destroyed at exit.
const PlistValue& noneValue() {
    static const PlistValue* none = new PlistValue();
    return *none;
}

}  // namespace

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v._type = Type::DICT;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v._type = Type::ARRAY;
    return v;
}

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v._type = Type::STRING;
    v._text = std::move(text);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t value) {
    PlistValue v;
    v._type = Type::INTEGER;
    v._int = value;
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v._type = Type::REAL;
    v._real = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v._type = Type::BOOL;
    v._bool = value;
    return v;
}

PlistValue PlistValue::makeDate(std::string text) {
    PlistValue v;
    v._type = Type::DATE;
    v._text = std::move(text);
    return v;
}

PlistValue PlistValue::makeData(std::string bytes) {
    PlistValue v;
    v._type = Type::DATA;
    v._text = std::move(bytes);
    return v;
}

std::string PlistValue::asString(const std::string& def) const {
    if (_type == Type::STRING || _type == Type::DATE || _type == Type::DATA) return _text;
    return def;
}

int64_t PlistValue::asInt(int64_t def) const {
    switch (_type) {
        case Type::INTEGER: return _int;
        case Type::REAL: return realFitsInt64(_real) ? static_cast<int64_t>(_real) : def;
        case Type::BOOL: return _bool ? 1 : 0;
        case Type::STRING: {
            int64_t i = 0;
            // The whole-number parse goes first because a double holds every integer exactly only
            // up to 2^53; the fallback to a real turns "3.9" into 3.
            if (parseWhole(_text, i)) return i;
            double d = 0;
            if (parseReal(_text, d) && realFitsInt64(d)) return static_cast<int64_t>(d);
            return def;
        }
        default: return def;
    }
}

double PlistValue::asDouble(double def) const {
    switch (_type) {
        case Type::INTEGER: return static_cast<double>(_int);
        case Type::REAL: return _real;
        case Type::BOOL: return _bool ? 1.0 : 0.0;
        case Type::STRING: {
            double d = 0;
            return parseReal(_text, d) ? d : def;
        }
        default: return def;
    }
}

bool PlistValue::asBool(bool def) const {
    switch (_type) {
        case Type::BOOL: return _bool;
        case Type::INTEGER: return _int != 0;
        case Type::REAL: return _real != 0.0;
        case Type::STRING: {
            // The comparison is case-sensitive, so "yes" gives the default, as does "2".
            std::string t = trimmed(_text);
            if (t == "true" || t == "YES" || t == "1") return true;
            if (t == "false" || t == "NO" || t == "0") return false;
            return def;
        }
        default: return def;
    }
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict* empty = new Dict();
    return _type == Type::DICT ? _dict : *empty;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array* empty = new Array();
    return _type == Type::ARRAY ? _array : *empty;
}

PlistValue::Dict& PlistValue::dict() {
    // Changing the type drops whatever the value held before, including the elements of an array.
    if (_type != Type::DICT) *this = makeDict();
    return _dict;
}

PlistValue::Array& PlistValue::array() {
    if (_type != Type::ARRAY) *this = makeArray();
    return _array;
}

size_t PlistValue::size() const {
    if (_type == Type::DICT) return _dict.size();
    if (_type == Type::ARRAY) return _array.size();
    return 0;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    if (_type != Type::DICT) return nullptr;
    // A linear scan, as the entries are kept in document order. A nullptr tells an absent key from
    // one whose value is NONE, which operator[] cannot.
    for (const auto& entry : _dict)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? *v : noneValue();
}

const PlistValue& PlistValue::operator[](size_t index) const {
    if (_type != Type::ARRAY || index >= _array.size()) return noneValue();
    return _array[index];
}

void PlistValue::set(const std::string& key, PlistValue value) {
    Dict& d = dict();
    // A repeated key is overwritten in its old position: setting a, b, then a again leaves the
    // order a, b. A new key may reallocate the vector, which invalidates pointers obtained earlier
    // from find.
    for (auto& entry : d) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    d.emplace_back(key, std::move(value));
}

void PlistValue::push(PlistValue value) { array().push_back(std::move(value)); }

}  // namespace engine
