/*
 * Turns printf-style calls and ready lines into entries of LogSink, which can write to stderr,
 * keeps the latest lines in a ring and tells an observer. log() goes through logv(), which tries a
 * small formatter of its own before vsnprintf, and then through logLine() to append(). The
 * once-only helpers remember their keys for the life of the process. The sink's mutex guards the
 * ring and the settings but is released before the observer runs.
 */
#include "engine/base/Log.h"
#include "engine/base/SanitizerDefaults.h"
#include "engine/base/UrlLog.h"

#include <sys/types.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace engine {

namespace {

// Writes the line itself when every conversion of format is a plain %s, %d,
// %i, %u (with l, ll or z) or %%, as vsnprintf would write it; false for
// anything else (flags, widths, floating point ...) or a line over cap bytes.
bool formatPlain(const char* format, va_list args, char* out, size_t cap, size_t& size) {
    // n never exceeds cap, so cap - n below cannot wrap around. No NUL is added, so a line of
    // exactly cap bytes still fits.
    size_t n = 0;
    auto put = [&](const char* p, size_t len) {
        if (len > cap - n) return false;
        std::memcpy(out + n, p, len);
        n += len;
        return true;
    };
    // Copies text up to the next % and then handles one conversion. For "id %lu ok" it puts "id ",
    // counts one l, converts an unsigned long and goes on with " ok".
    for (const char* f = format; *f != '\0';) {
        const char* plain = f;
        while (*f != '\0' && *f != '%') ++f;
        if (!put(plain, static_cast<size_t>(f - plain))) return false;
        if (*f == '\0') break;
        ++f;  // past '%'
        int longs = 0;
        bool sized = false;
        if (*f == 'z') {
            sized = true;
            ++f;
        } else {
            while (*f == 'l' && longs < 2) {
                ++longs;
                ++f;
            }
        }
        // The longest 64-bit values take 20 characters, sign included.
        char digits[24];
        std::to_chars_result r{digits, std::errc()};
        switch (*f) {
            case '%':
                if (sized || longs != 0 || !put("%", 1)) return false;
                ++f;
                continue;
            case 's': {
                if (sized || longs != 0) return false;
                const char* text = va_arg(args, const char*);
                if (text == nullptr) text = "(null)";
                if (!put(text, std::strlen(text))) return false;
                ++f;
                continue;
            }
            case 'd':
            case 'i':
                if (sized) r = std::to_chars(digits, digits + sizeof digits, va_arg(args, ssize_t));
                else if (longs == 2) r = std::to_chars(digits, digits + sizeof digits, va_arg(args, long long));
                else if (longs == 1) r = std::to_chars(digits, digits + sizeof digits, va_arg(args, long));
                else r = std::to_chars(digits, digits + sizeof digits, va_arg(args, int));
                break;
            case 'u':
                if (sized) r = std::to_chars(digits, digits + sizeof digits, va_arg(args, size_t));
                else if (longs == 2)
                    r = std::to_chars(digits, digits + sizeof digits, va_arg(args, unsigned long long));
                else if (longs == 1) r = std::to_chars(digits, digits + sizeof digits, va_arg(args, unsigned long));
                else r = std::to_chars(digits, digits + sizeof digits, va_arg(args, unsigned));
                break;
            // Flags, widths, %f, %x and a lone % at the end are left to vsnprintf; for "%5d" it is
            // the 5 that lands here.
            default: return false;
        }
        if (r.ec != std::errc() || !put(digits, static_cast<size_t>(r.ptr - digits))) return false;
        ++f;
    }
    size = n;
    return true;
}

}  // namespace

void logv(const char* format, va_list args) {
    char stackBuf[1024];
    {
        // formatPlain() may read some arguments before it gives up, and a va_list cannot be read
        // again, so the first two attempts work on copies and args stays whole for the last one.
        va_list copy;
        va_copy(copy, args);
        size_t size = 0;
        const bool done = formatPlain(format, copy, stackBuf, sizeof stackBuf, size);
        va_end(copy);
        if (done) {
            logLine(std::string_view(stackBuf, size));
            return;
        }
    }
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the closing NUL: 1023 characters fit the 1024 bytes, while 1024 would be cut
    // and take the path below.
    if (static_cast<size_t>(n) < sizeof stackBuf) {
        logLine(std::string_view(stackBuf, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    logLine(big);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

void logLine(std::string_view line) {
    static const int anchor = sanitizerDefaultsAnchor();
    (void)anchor;
    LogSink::getInstance().append(line);
}

void logLine(std::string_view prefix, std::string_view text) {
    static const int anchor = sanitizerDefaultsAnchor();
    (void)anchor;
    LogSink::getInstance().append(prefix, text.substr(0, text.find('\0')));
}

LogSink& LogSink::getInstance() {
    // Not deleted at exit, so destructors of static objects can still log.
    static LogSink* sink = new LogSink();
    return *sink;
}

void LogSink::append(std::string_view line) { append(line, std::string_view()); }

void LogSink::append(std::string_view head, std::string_view tail) {
    const size_t size = head.size() + tail.size();
    std::shared_ptr<const Observer> observer;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Each part up to its first NUL, as a C string would print.
        if (_stderr)
            std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(head.size()), head.data(),
                         static_cast<int>(tail.size()), tail.data());
        if (_capacity != 0) {
            // While the ring fills, _next stays 0 and slot 0 is the oldest. Once full, _next marks
            // the oldest slot: with capacity 3, lines a, b, c and then d leave d, b, c with _next
            // at 1.
            if (_ring.size() < _capacity) {
                std::string& slot = _ring.emplace_back();
                slot.reserve(size);
                slot.append(head).append(tail);
            } else {
                // The oldest line's buffer is reused when it fits and is not
                // far larger (a slot would otherwise keep the largest line it
                // ever held); growing it in place would double it.
                std::string& slot = _ring[_next];
                // A 100-byte line reuses a buffer of 100 to 656 bytes; outside that range a fresh
                // one is swapped in.
                if (slot.capacity() >= size && slot.capacity() <= 4 * size + 256) {
                    slot.assign(head.data(), head.size());
                } else {
                    std::string fresh;
                    fresh.reserve(size);
                    fresh.assign(head.data(), head.size());
                    fresh.swap(slot);
                }
                slot.append(tail.data(), tail.size());
                _next = (_next + 1) % _capacity;
            }
        }
        // The shared pointer keeps the observer alive if setObserver() replaces it meanwhile, and
        // calling it after the lock is gone lets it use the sink without a deadlock.
        observer = _observer;
    }
    if (observer) {
        std::string line;
        line.reserve(size);
        line.append(head).append(tail);
        (*observer)(line);
    }
}

std::vector<std::string> LogSink::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    out.reserve(_ring.size());
    // Starts at the oldest slot and wraps, so d, b, c with _next at 1 comes out as b, c, d. On an
    // empty ring the loop does not run, so there is no modulo by zero.
    for (size_t i = 0; i < _ring.size(); ++i) out.push_back(_ring[(_next + i) % _ring.size()]);
    return out;
}

bool LogSink::contains(const std::string& text) const { return count(text) > 0; }

size_t LogSink::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& l : _ring)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void LogSink::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _ring.clear();
    _next = 0;
}

void LogSink::setStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(_mutex);
    _stderr = enabled;
}

bool LogSink::isStderrEnabled() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _stderr;
}

void LogSink::setCapacity(size_t lines) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Going from 3 to 2 lines keeps the newest two, moved into oldest-first order so that _next
    // can restart at 0. A larger capacity needs that order too, because append() then adds new
    // lines at the end.
    const size_t keep = std::min(lines, _ring.size());
    std::vector<std::string> kept;
    kept.reserve(keep);
    for (size_t i = _ring.size() - keep; i < _ring.size(); ++i)
        kept.push_back(std::move(_ring[(_next + i) % _ring.size()]));
    _ring.swap(kept);
    _next = 0;
    _capacity = lines;
}

size_t LogSink::heldBytes() const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t bytes = 0;
    for (const std::string& line : _ring) bytes += line.capacity();
    return bytes;
}

size_t LogSink::capacity() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _capacity;
}

void LogSink::setObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _observer = observer ? std::make_shared<const Observer>(std::move(observer)) : nullptr;
}

bool logOnce(const std::string& key, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string>* seen = new std::set<std::string>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // insert() tests and marks in one step under the lock, so of several threads with one key
        // exactly one logs. The lock ends before logLine(), whose observer may call logOnce()
        // again.
        if (!seen->insert(key).second) return false;
    }
    logLine(message);
    return true;
}

bool logOnceFor(std::string_view kind, const std::string& name, const std::function<std::string()>& message) {
    using Names = std::set<std::string, std::less<>>;
    static std::mutex mutex;
    static auto* seen = new std::map<std::string, Names, std::less<>>();
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto names = seen->find(kind);
        if (names == seen->end()) names = seen->emplace(std::string(kind), Names()).first;
        if (names->second.find(name) != names->second.end()) return false;
        names->second.insert(name);
    }
    // The message is built for a first sighting alone, so repeats cost no text, and outside the
    // lock, since message() is the caller's code.
    logLine(message());
    return true;
}

std::string urlOriginForLog(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return "(unreadable URL)";
    const size_t authority = scheme + 3;
    size_t end = url.find_first_of("/\\?#", authority);
    if (end == std::string::npos) end = url.size();
    std::string host = url.substr(authority, end - authority);
    // Drops user name and password: "user:pw@host:8443" becomes "host:8443". The last @ is used,
    // so one inside the password does not leave part of it behind.
    const size_t at = host.rfind('@');
    if (at != std::string::npos) host.erase(0, at + 1);
    std::string out = url.substr(0, scheme) + "://" + host;
    constexpr size_t MAX_LOGGED = 200;
    if (out.size() > MAX_LOGGED) out = out.substr(0, MAX_LOGGED) + "...";
    // A URL from outside must not start log lines of its own.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace engine
