#include "engine/base/Log.h"
#include "engine/base/SanitizerDefaults.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace engine {

void logv(const char* format, va_list args) {
    char stackBuf[1024];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuf, sizeof stackBuf, format, copy);
    va_end(copy);
    if (n < 0) return;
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
    text = text.substr(0, text.find('\0'));
    std::string line;
    line.reserve(prefix.size() + text.size());
    line.append(prefix).append(text);
    logLine(line);
}

LogSink& LogSink::getInstance() {
    static LogSink* sink = new LogSink();
    return *sink;
}

void LogSink::append(std::string_view line) {
    std::shared_ptr<const Observer> observer;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Up to the first NUL, as a C string would print.
        if (_stderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        if (_capacity != 0) {
            if (_ring.size() < _capacity) {
                _ring.emplace_back(line);
            } else {
                // The oldest line's buffer is reused when it fits and is not
                // far larger (a slot would otherwise keep the largest line it
                // ever held); growing it in place would double it.
                std::string& slot = _ring[_next];
                if (slot.capacity() >= line.size() && slot.capacity() <= 4 * line.size() + 256)
                    slot.assign(line.data(), line.size());
                else
                    std::string(line).swap(slot);
                _next = (_next + 1) % _capacity;
            }
        }
        observer = _observer;
    }
    if (observer) (*observer)(std::string(line));
}

std::vector<std::string> LogSink::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    out.reserve(_ring.size());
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
        if (!seen->insert(key).second) return false;
    }
    logLine(message);
    return true;
}

}  // namespace engine
