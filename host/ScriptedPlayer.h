#pragma once
// A scripted player for the desktop host: walks a list of steps, one check
// per frame, so the app goes through its screens on its own. A step waits
// for a node (by name: the screens the UI shell holds, "loginView",
// "gameListView", "lobbyView" and "gameView", or any node of the running
// scene), lets `delay` seconds of game time pass, taps it when asked (a
// touch at its world centre, through the event dispatcher) and writes a
// screenshot when named. A step that is not done within its time-out
// (20 s of game time unless given) writes "timeout_<step>.png" and ends the
// run, unless it is optional. The last step ends the app.
//
// Script file: {"steps": [{"wait": "loginView", "shot": "02_login"},
//   {"tap": "btnAllow", "delay": 0.5}, {"delay": 2.5, "shot": "03_home"},
//   {"tap": "bet_0", "optional": true}, ...]}

#include <string>
#include <vector>

namespace engine {
class Node;
}

class ScriptedPlayer {
public:
    struct Step {
        std::string wait;  // a node that must be shown ("" = none)
        std::string tap;   // a node to tap once shown ("" = none); also waited for
        std::string shot;  // screenshot name without ".png" ("" = none)
        float delay = 0.f;
        float timeout = 20.f;
        bool optional = false;
    };

    // False (logged) when the file is missing or is not a script.
    bool load(const std::string& scriptFile, const std::string& shotDir);
    bool loadText(const std::string& json, const std::string& shotDir);
    bool active() const { return !_finished; }
    bool finished() const { return _finished; }
    // Before each frame, with that frame's game time.
    void beforeFrame(float dt);
    const std::vector<Step>& steps() const { return _steps; }

    // A node of that name that is shown: running and visible with all its ancestors.
    static engine::Node* findShown(const std::string& name);
    static void tapNode(engine::Node* node);

private:
    void shoot(const std::string& name);
    void next();
    void finish(const char* why);

    std::vector<Step> _steps;
    std::string _shotDir;
    size_t _index = 0;
    float _elapsed = 0.f;     // in the current step
    float _metAt = -1.f;      // when its node was found (-1: not yet)
    int _touchPhase = 0;      // 0 none, 1 down sent (the up goes next frame)
    bool _endNext = false;
    bool _finished = false;

public:
    bool timedOut = false;  // a required step was not done in time
};
