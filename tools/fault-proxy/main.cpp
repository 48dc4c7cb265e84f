// A link-fault proxy for the desktop demo: forwards 127.0.0.1:<its port> to
// 127.0.0.1:<target>. With --when TEXT --hold SECONDS, the first time TEXT
// passes towards the client both directions stop for SECONDS (the link goes
// silent), then the link drops (a reset) and new connections pass again.
// Prints "PORT=<port>" as its first line on stdout, then runs until SIGINT
// or SIGTERM; the log goes to stderr.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "faultproxy/FaultProxy.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop.store(true); }

}  // namespace

int main(int argc, char** argv) {
    int target = 0;
    std::string when;
    double holdSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--target" && i + 1 < argc) {
            target = std::stoi(argv[++i]);
        } else if (arg == "--when" && i + 1 < argc) {
            when = argv[++i];
        } else if (arg == "--hold" && i + 1 < argc) {
            holdSeconds = std::stod(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: vevi_fault_proxy --target PORT [--when TEXT --hold SECONDS]\n");
            return 2;
        }
    }
    if (target <= 0) {
        std::fprintf(stderr, "fault-proxy: --target PORT is needed\n");
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    faultproxy::FaultProxy proxy(target);
    if (!proxy.listening()) {
        std::fprintf(stderr, "fault-proxy: the port could not be bound\n");
        return 1;
    }
    std::atomic<bool> seen{false};
    if (!when.empty()) {
        // The text may straddle two reads: the tail of the last one is kept.
        auto tail = std::make_shared<std::string>();
        proxy.watch([&seen, when, tail](faultproxy::Direction direction, const uint8_t* data, size_t size) {
            if (direction != faultproxy::Direction::ToClient || seen.load()) return;
            *tail += std::string(reinterpret_cast<const char*>(data), size);
            if (tail->find(when) != std::string::npos) seen.store(true);
            if (tail->size() > when.size()) tail->erase(0, tail->size() - when.size());
        });
    }
    std::printf("PORT=%d\n", proxy.port());
    std::fflush(stdout);

    bool done = when.empty();
    while (!g_stop.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done || !seen.load()) continue;
        done = true;
        std::fprintf(stderr, "fault-proxy: \"%s\" seen; the link is silent for %.0f s\n", when.c_str(), holdSeconds);
        proxy.hold(faultproxy::Direction::Both);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(holdSeconds);
        while (!g_stop.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The held bytes go with the link: it is reset before anything passes again.
        proxy.reset();
        for (int i = 0; i < 100 && proxy.openLinks() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        proxy.release();
        std::fprintf(stderr, "fault-proxy: the link dropped; connections pass again\n");
    }
    std::fprintf(stderr, "fault-proxy: stopped\n");
    return 0;
}
