#pragma once
// The JNI side of commands to the Java activity: every command is one JSON
// text handed to the activity's static "callOut(String)".
//
// Nothing is kept between calls: each call asks for the calling thread's
// environment (attaching the thread when needed), finds the class and the
// method, calls, and drops its local references. When the VM, the
// environment, the class or the method cannot be had the command is dropped
// after its log lines; a missing VM is reported once for the process.
//
// Lines go to the bridge's log tag ("GameVendrix", debug priority).
//
// A command sink, when installed, takes every command text in place of the
// activity (tests that need no VM, hosts without Java).

#include <functional>
#include <string>

#include "engine/jni/JniHelper.h"

class InterfaceJNI {
public:
    static constexpr const char* kActivityClass = "mm/quorvel/vevi/velmarosti/ZQActivity";
    static constexpr const char* kLogTag = "GameVendrix";

    // Fills info for a static method of the activity class; false (logged)
    // when anything is missing. On true the caller deletes info.classID.
    static bool getStaticMethodInfoJNI(engine::JniMethodInfo& info, const char* methodName, const char* signature);
    // Hands one command text to the activity's "callOut".
    static void callOut(const char* command);

    using CommandSink = std::function<void(const std::string& command)>;
    // nullptr sends commands to the activity again.
    static void setCommandSink(CommandSink sink);

    // One line under the bridge's tag.
    static void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
