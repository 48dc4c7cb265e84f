#pragma once
// JNI conveniences over the embedded VM (JvmRuntime).
//
// Every call checks for a pending Java exception afterwards; one that is
// found is cleared and logged ("jni: Java exception in <where>: <text>"),
// never left pending and never fatal. A class or method that cannot be found
// is logged once per name and signature. When the VM is unavailable every
// call does nothing and answers false (or an empty text / nullptr).
//
// Texts cross as UTF-8 byte for byte: Java strings are made with
// new String(bytes, UTF_8) and read with getBytes(UTF_8), not through the
// VM's modified UTF-8, so 4-byte sequences and NUL bytes survive. Invalid
// UTF-8 from the native side becomes U+FFFD on the Java side.
//
// Class names use slashes ("mm/quorvel/vevi/velmarosti/ZQActivity"); dots
// are accepted too.

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// A static method found for a call: the calling thread's environment, the
// class (a local reference the caller deletes) and the method.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// One native method to bind to a Java class.
struct JniNativeMethod {
    std::string name;
    std::string signature;
    void* fnPtr = nullptr;
};

class JniHelper {
public:
    // The VM, started on first use; nullptr when unavailable.
    static JavaVM* getJavaVM();
    static bool isAvailable();
    // The calling thread's environment (attaching the thread when needed;
    // a thread attached here is detached when it ends).
    static JNIEnv* getEnv();

    // Finds a static method; false (logged once) when the VM, the class or
    // the method is missing. On true the caller deletes info.classID.
    static bool getStaticMethodInfo(JniMethodInfo& info, const std::string& className,
                                    const std::string& methodName, const std::string& signature);

    // Static calls; true when the method ran and threw nothing.
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName);  // ()V
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& text);  // (Ljava/lang/String;)V
    static bool callStaticVoidMethod(const std::string& className, const std::string& methodName, int code,
                                     const std::string& text);  // (ILjava/lang/String;)V
    // ()Ljava/lang/String; a null answer reads as "".
    static bool callStaticStringMethod(const std::string& className, const std::string& methodName,
                                       std::string& result);
    // ()[Ljava/lang/String; null elements read as "".
    static bool callStaticStringArrayMethod(const std::string& className, const std::string& methodName,
                                            std::vector<std::string>& result);
    // (J)Z
    static bool callStaticBooleanMethod(const std::string& className, const std::string& methodName, jlong arg,
                                        bool& result);

    // Text conversions for native methods and helpers. jstringToString
    // gives "" for null or on failure; newStringUTF8 gives a local reference,
    // nullptr on failure.
    static std::string jstringToString(JNIEnv* env, jstring text);
    static jstring newStringUTF8(JNIEnv* env, const std::string& text);

    // Clears a pending exception and logs it with the place it surfaced;
    // true when there was one.
    static bool clearException(JNIEnv* env, const std::string& where);

    // Binds native methods of a class; false (logged) when the class or one
    // of the methods is missing. Binding again replaces earlier functions.
    static bool registerNatives(const std::string& className, const std::vector<JniNativeMethod>& methods);

private:
    static jclass findClass(JNIEnv* env, const std::string& className);
};

}  // namespace engine
