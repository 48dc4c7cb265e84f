/*
 * Runs the node script as a child process and talks to it over two pipes, commands going to its
 * stdin and reports coming from its stdout. start() must succeed before url() is useful, because
 * the port arrives as the first awaited report. Output is cut into lines that go both to a list
 * waitLine() consumes and to a full record kept for failure messages. Closing the child's stdin is
 * the normal way to end it, and stop() kills it if it lingers.
 */
#include "sio_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

// POSIX leaves this declaration to the program; passing it on gives the child the same environment
// as the test.
extern char** environ;

namespace siotest {

namespace {

const std::string kSupportDir = VEVI_SIO_SUPPORT_DIR;

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Spawns argv with the given stdin/stdout (-1: /dev/null); the child's pid or -1.
pid_t spawn(const std::vector<std::string>& argv, int in, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) {
        // The duplicate does not inherit close-on-exec, so the child keeps this end as its stdin
        // although the pipe was opened with O_CLOEXEC.
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args;
    // The cast only satisfies the char* signature. The pointers refer into argv, which outlives
    // the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // Looks the program up in PATH and returns an error number instead of setting errno; pid is
    // meaningful only when that is 0.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::string SioTestServer::whyUnavailable() {
    // Evaluated once per process, so node is probed a single time and every later call gets the
    // same answer.
    static const std::string why = [] {
        const pid_t pid = spawn({"node", "--version"}, -1, -1);
        int status = 0;
        // The exit status is checked as well, since a failed exec may show up only as a child that
        // exits with 127.
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return std::string("node is not installed (scripts/setup.sh installs the test tools)");
        }
        if (!fileExists(kSupportDir + "/node_modules/socket.io/package.json")) {
            return std::string("the npm package socket.io is not installed in tests/support "
                               "(run scripts/setup.sh, or npm ci there)");
        }
        return std::string();
    }();
    return why;
}

SioTestServer::~SioTestServer() { stop(); }

// SIGPIPE is ignored for the whole process, so that writing to a child that has died makes write()
// fail in command() instead of ending the test run.
bool SioTestServer::start(const std::vector<std::string>& args, std::string& error) {
    ::signal(SIGPIPE, SIG_IGN);
    int inPipe[2];
    int outPipe[2];
    // Close-on-exec keeps these ends out of other children. A second server holding a copy of the
    // write end would stop this one from seeing its stdin close.
    if (::pipe2(inPipe, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        ::close(inPipe[0]);
        ::close(inPipe[1]);
        error = "pipe failed";
        return false;
    }
    std::vector<std::string> argv = {"node", kSupportDir + "/sio_server.js"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The child's ends are closed here right after the spawn; otherwise the parent's own copy of
    // the stdout write end would prevent end of file from ever arriving.
    _pid = spawn(argv, inPipe[0], outPipe[1]);
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    // Stored before the pid check so that stop() also closes them when the spawn failed.
    _stdin = inPipe[1];
    _stdout = outPipe[0];
    if (_pid < 0) {
        error = "could not start node";
        stop();
        return false;
    }
    std::string port;
    if (!waitLine("PORT ", &port, 10000)) {
        error = "the server did not report its port: " + transcript();
        stop();
        return false;
    }
    _port = std::atoi(port.c_str());
    return _port > 0;
}

// Can be called repeatedly, as each handle is set to -1 once released. The recorded lines stay, so
// transcript() still works afterwards.
void SioTestServer::stop() {
    if (_stdin >= 0) ::close(_stdin);  // the script ends when its stdin closes
    _stdin = -1;
    if (_pid > 0) {
        int status = 0;
        bool ended = false;
        // Polls up to 200 times at 5 ms, about a second, before resorting to SIGKILL. The waitpid
        // also reaps the child.
        for (int i = 0; i < 200 && !ended; ++i) {
            ended = ::waitpid(_pid, &status, WNOHANG) == _pid;
            if (!ended) ::usleep(5000);
        }
        if (!ended) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
        }
    }
    _pid = -1;
    if (_stdout >= 0) ::close(_stdout);
    _stdout = -1;
}

std::string SioTestServer::url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
}

void SioTestServer::readAvailable(int timeoutMs) {
    if (_stdout < 0) return;
    pollfd p{_stdout, POLLIN, 0};
    // A timeout or an interrupted poll just returns; waitLine() works out the time left and tries
    // again.
    if (::poll(&p, 1, timeoutMs) <= 0) return;
    char buffer[4096];
    const ssize_t n = ::read(_stdout, buffer, sizeof buffer);
    // End of file or a read error closes the pipe, and _stdout at -1 tells waitLine() that nothing
    // more will come.
    if (n <= 0) {
        ::close(_stdout);
        _stdout = -1;
        return;
    }
    _partial.append(buffer, static_cast<size_t>(n));
    size_t newline;
    // A read may stop in mid-line: "PORT 30" followed by "00\n" still gives the single line "PORT
    // 3000", the tail waiting in _partial.
    while ((newline = _partial.find('\n')) != std::string::npos) {
        std::string line = _partial.substr(0, newline);
        _partial.erase(0, newline + 1);
        _unread.push_back(line);
        _all.push_back(line);
    }
}

bool SioTestServer::waitLine(const std::string& prefix, std::string* rest, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (int round = 0; round < 100000; ++round) {
        // Lines that don't match stay in place, so reports can be awaited in a different order
        // from their arrival.
        for (auto it = _unread.begin(); it != _unread.end(); ++it) {
            if (it->compare(0, prefix.size(), prefix) == 0) {
                if (rest) *rest = it->substr(prefix.size());
                _unread.erase(it);
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Checked after the scan, so lines buffered before the child ended can still be found.
        if (left.count() <= 0 || _stdout < 0) return false;
        readAvailable(static_cast<int>(left.count()));
    }
    return false;
}

size_t SioTestServer::countLines(const std::string& prefix) {
    // One read without waiting, at most 4096 bytes. The counted lines are not consumed.
    readAvailable(0);
    size_t n = 0;
    for (const std::string& line : _unread) n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
}

void SioTestServer::command(const std::string& line) {
    if (_stdin < 0) return;
    const std::string text = line + "\n";
    size_t done = 0;
    // A pipe may accept only part of the text, so the loop continues from done. EINTR is retried;
    // any other failure abandons the command silently.
    while (done < text.size()) {
        const ssize_t n = ::write(_stdin, text.data() + done, text.size() - done);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void SioTestServer::sendFrame(const std::string& frame) { command("SEND " + jsonQuote(frame)); }

std::string SioTestServer::transcript() const {
    std::string out;
    for (const std::string& line : _all) out += line + "\n";
    return out;
}

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned char>(c));
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace siotest
