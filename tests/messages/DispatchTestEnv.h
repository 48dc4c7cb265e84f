#pragma once
// A fresh process's state for the service reply tests, on top of the core
// test environment: a text table where every key reads as "Config key: <key>
// is Missing" except the formats the replies fill, the stand-in call log and
// the engine log cleared, and helpers to open screens and popups, dispatch a
// reply and read what it did.

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/CoreTestEnv.h"

class GameListView;
class GameView;
class LobbyView;

class DispatchEnv {
public:
    DispatchEnv();
    ~DispatchEnv();

    CoreTestEnv& core() { return _core; }

    // Hands a reply to both dispatchers, as the receive handling does.
    static void dispatch(const std::string& json);
    // Adds a node to the running scene (keeps a popup or screen alive).
    void show(engine::Node* node);
    GameListView* openHome();
    // Puts the UI shell on the running scene with its root node, as its start
    // leaves it (without the start's connections): the shell's actions and
    // timers run, and showGameList builds the home screen under the root.
    void attachShell();
    LobbyView* openLobby();
    GameView* openTable();

    // Service requests sent since the start (JSON texts, oldest first).
    static std::vector<std::string> sent();
    // Messages of the dialogs shown since the start.
    static std::vector<std::string> dialogs();
    static size_t calls(const std::string& call);
    // Times the waiting spinner was closed (its log line).
    static size_t spinnerCloses();
    // The text of the toast on screen; "" when none.
    static std::string toast();
    static bool logged(const std::string& text);
    // The text a dialog shows for a text key without a table entry.
    static std::string missing(const std::string& key) { return "Config key: " + key + " is Missing"; }

private:
    CoreTestEnv _core;
};

// One row of a reply table: what is set up, the reply, what must hold after.
struct ReplyCase {
    const char* name;
    std::function<void(DispatchEnv&)> setup;
    std::string reply;
    std::function<void(DispatchEnv&)> expect;
};

// Runs every row in its own fresh environment.
void runReplyCases(const std::vector<ReplyCase>& cases);

// The evt or idevt a reply names ("" or "idevt:N").
std::string replyKind(const std::string& json);
