// Desktop host: creates the view for the requested window size, starts the
// application and runs frames, in real time or as a fixed number of frames as
// fast as possible. The log goes to stderr.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <string>
#include <thread>

#include "core/AppDelegate.h"
#include "core/HostSettings.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

struct Options {
    int width = 1280;
    int height = 720;
    long frames = -1;  // < 0: real time until the app ends
    std::string resources = "Resources";
    std::string writable;
    std::string settings = "host/settings.json";
};

void usage() {
    std::fprintf(stderr,
                 "usage: vevi_client [--size WIDTHxHEIGHT] [--frames N] [--resources DIR] [--writable DIR] [--settings FILE]\n"
                 "  --size       window size in pixels (default 1280x720)\n"
                 "  --frames     run N frames of 1/60 s as fast as possible, then exit\n"
                 "  --resources  folder the asset search paths resolve against (default ./Resources)\n"
                 "  --writable   the app's writable folder (default ~/.local/share/vevi-client)\n"
                 "  --settings   server and service addresses (default host/settings.json)\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "missing value for %s\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--size") {
            const char* v = value("--size");
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
                std::fprintf(stderr, "bad --size, expected WIDTHxHEIGHT\n");
                return false;
            }
        } else if (a == "--frames") {
            const char* v = value("--frames");
            char* end = nullptr;
            if (!v || (o.frames = std::strtol(v, &end, 10), *end != '\0') || o.frames < 0) {
                std::fprintf(stderr, "bad --frames, expected a count\n");
                return false;
            }
        } else if (a == "--resources") {
            const char* v = value("--resources");
            if (!v) return false;
            o.resources = v;
        } else if (a == "--writable") {
            const char* v = value("--writable");
            if (!v) return false;
            o.writable = v;
        } else if (a == "--settings") {
            const char* v = value("--settings");
            if (!v) return false;
            o.settings = v;
        } else if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        usage();
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(opt.resources);
    if (opt.writable.empty()) {
        const char* home = std::getenv("HOME");
        opt.writable = std::string(home && *home ? home : "/tmp") + "/.local/share/vevi-client";
    }
    files->createDirectory(opt.writable);
    files->setWritablePath(opt.writable);

    engine::GLView::setDefaultFrameSize(engine::Size(static_cast<float>(opt.width), static_cast<float>(opt.height)));
    constexpr float kFrame = 1.f / 60.f;
    if (opt.frames >= 0) engine::Clock::setMillis(engine::Clock::nowMillis());  // game time follows frames

    // Missing or bad settings keep the loopback defaults (logged).
    HostSettings::getInstance()->loadFromFile(opt.settings);

    AppDelegate app;
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        engine::log("host: the application did not start");
        return 1;
    }

    auto* director = engine::Director::getInstance();
    long frame = 0;
    auto next = std::chrono::steady_clock::now();
    while (!g_stop && !director->isEnded() && (opt.frames < 0 || frame < opt.frames)) {
        director->mainLoop(kFrame);
        ++frame;
        if (opt.frames < 0) {
            next += std::chrono::microseconds(16667);
            auto now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // fell behind: don't try to catch up in a burst
        }
    }
    engine::log("host: stopped after %ld frames", frame);
    return 0;
}
