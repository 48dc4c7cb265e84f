#include "platform/JavaCall.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <mutex>

#include "core/GameConfigManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace {

std::mutex& sinkMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

JavaCall::CommandSink& sink() {
    static JavaCall::CommandSink* s = new JavaCall::CommandSink();
    return *s;
}

}  // namespace

std::string JavaCall::buildCommand(int code, const std::vector<std::string>& params) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("functionName");
    w.Int(code);
    w.Key("params");
    w.StartArray();
    for (const std::string& p : params) w.String(p.c_str(), static_cast<rapidjson::SizeType>(p.size()));
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void JavaCall::CallAndroid(int code, std::vector<std::string> params) {
    const std::string command = buildCommand(code, params);
    CommandSink target;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        target = sink();
    }
    // Parameters may carry credentials or tokens: only the code is logged.
    engine::log("JavaCall: command %d", code);
    if (target) target(command);
}

void JavaCall::setCommandSink(CommandSink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
}

void JavaCall::setWakeLook(bool on) { CallAndroid(108, {on ? "1" : "0"}); }

void JavaCall::getInfoClickNotification() { CallAndroid(140317, {}); }

void JavaCall::handlerCallC(int code, std::string text) {
    engine::MainThreadQueue::getInstance().post([code, text = std::move(text)] { dispatchOnMainThread(code, text); });
}

void JavaCall::dispatchOnMainThread(int code, const std::string& text) {
    switch (code) {
        case 6636: {
            // Device language, model and brand, separated by ";".
            GameConfigManager* config = GameConfigManager::getInstance();
            const size_t first = text.find(';');
            const size_t second = first == std::string::npos ? std::string::npos : text.find(';', first + 1);
            config->languageDevice = text.substr(0, first);
            config->model = first == std::string::npos
                                ? std::string()
                                : text.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                     : second - first - 1);
            config->brand = second == std::string::npos ? std::string() : text.substr(second + 1);
            break;
        }
        default:
            engine::log("JavaCall: call %d not handled yet", code);
            break;
    }
}
