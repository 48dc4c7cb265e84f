// Desktop host: creates the view for the requested window size, starts the
// application and runs frames, in real time or as a fixed number of frames as
// fast as possible. The log goes to stderr. Screenshots of the running scene
// can be written at given moments of game time (the frame count x 1/60 s).

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "ScriptedPlayer.h"
#include "quiz/IntroScene.h"
#include "core/AppDelegate.h"
#include "core/HostSettings.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "network/LoginManager.h"

namespace {

// The signal handler may interrupt any instruction, so the flag has the one integer type that a
// handler may portably write, and volatile makes the main loop read it again on each pass.
volatile std::sig_atomic_t g_stop = 0;

// Only stores the flag. The loop in main tests it between frames, so a frame in progress is
// completed and the exit code is still worked out.
void onSignal(int) { g_stop = 1; }

struct Options {
    int width = 1280;
    int height = 720;
    long frames = -1;  // < 0: real time until the app ends
#ifdef VEVI_PLACEHOLDER_ASSETS
    std::string resources = VEVI_PLACEHOLDER_ASSETS;  // the generated placeholder pack
#else
    std::string resources = "Resources";
#endif
    // Empty means not given: main then builds the folder from HOME, or from /tmp when HOME is
    // unset or empty.
    std::string writable;
    std::string settings = "host/settings.json";
    // Screenshots: every shotEvery seconds of game time (0 = off) and/or at
    // the listed times, into shotDir.
    double shotEvery = 0.0;
    std::vector<double> shotTimes;
    // Empty turns the Screenshots class off. Both screenshot options share this one folder.
    std::string shotDir;
    // The scripted player: its steps and the folder of its screenshots.
    std::string script;
    std::string scriptShots;
    bool quiz = false;  // the stand-alone quiz instead of the app
};

void usage() {
    std::fprintf(stderr,
                 "usage: vevi_client [--size WIDTHxHEIGHT] [--frames N] [--resources DIR] [--writable DIR] [--settings FILE]\n"
                 "                   [--screenshot-every SECONDS DIR] [--screenshot-at T1,T2,... DIR]\n"
                 "                   [--script FILE --shots DIR] [--quiz]\n"
                 "  --size       window size in pixels (default 1280x720)\n"
                 "  --frames     run N frames of 1/60 s as fast as possible, then exit\n"
                 "  --resources  folder the asset search paths resolve against (default: the placeholder pack of the build)\n"
                 "  --writable   the app's writable folder (default ~/.local/share/vevi-client)\n"
                 "  --settings   server and service addresses (default host/settings.json)\n"
                 "  --screenshot-every  write a PNG of the screen every SECONDS of game time into DIR\n"
                 "  --screenshot-at     write a PNG of the screen at each listed game time (seconds) into DIR\n"
                 "  --script     play the steps of FILE (a scripted player), then exit; screenshots into --shots DIR\n"
                 "  --quiz       run the offline arithmetic quiz (its splash, menu and game) instead of the app\n"
                 "  The settings file may also name \"game_port\", \"script\" and \"shots\".\n");
}

// Stops at the first bad argument and returns false, on which main prints the usage and exits with
// 2. A repeated option overwrites the earlier value, except that the times of --screenshot-at add
// up.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Holds i by reference, so taking a value also moves the option loop past it. Null means
        // the arguments ran out, and each caller has to test for it before using the result.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "missing value for %s\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--size") {
            const char* v = value("--size");
            // Both numbers must convert: "1280x720" gives 2, while "1280" alone gives 1 and is
            // refused.
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
                std::fprintf(stderr, "bad --size, expected WIDTHxHEIGHT\n");
                return false;
            }
        } else if (a == "--frames") {
            const char* v = value("--frames");
            char* end = nullptr;
            // The comma operator stores the number first and then tests where parsing stopped:
            // "120" ends at the terminator, "12a" stops at the "a" and is refused. A negative
            // count is refused because below zero stands for real time.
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
        } else if (a == "--screenshot-every" || a == "--screenshot-at") {
            const char* v = value(a.c_str());
            // Asked for only when the first value exists, so a missing value is reported once.
            // When both screenshot options are used, their folders must be spelled the same.
            const char* dir = v ? value(a.c_str()) : nullptr;
            if (!dir || !*dir || (!o.shotDir.empty() && o.shotDir != dir)) {
                std::fprintf(stderr, "bad %s, expected a value and one folder\n", a.c_str());
                return false;
            }
            o.shotDir = dir;
            if (a == "--screenshot-every") {
                char* end = nullptr;
                o.shotEvery = std::strtod(v, &end);
                // Written as !(x > 0) rather than x <= 0 so that NaN, which fails every
                // comparison, is refused too.
                if (*end != '\0' || !(o.shotEvery > 0) || !std::isfinite(o.shotEvery)) {
                    std::fprintf(stderr, "bad --screenshot-every, expected seconds > 0\n");
                    return false;
                }
            } else {
                // Each pass reads one number and steps over the comma after it. "1,2.5,10" gives
                // three times; in "1,,2" the second pass consumes nothing (end == p) and the list
                // is refused. A comma at the very end is accepted, as the loop then meets the
                // terminator.
                for (const char* p = v; *p;) {
                    char* end = nullptr;
                    const double t = std::strtod(p, &end);
                    if (end == p || !(t >= 0) || !std::isfinite(t) || (*end != ',' && *end != '\0')) {
                        std::fprintf(stderr, "bad --screenshot-at, expected seconds like 1,2.5,10\n");
                        return false;
                    }
                    o.shotTimes.push_back(t);
                    p = *end == ',' ? end + 1 : end;
                }
            }
        } else if (a == "--script" || a == "--shots") {
            const char* v = value(a.c_str());
            if (!v || !*v) return false;
            (a == "--script" ? o.script : o.scriptShots) = v;
        } else if (a == "--quiz") {
            o.quiz = true;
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

// Asks for the screenshots due by the end of the coming frame; the Director
// draws them in that frame's render step.
class Screenshots {
public:
    explicit Screenshots(const Options& o) : _every(o.shotEvery), _times(o.shotTimes), _dir(o.shotDir) {
        // beforeFrame walks the list once, front to back, so times given as "10,2" have to be put
        // in order first.
        std::sort(_times.begin(), _times.end());
        // The first periodic shot comes after one full interval, not at time 0.
        _nextEvery = _every;
    }
    bool enabled() const { return !_dir.empty(); }
    // Asks for one capture a frame at most, however many moments fall into it, and names it after
    // the last one passed. With an interval of 0.01 s, the second frame ends at 0.033 s and passes
    // both 0.02 and 0.03: one file, screenshot_00000030ms.png. When a listed and a periodic time
    // fall due together, the periodic one gives the name.
    void beforeFrame(double frameEnd) {
        bool due = false;
        double at = 0;
        // The small tolerance keeps a moment that equals the frame's end in this frame despite
        // rounding of the product.
        while (_nextTime < _times.size() && _times[_nextTime] <= frameEnd + 1e-9) {
            due = true;
            at = _times[_nextTime++];
        }
        while (_every > 0 && _nextEvery <= frameEnd + 1e-9) {
            due = true;
            at = _nextEvery;
            _nextEvery += _every;
        }
        if (!due) return;
        char name[64];
        std::snprintf(name, sizeof name, "/screenshot_%08lldms.png", static_cast<long long>(std::llround(at * 1000)));
        engine::captureScreen(
            [](bool ok, const std::string& path) {
                engine::log("host: %s %s", ok ? "screenshot" : "screenshot failed:", path.c_str());
            },
            _dir + name);
    }

private:
    double _every;
    double _nextEvery = 0;
    std::vector<double> _times;
    size_t _nextTime = 0;
    std::string _dir;
};

// The host's own members of the settings file: "game_port" (the game
// server's port), "script" and "shots" (the scripted player, when the
// command line names none).
void readHostMembers(const std::string& file, Options& o) {
    std::ifstream in(file);
    // An unreadable file, a parse error or a root that is not an object leaves the options and the
    // port as they were.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError() || !doc.IsObject()) return;
    if (doc.HasMember("game_port") && doc["game_port"].IsInt()) {
        const int port = doc["game_port"].GetInt();
        // A port outside 1 to 65535 is ignored and the port set before stays.
        if (port > 0 && port < 65536) LoginManager::serverPort = port;
    }
    // Runs after parseArgs, so a non-empty value here came from the command line and wins over the
    // file.
    if (o.script.empty() && doc.HasMember("script") && doc["script"].IsString()) o.script = doc["script"].GetString();
    if (o.scriptShots.empty() && doc.HasMember("shots") && doc["shots"].IsString())
        o.scriptShots = doc["shots"].GetString();
}

}  // namespace

// Exit codes: 0 for a normal end, 1 when the application did not start, 2 for bad arguments or a
// script that does not load, 3 when a script timed out or had not finished when the loop ended, be
// it through --frames, a signal or the Director. The folders and settings are set before the
// application starts, since its start reads them.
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
    // Reads the same file a second time for the host's own members. It has to come before the
    // script test below, or a script named only in the file would not be played.
    readHostMembers(opt.settings, opt);

    AppDelegate app;
    app.initGLContextAttrs();
    // Taking this branch skips applicationDidFinishLaunching altogether, so the view, the search
    // paths and the first scene are set here by hand.
    if (opt.quiz) {
        // The quiz needs no server, configuration or login: only the window.
        auto* director = engine::Director::getInstance();
        if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create("Quiz"));
        director->getOpenGLView()->setDesignResolutionSize(1280.f, 720.f, engine::ResolutionPolicy::FIXED_HEIGHT);
        files->setSearchPaths({"UI_VEVI", "UI_FULL", "LOGO_VEVI_FULL", "UI_GAMELIST_1"});
        director->runWithScene(IntroScene::createScene());
    } else if (!app.applicationDidFinishLaunching()) {
        engine::log("host: the application did not start");
        return 1;
    }

    auto* director = engine::Director::getInstance();
    if (!opt.shotDir.empty()) {
        // Relative to the working folder (a plain capture name would go to the writable folder).
        std::error_code ec;
        opt.shotDir = std::filesystem::absolute(opt.shotDir, ec).string();
        files->createDirectory(opt.shotDir);
    }
    // Copies the folder and the times, so it is built only after the folder has been made
    // absolute.
    Screenshots screenshots(opt);
    ScriptedPlayer player;
    bool scripted = false;
    if (!opt.script.empty()) {
        std::error_code ec;
        if (!opt.scriptShots.empty()) {
            opt.scriptShots = std::filesystem::absolute(opt.scriptShots, ec).string();
            files->createDirectory(opt.scriptShots);
        }
        scripted = player.load(opt.script, opt.scriptShots);
        if (!scripted) return 2;
    }
    long frame = 0;
    auto next = std::chrono::steady_clock::now();
    // With --frames 0 the body never runs. The stop flag and the Director's end are looked at once
    // a frame.
    while (!g_stop && !director->isEnded() && (opt.frames < 0 || frame < opt.frames)) {
        // Both calls come before mainLoop because they prepare the frame it is about to run and
        // draw. frame + 1 gives the game time at that frame's end: 1/60 s for the first one.
        if (screenshots.enabled()) screenshots.beforeFrame((frame + 1) * double(kFrame));
        if (scripted) player.beforeFrame(kFrame);
        director->mainLoop(kFrame);
        ++frame;
        if (opt.frames < 0) {
            // The deadline moves on by a fixed step (1/60 s rounded to whole microseconds) instead
            // of being counted from the current time, so small oversleeps do not add up. Runs with
            // a frame count skip this and never sleep.
            next += std::chrono::microseconds(16667);
            auto now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // fell behind: don't try to catch up in a burst
        }
    }
    engine::log("host: stopped after %ld frames", frame);
    if (scripted && (player.timedOut || !player.finished())) return 3;
    return 0;
}
