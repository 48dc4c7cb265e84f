#pragma once
// The wallet popups on a stepped engine: the service-reply environment, the
// pictures the popups are built from (so every button has a size and takes
// taps), a player with chips, and helpers to find, tap and type.

#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "engine/base/Application.h"
#include "engine/testing/Driver.h"

namespace engine {
class Node;
namespace ui {
class Button;
class EditBox;
}  // namespace ui
}  // namespace engine

class WalletEnv : public DispatchEnv {
public:
    WalletEnv();
    engine::testing::Driver& driver() { return core().driver(); }
    engine::Node* find(const std::string& name, engine::Node* root = nullptr);
    std::vector<engine::Node*> findAll(const std::string& name, engine::Node* root = nullptr);
    // Taps the named node (it must exist) and steps past the tap.
    void tap(const std::string& name, engine::Node* root = nullptr);
    void tap(engine::Node* node);
    // Taps the box, types text as keys (the delegate sees it).
    void type(const std::string& boxName, const std::string& text, engine::Node* root = nullptr);
    // Messages of the dialogs on screen, oldest first.
    static std::vector<std::string> openDialogs();
    // Presses the first button of the newest dialog (it must exist).
    void pressDialog();
    // The wallet requests sent since the last call (JSON texts).
    std::vector<std::string> newRequests();
    // Runs frames until the main-thread queue delivered an HTTP answer (or a cap).
    void waitHttp(const std::function<bool()>& done);

private:
    size_t _seen = 0;
};

// Records the links the popups open (the engine's open-URL).
class LinkRecorder : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The JSON texts of sent requests that hold `part`.
size_t countWith(const std::vector<std::string>& requests, const std::string& part);
