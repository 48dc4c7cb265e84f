/*
 * Parses JSON texts with RapidJSON and reads typed values from the result, checking presence and
 * type before a value is taken. parse measures the nesting first and then runs the parser, leaving
 * the document null if either refuses the text. Reads by key go through member, which turns a null
 * pointer, a non-object or an absent key into nullptr; the as... functions turn that, or a wrong
 * type, into the caller's default. Returned pointers and views point into the document and must
 * not outlive it.
 */
#include "platform/JsonUtil.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// Nesting depth of a JSON text, counting brackets outside strings. Stops
// early once the limit is passed.
bool nestingWithin(std::string_view text, int limit) {
    // Each level takes a byte: a text no longer than the limit is within it.
    if (text.size() <= static_cast<size_t>(limit)) return true;
    // Brackets inside strings are plain characters, so the scan follows quotes: {"a":"[["} reaches
    // depth 1, not 3.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 256th open level passes and the 257th stops the scan.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Kinds of brackets are not matched here; wrong syntax is left to the parser. The
            // depth test above keeps stray closing brackets from pushing the count below zero,
            // which would let later nesting go deeper than the limit.
            --depth;
        }
    }
    return true;
}

}  // namespace

bool JsonUtil::parse(std::string_view text, rapidjson::Document& doc) {
    if (!nestingWithin(text, kMaxDepth)) {
        doc.SetNull();
        return false;
    }
    // Iterative parsing keeps the call stack flat whatever the input.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // The document may still hold the value of an earlier parse, so it is set to null rather than
    // left for a caller to read as the new result.
    if (doc.HasParseError()) {
        doc.SetNull();
        return false;
    }
    return true;
}

std::string JsonUtil::toString(const Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // When the writer refuses a value, the part already written is thrown away with the buffer.
    if (!v.Accept(writer)) return std::string();
    return std::string(buffer.GetString(), buffer.GetSize());
}

const JsonUtil::Value* JsonUtil::member(const Value* v, std::string_view key) {
    if (v == nullptr || !v->IsObject()) return nullptr;
    // An empty view may carry a null pointer, which RapidJSON refuses.
    const char* chars = key.data() != nullptr ? key.data() : "";
    // The name borrows the key's characters without copying them, and it carries their length, so
    // the view need not end in a zero byte. It is used for this one lookup.
    Value name(rapidjson::StringRef(chars, static_cast<rapidjson::SizeType>(key.size())));
    auto it = v->FindMember(name);
    if (it == v->MemberEnd()) return nullptr;
    return &it->value;
}

bool JsonUtil::isObject(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    return m != nullptr && m->IsObject();
}

bool JsonUtil::isArray(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    return m != nullptr && m->IsArray();
}

bool JsonUtil::isString(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    return m != nullptr && m->IsString();
}

bool JsonUtil::isNumber(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    // True for whole numbers and fractions alike, so it does not promise that getInt will succeed:
    // 1.5 passes here and still gives getInt's default.
    return m != nullptr && m->IsNumber();
}

bool JsonUtil::isBool(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    return m != nullptr && m->IsBool();
}

// A whole number too large for int is not cut down: 3000000000 gives def here, while getInt64
// reads it.
int JsonUtil::getInt(const Value* v, std::string_view key, int def) { return asInt(member(v, key), def); }

int64_t JsonUtil::getInt64(const Value* v, std::string_view key, int64_t def) {
    return asInt64(member(v, key), def);
}

double JsonUtil::getDouble(const Value* v, std::string_view key, double def) {
    return asDouble(member(v, key), def);
}

bool JsonUtil::getBool(const Value* v, std::string_view key, bool def) { return asBool(member(v, key), def); }

std::string JsonUtil::getString(const Value* v, std::string_view key, const std::string& def) {
    return asString(member(v, key), def);
}

std::string_view JsonUtil::getStringView(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    // A missing member and an empty text look the same to the caller; isString tells them apart.
    if (m == nullptr || !m->IsString()) return std::string_view();
    return std::string_view(m->GetString(), m->GetStringLength());
}

const JsonUtil::Value* JsonUtil::getObject(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    return (m != nullptr && m->IsObject()) ? m : nullptr;
}

const JsonUtil::Value* JsonUtil::getArray(const Value* v, std::string_view key) {
    const Value* m = member(v, key);
    return (m != nullptr && m->IsArray()) ? m : nullptr;
}

std::size_t JsonUtil::size(const Value* v) {
    if (v == nullptr || !v->IsArray()) return 0;
    return v->Size();
}

const JsonUtil::Value* JsonUtil::at(const Value* v, std::size_t index) {
    if (v == nullptr || !v->IsArray() || index >= v->Size()) return nullptr;
    // The index was compared at full width before this cast to RapidJSON's narrower size type, so
    // a huge index cannot wrap round to a valid element.
    return &(*v)[static_cast<rapidjson::SizeType>(index)];
}

int JsonUtil::asInt(const Value* v, int def) { return (v != nullptr && v->IsInt()) ? v->GetInt() : def; }

std::optional<int64_t> JsonUtil::readBalance(const Value* v, std::string_view key) {
    const Value* value = member(v, key);
    // A balance written as 100.0 is held as a double and gives nullopt, like a missing one.
    if (value == nullptr || !value->IsInt64()) return std::nullopt;
    const int64_t amount = value->GetInt64();
    // -50 becomes 0, which the caller sees as a present balance, not a missing one.
    return amount < 0 ? 0 : amount;
}

int64_t JsonUtil::asInt64(const Value* v, int64_t def) {
    return (v != nullptr && v->IsInt64()) ? v->GetInt64() : def;
}

double JsonUtil::asDouble(const Value* v, double def) {
    // Whole numbers are converted too; beyond 2^53 the double may be rounded.
    return (v != nullptr && v->IsNumber()) ? v->GetDouble() : def;
}

// The number 1 and the text "true" are not booleans and give def.
bool JsonUtil::asBool(const Value* v, bool def) { return (v != nullptr && v->IsBool()) ? v->GetBool() : def; }

std::string JsonUtil::asString(const Value* v, const std::string& def) {
    if (v == nullptr || !v->IsString()) return def;
    // Built from pointer and length, so zero bytes inside the text are kept.
    return std::string(v->GetString(), v->GetStringLength());
}
