#pragma once
// The engine log: printf-style lines to stderr and to a sink tests can read.

#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Writes one line (no trailing newline needed). Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);
// Writes a line that is already formatted.
void logLine(const std::string& line);

class LogSink {
public:
    static LogSink& getInstance();

    // Every line logged since the last clear(), in order.
    std::vector<std::string> lines() const;
    // True when some line contains the text.
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    void clear();
    // Lines still go to the sink when stderr is muted (tests keep output short).
    void setStderrEnabled(bool enabled);
    bool isStderrEnabled() const;
    // Keeps at most this many lines (oldest dropped first); 0 = unbounded.
    void setCapacity(size_t lines);
    // Extra observer called with each line (outside the sink's lock).
    void setObserver(std::function<void(const std::string&)> observer);

    void append(const std::string& line);

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    size_t _capacity = 100000;
    bool _stderr = true;
    std::function<void(const std::string&)> _observer;
};

// Logs a message once per distinct key for the life of the process; later
// calls with the same key are silent. Returns true when it logged.
bool logOnce(const std::string& key, const std::string& message);

}  // namespace engine
