#include "engine/base/Log.h"
#include "engine/base/SanitizerDefaults.h"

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
        logLine(std::string(stackBuf, static_cast<size_t>(n)));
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

void logLine(const std::string& line) {
    static const int anchor = sanitizerDefaultsAnchor();
    (void)anchor;
    LogSink::getInstance().append(line);
}

LogSink& LogSink::getInstance() {
    static LogSink* sink = new LogSink();
    return *sink;
}

void LogSink::append(const std::string& line) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stderr) std::fprintf(stderr, "%s\n", line.c_str());
        _lines.push_back(line);
        if (_capacity && _lines.size() > _capacity) {
            _lines.erase(_lines.begin(), _lines.begin() + static_cast<long>(_lines.size() - _capacity));
        }
        observer = _observer;
    }
    if (observer) observer(line);
}

std::vector<std::string> LogSink::lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogSink::contains(const std::string& text) const { return count(text) > 0; }

size_t LogSink::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    size_t n = 0;
    for (const auto& l : _lines)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void LogSink::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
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
    _capacity = lines;
}

void LogSink::setObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _observer = std::move(observer);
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
