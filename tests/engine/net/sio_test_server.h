#pragma once
// Runs tests/support/sio_server.js under node as a child process on
// 127.0.0.1 and reads what it reports, line by line, with bounded waits.

#include <sys/types.h>

#include <string>
#include <vector>

namespace siotest {

class SioTestServer {
public:
    SioTestServer() = default;
    ~SioTestServer();
    SioTestServer(const SioTestServer&) = delete;
    SioTestServer& operator=(const SioTestServer&) = delete;

    // Empty when node and the npm package socket.io are installed; else why
    // the tests cannot run.
    static std::string whyUnavailable();

    // Starts the script with these arguments and waits for its port; false
    // with the reason in `error` otherwise.
    bool start(const std::vector<std::string>& args, std::string& error);
    void stop();

    int port() const { return _port; }
    // scheme://127.0.0.1:port + path
    std::string url(const std::string& scheme = "http", const std::string& path = "") const;

    // Takes the first unread line that starts with prefix, waiting up to
    // timeoutMs for it; the text after the prefix goes to rest.
    bool waitLine(const std::string& prefix, std::string* rest = nullptr, int timeoutMs = 3000);
    // Counts unread lines that start with prefix (reads what is available).
    size_t countLines(const std::string& prefix);
    // One command line to the script's stdin.
    void command(const std::string& line);
    // A raw-mode SEND of exactly this frame text.
    void sendFrame(const std::string& frame);
    // Every line read so far (for failure messages).
    std::string transcript() const;

private:
    // Reads what the child wrote, waiting up to timeoutMs for something.
    void readAvailable(int timeoutMs);

    pid_t _pid = -1;
    int _stdin = -1;
    int _stdout = -1;
    int _port = 0;
    std::string _partial;
    std::vector<std::string> _unread;
    std::vector<std::string> _all;
};

// A JSON string literal (what raw-mode SEND takes).
std::string jsonQuote(const std::string& text);

}  // namespace siotest
