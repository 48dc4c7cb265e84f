#pragma once
// The application: the engine's start, background and foreground callbacks
// and the GL context attributes. It keeps no state of its own; what it
// decides goes into the configuration and session records, the UI shell and
// the key-value store.

#include "engine/base/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The first-run seeding of the key-value store (part of the start).
    static void seedFirstRunDefaults();
};
