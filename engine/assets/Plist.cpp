/*
 * Turns an XML property list into a PlistValue tree with a recursive parser that makes one forward
 * pass over the text. document() steps over the prolog and the optional plist wrapper, value()
 * picks a branch by element name, and dict() and array() call value() again for their children.
 * The steps share one read position and return false on trouble, which their callers pass straight
 * up. The public calls differ in how a failure surfaces: parseQuiet() only hands back the message,
 * parse() also logs it, and parseFile() logs it once per file.
 */
#include "engine/assets/Plist.h"

#include <charconv>
#include <cstring>
#include <unordered_map>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

namespace engine {

namespace {

// Bounds the recursion of value() through dict() and array(), so deeply nested input ends in an
// error and not in a stack overflow. The root is depth 0, so 256 levels are accepted and the next
// one fails.
constexpr int kMaxDepth = 256;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '.' || c == '-';
}

// Expects a valid code point; entity() has already refused surrogates and values above 0x10FFFF.
// For example 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Collects 6 bits per digit and emits a byte whenever 8 are there; older bits simply fall off the
// top of acc. "TWE=" goes 6, 12 (emit 'M', 4 left), 10 (emit 'a', 2 left) and yields "Ma".
bool decodeBase64(const std::string& text, std::string& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding) return false;  // data after padding
        int d = base64Digit(c);
        if (d < 0) return false;
        acc = (acc << 6) | static_cast<uint32_t>(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // Six bits left over means a lone digit after the last full group, which cannot make a byte.
    // Left-over bits of 2 or 4 are normal, and the padding itself may be missing: "TWE" decodes
    // like "TWE=".
    return padding <= 2 && bits < 6;
}

// What readTag() keeps of a tag. Attributes are stepped over and not stored.
struct Tag {
    std::string name;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name/>
};

// Meant for one document() call: the position only moves forward and the error is never reset. The
// text is held by reference, so it must outlive the parser.
class Parser {
public:
    explicit Parser(const std::string& text) : _s(text) {}

    bool document(PlistValue& out) {
        if (!skipMisc()) return false;
        // The character after "<plist" is tested so that a longer name such as <plists> is not
        // taken for the wrapper; it goes to value() and fails there as an unknown element. Without
        // a wrapper, a bare value is accepted as the document.
        if (lookingAt("<plist") && _pos + 6 < _s.size() && !isNameChar(_s[_pos + 6])) {
            Tag tag;
            if (!readTag(tag)) return false;
            if (tag.selfClosing) return fail("empty <plist>");
            if (!value(out, 0)) return false;
            if (!skipMisc()) return false;
            Tag end;
            if (!readTag(end)) return false;
            if (!end.closing || end.name != "plist") return fail("expected </plist>");
        } else {
            if (!value(out, 0)) return false;
        }
        if (!skipMisc()) return false;
        if (_pos != _s.size()) return fail("text after the document");
        return true;
    }

    std::string error() const { return _error; }

private:
    // Only the first message is kept, since that one is set closest to the trouble. The line
    // number is found by counting newlines up to the current position, a cost paid only on
    // failure.
    bool fail(const std::string& why) {
        if (_error.empty()) {
            size_t line = 1;
            size_t upto = _pos < _s.size() ? _pos : _s.size();
            for (size_t i = 0; i < upto; ++i)
                if (_s[i] == '\n') ++line;
            _error = why + " (line " + std::to_string(line) + ")";
        }
        return false;
    }

    // Relies on _pos not exceeding the text size; otherwise the unsigned subtraction would wrap.
    // At the end of the text it is simply false.
    bool lookingAt(const char* text) const {
        size_t n = std::strlen(text);
        return _s.size() - _pos >= n && _s.compare(_pos, n, text) == 0;
    }

    // Skips to just past `end`; false when it never comes.
    bool skipPast(const char* end, const char* what) {
        size_t at = _s.find(end, _pos);
        if (at == std::string::npos) return fail(std::string("unterminated ") + what);
        _pos = at + std::strlen(end);
        return true;
    }

    // Whitespace, comments, processing instructions and DOCTYPE.
    bool skipMisc() {
        for (;;) {
            while (_pos < _s.size() && isSpace(_s[_pos])) ++_pos;
            if (lookingAt("<!--")) {
                // Steps over the opener first, so that its own two hyphens cannot serve as part of
                // the closing "-->".
                _pos += 4;
                if (!skipPast("-->", "comment")) return false;
            } else if (lookingAt("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (lookingAt("<!DOCTYPE")) {
                if (!skipDoctype()) return false;
            } else {
                return true;
            }
        }
    }

    // A '>' ends the DOCTYPE only outside quotes and outside the [ ] internal subset, whose
    // declarations contain '>' themselves. Nothing declared there is remembered, so custom
    // entities stay unknown to entity().
    bool skipDoctype() {
        int bracket = 0;
        char quote = 0;
        for (_pos += 9; _pos < _s.size(); ++_pos) {
            char c = _s[_pos];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++bracket;
            } else if (c == ']') {
                --bracket;
            } else if (c == '>' && bracket <= 0) {
                ++_pos;
                return true;
            }
        }
        return fail("unterminated DOCTYPE");
    }

    // Reads an opening, closing or self-closing tag and leaves _pos just past its '>'. Callers
    // decide whether that kind of tag is allowed where they are.
    bool readTag(Tag& tag) {
        if (_pos >= _s.size() || _s[_pos] != '<') return fail("expected an element");
        ++_pos;
        tag = Tag();
        if (_pos < _s.size() && _s[_pos] == '/') {
            tag.closing = true;
            ++_pos;
        }
        size_t start = _pos;
        while (_pos < _s.size() && isNameChar(_s[_pos])) ++_pos;
        if (_pos == start) return fail("bad element name");
        tag.name = _s.substr(start, _pos - start);
        char quote = 0;
        for (; _pos < _s.size(); ++_pos) {
            char c = _s[_pos];
            // Inside a quoted attribute value '>', '<' and '/' are plain characters and must not
            // end the tag.
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '"' || c == '\'') {
                if (tag.closing) return fail("attribute in a closing tag");
                quote = c;
            } else if (c == '<') {
                return fail("'<' inside a tag");
            } else if (c == '/' && _pos + 1 < _s.size() && _s[_pos + 1] == '>' && !tag.closing) {
                tag.selfClosing = true;
                _pos += 2;
                return true;
            } else if (c == '>') {
                ++_pos;
                return true;
            } else if (tag.closing && !isSpace(c)) {
                return fail("bad closing tag");
            }
        }
        return fail("unterminated tag");
    }

    // Called with _pos on the '&'; moves past the ';' only on success, so an error is reported at
    // the line of the entity.
    bool entity(std::string& out) {
        size_t semi = _s.find(';', _pos);
        // The distance limit allows names of up to 11 characters and catches a bare '&' in running
        // text, whose next ';' may be far away.
        if (semi == std::string::npos || semi - _pos > 12) return fail("bad entity");
        std::string name = _s.substr(_pos + 1, semi - _pos - 1);
        if (name == "amp") {
            out.push_back('&');
        } else if (name == "lt") {
            out.push_back('<');
        } else if (name == "gt") {
            out.push_back('>');
        } else if (name == "quot") {
            out.push_back('"');
        } else if (name == "apos") {
            out.push_back('\'');
        } else if (name.size() >= 2 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            const char* b = name.data() + (hex ? 2 : 1);
            const char* e = name.data() + name.size();
            uint32_t cp = 0;
            auto r = std::from_chars(b, e, cp, hex ? 16 : 10);
            // The whole of the digits must be consumed, which refuses "&#12x;", and a value too
            // large for 32 bits fails through r.ec. "&#x41;" skips "#x", reads 41 in base 16 and
            // appends 'A'.
            if (b == e || r.ec != std::errc() || r.ptr != e) return fail("bad character reference");
            // NUL, the surrogate range and anything past the last Unicode code point have no place
            // in the UTF-8 output.
            if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return fail("bad character reference");
            appendUtf8(out, cp);
        } else {
            return fail("unknown entity &" + name + ";");
        }
        _pos = semi + 1;
        return true;
    }

    // Character data up to </name>, with entities, comments and CDATA.
    bool text(const std::string& name, std::string& out) {
        out.clear();
        while (_pos < _s.size()) {
            char c = _s[_pos];
            if (c == '&') {
                if (!entity(out)) return false;
            } else if (c == '<') {
                if (lookingAt("<![CDATA[")) {
                    size_t end = _s.find("]]>", _pos + 9);
                    if (end == std::string::npos) return fail("unterminated CDATA");
                    // CDATA is copied raw, so "&amp;" inside it stays five characters. 9 is the
                    // length of the opener.
                    out.append(_s, _pos + 9, end - _pos - 9);
                    _pos = end + 3;
                } else if (lookingAt("<!--")) {
                    _pos += 4;
                    if (!skipPast("-->", "comment")) return false;
                } else {
                    Tag end;
                    if (!readTag(end)) return false;
                    if (!end.closing || end.name != name) return fail("expected </" + name + ">");
                    return true;
                }
            } else {
                out.push_back(c);
                ++_pos;
            }
        }
        return fail("unterminated <" + name + ">");
    }

    // A self-closing tag has no closing tag to look for, so <string/> must give empty text here
    // without calling text(), which would read on into whatever follows.
    bool scalarText(const Tag& tag, std::string& out) {
        if (tag.selfClosing) {
            out.clear();
            return true;
        }
        return text(tag.name, out);
    }

    // Reads one element with everything inside it and leaves _pos after its closing tag. Scalars
    // set out only once their text has been accepted, while a dict or array that fails midway
    // leaves out partly filled; parseQuiet() shields its callers from that.
    bool value(PlistValue& out, int depth) {
        if (depth >= kMaxDepth) return fail("nesting too deep");
        if (!skipMisc()) return false;
        Tag tag;
        if (!readTag(tag)) return false;
        if (tag.closing) return fail("unexpected </" + tag.name + ">");
        const std::string& n = tag.name;
        std::string body;
        if (n == "dict") return dict(tag, out, depth);
        if (n == "array") return array(tag, out, depth);
        if (n == "string") {
            if (!scalarText(tag, body)) return false;
            out = PlistValue::makeString(std::move(body));
            return true;
        }
        if (n == "integer") {
            if (!scalarText(tag, body)) return false;
            int64_t v = 0;
            // The quoted text is cut to 40 characters so that a large broken body does not flood
            // the log.
            if (!wholeNumber(body, v)) return fail("bad <integer> \"" + body.substr(0, 40) + "\"");
            out = PlistValue::makeInteger(v);
            return true;
        }
        if (n == "real") {
            if (!scalarText(tag, body)) return false;
            double v = 0;
            if (!realNumber(body, v)) return fail("bad <real> \"" + body.substr(0, 40) + "\"");
            out = PlistValue::makeReal(v);
            return true;
        }
        if (n == "true" || n == "false") {
            // Both <true/> and <true></true> are accepted, with nothing but whitespace or comments
            // in between.
            if (!tag.selfClosing) {
                if (!text(n, body)) return false;
                if (body.find_first_not_of(" \t\r\n") != std::string::npos)
                    return fail("text inside <" + n + ">");
            }
            out = PlistValue::makeBool(n == "true");
            return true;
        }
        if (n == "date") {
            if (!scalarText(tag, body)) return false;
            // The date stays text; apart from trimming, its form is not checked here.
            out = PlistValue::makeDate(trim(body));
            return true;
        }
        if (n == "data") {
            if (!scalarText(tag, body)) return false;
            std::string bytes;
            if (!decodeBase64(body, bytes)) return fail("bad base64 in <data>");
            out = PlistValue::makeData(std::move(bytes));
            return true;
        }
        return fail("unknown element <" + n + ">");
    }

    // Entries keep the order of the document, and index maps each key to its position so that a
    // repeated key is found without a scan. For keys a, b, a the result is a, b, with a still
    // first but holding the later value.
    bool dict(const Tag& tag, PlistValue& out, int depth) {
        out = PlistValue::makeDict();
        if (tag.selfClosing) return true;
        PlistValue::Dict& entries = out.dict();
        std::unordered_map<std::string, size_t> index;
        for (;;) {
            if (!skipMisc()) return false;
            Tag keyTag;
            if (!readTag(keyTag)) return false;
            if (keyTag.closing) {
                if (keyTag.name != "dict") return fail("expected </dict>");
                return true;
            }
            if (keyTag.name != "key") return fail("expected <key> in <dict>");
            std::string key;
            if (!scalarText(keyTag, key)) return false;
            PlistValue v;
            if (!skipMisc()) return false;
            // Tested before value() so that the message names the missing value, not just an
            // unexpected closing tag.
            if (lookingAt("</")) return fail("<key> without a value");
            if (!value(v, depth + 1)) return false;
            auto hit = index.find(key);
            if (hit != index.end()) {
                entries[hit->second].second = std::move(v);  // the last one wins
            } else {
                // The index must take its copy of the key, and the size before the append, ahead
                // of the next line, which moves the key away.
                index.emplace(key, entries.size());
                entries.emplace_back(std::move(key), std::move(v));
            }
        }
    }

    bool array(const Tag& tag, PlistValue& out, int depth) {
        out = PlistValue::makeArray();
        if (tag.selfClosing) return true;
        PlistValue::Array& items = out.array();
        for (;;) {
            if (!skipMisc()) return false;
            // Peeks for the closing tag before calling value(), which treats any closing tag as an
            // error.
            if (lookingAt("</")) {
                Tag end;
                if (!readTag(end)) return false;
                if (end.name != "array") return fail("expected </array>");
                return true;
            }
            PlistValue v;
            if (!value(v, depth + 1)) return false;
            items.push_back(std::move(v));
        }
    }

    static std::string trim(const std::string& s) { return numbertext::trimmed(s); }
    static bool wholeNumber(const std::string& text, int64_t& out) { return numbertext::parseInteger(text, out); }
    static bool realNumber(const std::string& text, double& out) { return numbertext::parseReal(text, out); }

    const std::string& _s;
    // Index of the next unread character; at most _s.size(), which lookingAt() depends on.
    size_t _pos = 0;
    std::string _error;
};

}  // namespace

// Parses into a local value, so out receives either the complete tree or a default PlistValue,
// never a partial one. The error string is cleared on success, so an old message does not linger.
bool Plist::parseQuiet(const std::string& text, PlistValue& out, std::string* error) {
    Parser parser(text);
    PlistValue result;
    if (!parser.document(result)) {
        out = PlistValue();
        if (error) *error = parser.error();
        return false;
    }
    out = std::move(result);
    if (error) error->clear();
    return true;
}

bool Plist::parse(const std::string& text, PlistValue& out, std::string* error) {
    std::string why;
    bool ok = parseQuiet(text, out, &why);
    // The message can quote document text, so it is passed as an argument and not as the format
    // string.
    if (!ok) log("Plist: broken document: %s", why.c_str());
    if (error) *error = why;
    return ok;
}

bool Plist::parseFile(const std::string& name, PlistValue& out) {
    out = PlistValue();
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(name);
    if (path.empty()) return false;  // logged by the lookup
    // Reads by the resolved path, so the file read is the one the log names. An unreadable file
    // gives empty text, which then fails to parse with "expected an element".
    std::string text = fu->getStringFromFile(path);
    std::string why;
    if (!parseQuiet(text, out, &why)) {
        std::string line = "Plist: broken file " + path + ": " + why;
        // The key leaves out the reason, so a file that later breaks in a different way is not
        // logged again.
        logOnce("Plist: broken file " + path, line);
        return false;
    }
    return true;
}

}  // namespace engine
