/*
 * Receives the activity's androidCallC, converts its Java string and forwards it to JavaCall;
 * bindToActivity registers that same function with the VM.
 */
#include "core/NativeEntry.h"

#include <string>

#include "engine/jni/JniHelper.h"
#include "platform/JavaCall.h"

extern "C" JNIEXPORT void JNICALL Java_mm_quorvel_vevi_velmarosti_ZQActivity_androidCallC(JNIEnv* env, jobject,
                                                                                         jint code, jstring text) {
    JavaCall::handlerCallC(static_cast<int>(code), engine::JniHelper::jstringToString(env, text));
}

bool NativeEntry::bindToActivity() {
    // The signature stands for (int, String) returning void and must match the Java declaration,
    // or registration fails.
    return engine::JniHelper::registerNatives(
        kActivityClass, {{"androidCallC", "(ILjava/lang/String;)V",
                          reinterpret_cast<void*>(&Java_mm_quorvel_vevi_velmarosti_ZQActivity_androidCallC)}});
}
