#pragma once
// A scripted player for the desktop host: walks a list of steps, one check
// per frame, so the app goes through its screens on its own. A step waits
// for a node (by name: the screens the UI shell holds, "loginView",
// "gameListView", "lobbyView" and "gameView", or any node of the running
// scene), lets `delay` seconds of game time pass, taps it when asked (a
// touch at its world centre, through the event dispatcher, once a widget is
// enabled) and writes a
// screenshot when named. A step that is not done within its time-out
// (20 s of game time unless given) writes "timeout_<step>.png" and ends the
// run, unless it is optional: an optional step is then skipped with a log
// line and no shot. The last step ends the app.
//
// A drag step presses at the node's world centre, moves by `by` (design
// points) evenly over `duration` seconds, one move a frame, and releases;
// its screenshot is taken half way. Names of the Vevi2 table's parts:
// "vevi2.squeeze" (the squeeze), "vevi2.squeezeCover" (its covering card),
// "vevi2.squeezeFinish" (its finish button), "vevi2.myCard" (the player's
// first card on the table) and "vevi2.myResult" (the player's win or loss
// mark of the result). The Vevi Plus table's parts are the same under
// "veviplus." ("veviplus.squeeze", "veviplus.squeezeCover",
// "veviplus.squeezeFinish", "veviplus.myCard", "veviplus.myResult").
//
// A step with "popup" opens the popup of that code through the UI shell once
// its wait is met (for popups no screen button opens, such as the level
// table).
// A step with "type" types its text into the edit box it waits for (as
// typed keys: the box's delegate sees them), then takes its screenshot.
// A step with "text" also waits for a shown label (or text widget) whose
// text contains it ("PRESS SPIN", "+1,000"), so a shot waits for the state
// it is named after. A step with "settle" waits, once met, until nothing
// in the scene runs an action (chips and cards have landed) for `settle`
// seconds; on its time-out it goes on without failing the run.
//
// Script file: {"steps": [{"wait": "loginView", "shot": "02_login"},
//   {"tap": "btnAllow", "delay": 0.5}, {"delay": 2.5, "shot": "03_home"},
//   {"tap": "bet_0", "optional": true},
//   {"drag": "vevi2.squeezeCover", "by": [420, 0], "duration": 0.6}, ...]}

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
        std::string drag;  // a node to drag once shown ("" = none); also waited for
        std::string type;  // text typed into the edit box named by `wait` ("" = none)
        std::string text;  // a shown label's text must contain this ("" = none)
        float settle = 0.f;  // seconds without running actions before the step is done (0 = none)
        float dragX = 0.f, dragY = 0.f;
        float duration = 0.5f;  // of the drag
        float delay = 0.f;
        float timeout = 20.f;
        bool optional = false;
        int popup = -1;  // a popup code to open ("" = none)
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
    // A shown label or text widget whose text contains text.
    static engine::Node* findShownText(const std::string& text);
    // Whether any running node of the scene runs an action.
    static bool sceneBusy();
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
    float _stillFor = 0.f;    // how long the scene has run no action (for "settle")
    int _touchPhase = 0;      // 0 none, 1 down sent (the up goes next frame), 2 dragging
    float _dragElapsed = 0.f;
    bool _dragShot = false;
    bool _endNext = false;
    bool _finished = false;

public:
    bool timedOut = false;  // a required step was not done in time
};
