#pragma once
// The native side of the Java bridge: commands out to the activity as JSON
// texts {"functionName":code,"params":[texts]}, and calls in from the
// activity, moved to the main thread before they touch any record.
//
// The JNI hand-over of commands is not wired yet: commands go to the
// installed command sink (tests, the desktop host), or are only logged by
// code.

#include <functional>
#include <string>
#include <vector>

class JavaCall {
public:
    // Builds the command text and hands it over.
    static void CallAndroid(int code, std::vector<std::string> params);
    // The command text: compact JSON, members "functionName" then "params".
    static std::string buildCommand(int code, const std::vector<std::string>& params);

    // Keeps the screen on ("1") or lets it sleep ("0").
    static void setWakeLook(bool on);
    // Asks which notification opened the app.
    static void getInfoClickNotification();

    // Entry of every call in, from any thread: copies the code and text and
    // runs the call on the main thread, in arrival order.
    static void handlerCallC(int code, std::string text);

    using CommandSink = std::function<void(const std::string& command)>;
    static void setCommandSink(CommandSink sink);

private:
    static void dispatchOnMainThread(int code, const std::string& text);
};
