#pragma once
// The loading screen, which runs the configuration download chain. Lives for
// the process (the UI shell keeps a counted reference); every configuration
// reload runs through it.
//
// Built so far: the screen node and the start of a load. The download chain
// comes with the front end.

#include "engine/scene/Layer.h"

class LoadingGame : public engine::Layer {
public:
    static LoadingGame* create();
    bool init() override;

    // false: download the configuration chain from the links document;
    // true: re-apply the stored "config_3" and "config_4".
    void startLoading(bool fromStoredCopies);

private:
    LoadingGame() = default;
};
