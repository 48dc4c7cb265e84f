/*
 * Keeps the pointer to the current application, set by the newest constructor, and records the
 * URLs the game opens, logging just their origin.
 */
#include "engine/base/Application.h"

#include "engine/base/Log.h"
#include "engine/base/UrlLog.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
}  // namespace

Application* Application::getInstance() { return g_instance; }

Application::Application() {
    if (g_instance != nullptr) {
        logOnce("Application.second", "Application: a second instance replaces the first as getInstance()");
    }
    g_instance = this;
}

Application::~Application() {
    // An instance that was already replaced must not clear its successor: after A then B,
    // destroying A leaves B current.
    if (g_instance == this) g_instance = nullptr;
}

bool Application::openURL(const std::string& url) {
    if (url.empty()) return false;
    _openedURLs.push_back(url);
    // A filled link may carry session values: its origin only.
    log("Application: open URL %s", urlOriginForLog(url).c_str());
    return true;
}

}  // namespace engine
