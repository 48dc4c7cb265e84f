/*
 * Carries command texts from native code to a static Java method, or to an installed sink that
 * takes its place. A command is logged first; if a sink is set it gets the text and the Java side
 * is not touched. Otherwise the environment, class and method are looked up for the calling
 * thread, the text becomes a Java string, and the local references are dropped after the call. The
 * sink slot is shared between threads and is read and replaced under one mutex.
 */
#include "platform/InterfaceJNI.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "platform/JavaBridgeCodes.h"

namespace {

// Allocated on first use and not deleted, so a thread that still sends commands while the process
// shuts down finds a live mutex.
std::mutex& sinkMutex() {
    static std::mutex* m = new std::mutex();
    return *m;
}

InterfaceJNI::CommandSink& sinkSlot() {
    static InterfaceJNI::CommandSink* s = new InterfaceJNI::CommandSink();
    return *s;
}

// Returns a copy, so the lock is already released when the sink runs. A sink that sends another
// command or replaces itself would otherwise block on this non-recursive mutex.
InterfaceJNI::CommandSink currentSink() {
    std::lock_guard<std::mutex> lock(sinkMutex());
    return sinkSlot();
}

// The command as it may be logged: the web view's URL can carry a session
// id or an access token, so that command is shown without its parameters.
std::string loggableCommand(const std::string& command) {
    const std::string webView = "{\"functionName\":" + std::to_string(static_cast<int>(JAVA_FN_OPEN_WEBVIEW));
    // The comma belongs to the match: without it, a longer code that begins with the same digits
    // would be taken for this one.
    if (command.compare(0, webView.size() + 1, webView + ",") == 0) return webView + "}";
    return command;
}

}  // namespace

void InterfaceJNI::logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting uses up a va_list, so the measuring pass works on a copy and leaves args for the
    // pass that writes.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        // One byte more for the terminating zero: "CALL" measures 4, gets a buffer of 5, and 4
        // characters are kept.
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    engine::logLine(std::string("D/") + kLogTag + ": " + text);
}

void InterfaceJNI::setCommandSink(CommandSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

bool InterfaceJNI::getStaticMethodInfoJNI(engine::JniMethodInfo& info, const char* methodName,
                                          const char* signature) {
    logDebug("CALL");
    if (methodName == nullptr || signature == nullptr) return false;
    JavaVM* vm = engine::JniHelper::getJavaVM();
    if (vm == nullptr) {
        engine::logOnce("bridge.novm",
                        std::string("D/") + kLogTag +
                            ": Failed to get the Java VM: commands to the Java side are dropped");
        return false;
    }

    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (got == JNI_EDETACHED) {
        // The engine attaches the thread and detaches it again when it ends.
        env = engine::JniHelper::getEnv();
        if (env == nullptr) {
            logDebug("Failed to get the environment using AttachCurrentThread()");
            return false;
        }
    } else if (got == JNI_EVERSION) {
        logDebug("JNI interface version 1.4 not supported");
        logDebug("Failed to get the environment using GetEnv()");
        return false;
    } else if (got != JNI_OK || env == nullptr) {
        logDebug("Failed to get the environment using GetEnv()");
        return false;
    }

    jclass found = env->FindClass(kActivityClass);
    if (found == nullptr) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        if (env->ExceptionCheck()) env->ExceptionClear();
        logDebug("Failed to find class of %s", kActivityClass);
        return false;
    }
    logDebug("success to find class of %s", kActivityClass);

    jmethodID method = env->GetStaticMethodID(found, methodName, signature);
    if (method == nullptr) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        logDebug("Failed to find static method id of %s", methodName);
        env->DeleteLocalRef(found);
        return false;
    }
    info.env = env;
    info.classID = found;
    info.methodID = method;
    return true;
}

void InterfaceJNI::callOut(const char* command) {
    const std::string text = command != nullptr ? command : "";
    logDebug("callOut Start %s", loggableCommand(text).c_str());

    if (CommandSink sink = currentSink()) {
        sink(text);
        logDebug("callOut Done ");
        return;
    }

    engine::JniMethodInfo info;
    if (!getStaticMethodInfoJNI(info, "callOut", "(Ljava/lang/String;)V")) return;
    jstring javaText = engine::JniHelper::newStringUTF8(info.env, text);
    if (javaText != nullptr) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, javaText);
        // An exception thrown inside the Java method would stay pending on this thread and disturb
        // later JNI calls.
        engine::JniHelper::clearException(info.env, "ZQActivity.callOut");
        info.env->DeleteLocalRef(javaText);
    } else {
        logDebug("callOut: the command could not be made a Java string; dropped");
    }
    // A native thread that stays attached does not return to Java, so its local references pile up
    // unless they are deleted here.
    info.env->DeleteLocalRef(info.classID);
    logDebug("callOut Done ");
}
