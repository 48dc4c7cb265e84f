#pragma once
// The one native function the Java activity calls, with a code and a text.
// It only converts the text and hands both to the Java bridge, which moves
// the call to the main thread.

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_mm_quorvel_vevi_velmarosti_ZQActivity_androidCallC(JNIEnv* env, jobject,
                                                                                         jint code, jstring text);

class NativeEntry {
public:
    static constexpr const char* kActivityClass = "mm/quorvel/vevi/velmarosti/ZQActivity";

    // Binds the entry point to the activity's native method explicitly (the
    // desktop host's embedded VM does not look symbols up by name). False
    // when the VM or the class is missing.
    static bool bindToActivity();
};
