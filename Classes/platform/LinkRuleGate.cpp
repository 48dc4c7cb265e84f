// The logging side of LinkRule: the part that needs the engine, so it is
// built with the client rather than with rules.
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "platform/LinkRule.h"

bool LinkRule::check(Target target, const std::string& url, const char* what) {
    if (allows(target, url)) return true;
    engine::log("%s refused: %s", what != nullptr ? what : "link", schemeAndHost(url).c_str());
    return false;
}

bool LinkRule::openOutside(const std::string& url, const char* what) {
    if (!check(Target::Opener, url, what)) return false;
    engine::Application* app = engine::Application::getInstance();
    if (app == nullptr) return false;
    app->openURL(url);
    return true;
}
