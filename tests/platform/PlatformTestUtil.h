#pragma once
// What the platform tests share: the service requests seen in the log, the
// dialogs on the running scene, and a command's parts.

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/JsonUtil.h"
#include "ui/DialogUtil.h"

namespace platformtest {

// The log line of one service request as sent (passwords and receipts out).
inline std::string serviceLine(const std::string& json) { return "====> SEND SERVICE DATA ====> " + json; }

inline size_t servicesSent(const std::string& json) {
    const std::string line = serviceLine(json);
    size_t count = 0;
    for (const std::string& l : engine::LogSink::getInstance().lines())
        if (l == line) ++count;
    return count;
}

// Service requests whose logged text holds the fragment.
inline size_t servicesSentWith(const std::string& fragment) {
    const std::string prefix = serviceLine("");
    size_t count = 0;
    for (const std::string& l : engine::LogSink::getInstance().lines())
        if (l.rfind(prefix, 0) == 0 && l.find(fragment) != std::string::npos) ++count;
    return count;
}

inline std::vector<DialogUtil*> dialogs() {
    std::vector<DialogUtil*> out;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return out;
    for (engine::Node* child : scene->getChildren())
        if (auto* d = dynamic_cast<DialogUtil*>(child)) out.push_back(d);
    return out;
}

struct Command {
    int code = -1;
    std::vector<std::string> params;
};

inline Command parseCommand(const std::string& text) {
    Command c;
    rapidjson::Document doc;
    if (!JsonUtil::parse(text, doc)) return c;
    c.code = JsonUtil::getInt(doc, "functionName", -1);
    const JsonUtil::Value* params = JsonUtil::getArray(doc, "params");
    for (size_t i = 0; i < JsonUtil::size(params); ++i) c.params.push_back(JsonUtil::asString(JsonUtil::at(params, i)));
    return c;
}

}  // namespace platformtest
