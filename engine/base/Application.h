#pragma once
// The application's life cycle. The game derives one class from this; the
// host (and tests) construct it once and call, in order:
// initGLContextAttrs() before the view exists, applicationDidFinishLaunching()
// once, then applicationDidEnterBackground() / applicationWillEnterForeground()
// as the app leaves and comes back. getInstance() is the one live instance.

#include <string>
#include <vector>

#include "engine/base/GLContextAttrs.h"

namespace engine {

class Application {
public:
    // The live instance; nullptr when none exists.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Chooses the GL context attributes (usually GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // Builds the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Headless: records the URL and logs it; true when it was not empty.
    virtual bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return _openedURLs; }

private:
    std::vector<std::string> _openedURLs;
};

}  // namespace engine
