#include "messages/LogRedactor.h"

#include <array>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/JsonUtil.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

enum class Mode { Mark, Strip };

// JSON texts inside strings are looked into this many levels deep.
constexpr int kMaxNestedTexts = 4;

constexpr std::string_view kAlwaysSecret[] = {
    "OP", "NP", "pass", "oldpass", "password", "signedData", "signature", "auth", "token", "sIP", "Signid", "Mobile",
    "WaveID",
};

// Members secret only inside a request of one kind: the gift code's "C",
// the verified phone number's "N" (elsewhere a card code or a name), the
// private messages and the feedback text "D" to the admins.
struct ScopedSecret {
    std::string_view evt;
    std::string_view name;
};
constexpr ScopedSecret kScopedSecrets[] = {
    {"GiftCode", "C"},  {"mobile", "N"},        {"message", "Msg"},     {"message", "data"},
    {"messagedetail", "data"}, {"messagelist", "data"}, {"15", "D"},
};

bool isAlwaysSecret(std::string_view name) {
    for (std::string_view s : kAlwaysSecret)
        if (s == name) return true;
    return false;
}

std::string_view view(const rapidjson::Value& s) { return std::string_view(s.GetString(), s.GetStringLength()); }

bool looksLikeJsonText(std::string_view s) {
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        return c == '{' || c == '[';
    }
    return false;
}

// The first letters of the secret names and of the scoped request kinds.
constexpr std::array<bool, 256> kSecretFirstLetters = [] {
    std::array<bool, 256> table{};
    for (char first : {'O', 'N', 'p', 'o', 's', 'a', 't', 'S', 'M', 'W', 'G', 'm', '1'})
        table[static_cast<unsigned char>(first)] = true;
    return table;
}();

constexpr bool startsSecretWord(char c) { return kSecretFirstLetters[static_cast<unsigned char>(c)]; }

constexpr bool everySecretWordStartsRight() {
    for (std::string_view s : kAlwaysSecret)
        if (!startsSecretWord(s[0])) return false;
    for (const ScopedSecret& scoped : kScopedSecrets)
        if (!startsSecretWord(scoped.evt[0])) return false;
    return true;
}
static_assert(everySecretWordStartsRight(), "a secret word's first letter is missing from startsSecretWord");

// False only when the text cannot hold a secret member at any depth. A
// member name or an "evt" value starts right after a double quote at every
// nesting level (the escapes of a carried text go before that quote), so a
// secret's name, or the request kind that makes a scoped one secret, follows
// some quote unless a \u escape spells it. Most texts need no parse.
bool mayHoldSecret(std::string_view text) {
    // memchr and memmem jump to the places that count: a message is looked
    // at only after its quotes.
    const char* const begin = text.data();
    const size_t size = text.size();
    if (size < 2) return false;
    if (::memmem(begin, size, "\\u", 2) != nullptr) return true;
    for (const void* hit = std::memchr(begin, '"', size - 1); hit != nullptr;) {
        const size_t i = static_cast<size_t>(static_cast<const char*>(hit) - begin);
        if (startsSecretWord(text[i + 1])) {
            const std::string_view rest = text.substr(i + 1);
            for (std::string_view s : kAlwaysSecret)
                if (s[0] == rest[0] && rest.substr(0, s.size()) == s) return true;
            for (const ScopedSecret& scoped : kScopedSecrets)
                if (scoped.evt[0] == rest[0] && rest.substr(0, scoped.evt.size()) == scoped.evt) return true;
        }
        hit = i + 2 < size ? std::memchr(begin + i + 1, '"', size - i - 2) : nullptr;
    }
    return false;
}

// False only when walking value would find nothing to mark or strip.
bool valueMayHoldSecret(const rapidjson::Value& root) {
    std::vector<const rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        const rapidjson::Value* v = pending.back();
        pending.pop_back();
        if (v->IsObject()) {
            for (auto it = v->MemberBegin(); it != v->MemberEnd(); ++it) {
                if (it->name.IsString() && LogRedactor::isSecretMember(view(it->name), *v)) return true;
                pending.push_back(&it->value);
            }
        } else if (v->IsArray()) {
            for (auto it = v->Begin(); it != v->End(); ++it) pending.push_back(it);
        } else if (v->IsString() && looksLikeJsonText(view(*v)) && mayHoldSecret(view(*v))) {
            return true;
        }
    }
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Index just past the string token whose opening quote is at i (the text's
// end when it never closes).
size_t skipString(std::string_view text, size_t i) {
    for (size_t j = i + 1; j < text.size(); ++j) {
        if (text[j] == '\\') {
            ++j;
        } else if (text[j] == '"') {
            return j + 1;
        }
    }
    return text.size();
}

// Index just past the value that starts at i: a string, a balanced object or
// array, or a bare token up to the next delimiter.
size_t skipValue(std::string_view text, size_t i) {
    if (i >= text.size()) return i;
    if (text[i] == '"') return skipString(text, i);
    if (text[i] == '{' || text[i] == '[') {
        int depth = 0;
        for (size_t j = i; j < text.size();) {
            const char c = text[j];
            if (c == '"') {
                j = skipString(text, j);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return j + 1;
            ++j;
        }
        return text.size();
    }
    size_t j = i;
    while (j < text.size() && text[j] != ',' && text[j] != '}' && text[j] != ']') ++j;
    return j;
}

// Redaction of a text that is not JSON: the value after every secret member
// name becomes the marker. Returns true when something was replaced.
bool scanRedact(std::string_view text, std::string& out) {
    // Which request kinds the text names anywhere; their scoped members are secret.
    bool kindNamed[std::size(kScopedSecrets)] = {};
    for (size_t n = 0; n < std::size(kScopedSecrets); ++n)
        kindNamed[n] = text.find("\"" + std::string(kScopedSecrets[n].evt) + "\"") != std::string_view::npos;
    out.clear();
    bool changed = false;
    size_t copied = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const size_t end = skipString(text, i);
        if (end >= text.size()) break;  // a string that never closes: nothing follows it
        const std::string_view name = text.substr(i + 1, end - i - 2);
        size_t k = end;
        while (k < text.size() && isSpace(text[k])) ++k;
        bool secret = isAlwaysSecret(name);
        for (size_t n = 0; n < std::size(kScopedSecrets) && !secret; ++n)
            secret = kindNamed[n] && name == kScopedSecrets[n].name;
        if (k < text.size() && text[k] == ':' && secret) {
            ++k;
            while (k < text.size() && isSpace(text[k])) ++k;
            const size_t valueEnd = skipValue(text, k);
            out.append(text.substr(copied, k - copied));
            out.append("\"").append(LogRedactor::kMarker).append("\"");
            copied = valueEnd;
            i = valueEnd;
            changed = true;
            continue;
        }
        i = end;
    }
    out.append(text.substr(copied));
    return changed;
}

bool walk(rapidjson::Value& root, Allocator& alloc, Mode mode, int textDepth);

// A string member holding a JSON text: redacted inside. Returns true when
// the string was rewritten.
bool walkText(rapidjson::Value& s, Allocator& alloc, Mode mode, int textDepth) {
    const std::string_view text = view(s);
    if (textDepth >= kMaxNestedTexts || !looksLikeJsonText(text) || !mayHoldSecret(text)) return false;
    rapidjson::Document nested;
    std::string rewritten;
    if (JsonUtil::parse(text, nested)) {
        if (!walk(nested, nested.GetAllocator(), mode, textDepth + 1)) return false;
        rewritten = JsonUtil::toString(nested);
    } else if (!scanRedact(text, rewritten)) {
        return false;
    }
    s.SetString(rewritten.data(), static_cast<rapidjson::SizeType>(rewritten.size()), alloc);
    return true;
}

// Iterative, so no input nests deep enough to exhaust the stack.
bool walk(rapidjson::Value& root, Allocator& alloc, Mode mode, int textDepth) {
    bool changed = false;
    std::vector<rapidjson::Value*> pending{&root};
    while (!pending.empty()) {
        rapidjson::Value* v = pending.back();
        pending.pop_back();
        if (v->IsObject()) {
            // Secrets first; children are taken once no member moves any more.
            for (auto it = v->MemberBegin(); it != v->MemberEnd();) {
                if (!it->name.IsString() || !LogRedactor::isSecretMember(view(it->name), *v)) {
                    ++it;
                    continue;
                }
                changed = true;
                if (mode == Mode::Strip) {
                    it = v->EraseMember(it);
                } else {
                    it->value.SetString(rapidjson::StringRef(LogRedactor::kMarker));
                    ++it;
                }
            }
            for (auto it = v->MemberBegin(); it != v->MemberEnd(); ++it) {
                if (mode == Mode::Mark && it->name.IsString() && LogRedactor::isSecretMember(view(it->name), *v))
                    continue;
                pending.push_back(&it->value);
            }
        } else if (v->IsArray()) {
            for (auto it = v->Begin(); it != v->End(); ++it) pending.push_back(it);
        } else if (v->IsString()) {
            changed = walkText(*v, alloc, mode, textDepth) || changed;
        }
    }
    return changed;
}

}  // namespace

bool LogRedactor::isSecretMember(std::string_view name, const rapidjson::Value& owner) {
    if (isAlwaysSecret(name)) return true;
    for (const ScopedSecret& scoped : kScopedSecrets) {
        if (name != scoped.name) continue;
        const rapidjson::Value* evt = JsonUtil::member(owner, "evt");
        if (evt != nullptr && evt->IsString() && view(*evt) == scoped.evt) return true;
    }
    return false;
}

std::string LogRedactor::redactedText(const rapidjson::Value& value) {
    if (!valueMayHoldSecret(value)) return JsonUtil::toString(value);
    rapidjson::Document copy;
    copy.CopyFrom(value, copy.GetAllocator());
    walk(copy, copy.GetAllocator(), Mode::Mark, 0);
    return JsonUtil::toString(copy);
}

std::string LogRedactor::redactedText(std::string_view jsonText) {
    if (!mayHoldSecret(jsonText)) return std::string(jsonText);
    rapidjson::Document doc;
    if (JsonUtil::parse(jsonText, doc)) {
        if (!walk(doc, doc.GetAllocator(), Mode::Mark, 0)) return std::string(jsonText);
        return JsonUtil::toString(doc);
    }
    std::string out;
    scanRedact(jsonText, out);
    return out;
}

std::string_view LogRedactor::redactedView(std::string_view jsonText, std::string& scratch) {
    if (!mayHoldSecret(jsonText)) return jsonText;
    scratch = redactedText(jsonText);
    return scratch;
}

void LogRedactor::strippedCopy(const rapidjson::Value& value, rapidjson::Document& out) {
    out.CopyFrom(value, out.GetAllocator());
    if (valueMayHoldSecret(value)) walk(out, out.GetAllocator(), Mode::Strip, 0);
}
