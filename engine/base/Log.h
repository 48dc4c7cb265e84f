#pragma once
// The engine log: printf-style lines to stderr and, when something asks for
// them, to an in-memory capture that tests and tools read.
//
// The capture is a ring of the last N lines (N = setCapacity): a new line
// overwrites the oldest, so each line costs the same however long the run.
// The sink starts with no capture, so a host that never asks keeps no lines
// and its memory stays flat; the test entry point and the test Driver turn
// one on.

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line (no trailing newline needed). Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);
// Writes a line that is already formatted.
void logLine(std::string_view line);
// Writes prefix followed by text as one line, text up to its first NUL (as
// log("...%s", text) prints it) but without formatting it again.
void logLine(std::string_view prefix, std::string_view text);

class LogSink {
public:
    // The capture a test run keeps unless it asks for another.
    static constexpr size_t kTestCaptureLines = 100000;

    static LogSink& getInstance();

    // The captured lines since the last clear(), oldest first (at most
    // capacity() of them).
    std::vector<std::string> lines() const;
    // True when some captured line contains the text.
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    void clear();
    // Lines still reach the capture when stderr is muted (tests keep output short).
    void setStderrEnabled(bool enabled);
    bool isStderrEnabled() const;
    // Keeps the last `lines` lines (the newest kept when it shrinks); 0 keeps
    // none and frees the capture.
    void setCapacity(size_t lines);
    size_t capacity() const;
    // The bytes the captured lines' buffers hold (tools watch the capture's
    // memory with it).
    size_t heldBytes() const;
    // Extra observer called with each line (outside the sink's lock).
    void setObserver(std::function<void(const std::string&)> observer);

    void append(std::string_view line);
    // One line made of head followed by tail.
    void append(std::string_view head, std::string_view tail);

private:
    using Observer = std::function<void(const std::string&)>;

    mutable std::mutex _mutex;
    std::vector<std::string> _ring;  // oldest at _next once full, else at 0
    size_t _next = 0;
    size_t _capacity = 0;
    bool _stderr = true;
    std::shared_ptr<const Observer> _observer;
};

// Logs a message once per distinct key for the life of the process; later
// calls with the same key are silent. Returns true when it logged.
bool logOnce(const std::string& key, const std::string& message);
// The same once per kind of message and name (a file, a frame): message is
// made only the first time, so a name asked for again builds no text.
bool logOnceFor(std::string_view kind, const std::string& name, const std::function<std::string()>& message);

}  // namespace engine
