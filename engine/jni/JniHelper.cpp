/*
 * Looks up static Java methods by name and signature, calls them, and turns their answers into C++
 * values. A typical call fetches the thread's environment, resolves class and method into a
 * JniMethodInfo, converts text arguments, makes the call, clears an exception if one was thrown,
 * then deletes its local references. That order matters, because few JNI functions may run while
 * an exception is pending. Text in both directions goes through one shared codec, built on first
 * use and read-only from then on.
 */
#include "engine/jni/JniHelper.h"

#include <climits>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/jni/JvmRuntime.h"

namespace engine {

namespace {

// java.lang.String's UTF-8 constructor and getBytes, held for the life of
// the VM (global references; the VM is never destroyed).
struct Utf8Codec {
    // A global reference, because a local one is valid only in the thread and native frame that
    // made it, while the codec serves whichever thread converts text.
    jclass stringClass = nullptr;
    jmethodID fromBytes = nullptr;
    jmethodID toBytes = nullptr;
    jobject utf8 = nullptr;
    // Set when both references and both method IDs are present; the two conversion functions test
    // it before they use the other fields.
    bool ready = false;
};

// Builds the codec step by step: no JNI call is made with an exception
// pending.
Utf8Codec makeCodec(JNIEnv* env) {
    // Each lookup depends on the one before it. If getBytes is not found, for example, toBytes
    // stays null, the charset field is not looked up, and ready ends up false.
    Utf8Codec c;
    jclass stringClass = env->FindClass("java/lang/String");
    jclass charsets = stringClass ? env->FindClass("java/nio/charset/StandardCharsets") : nullptr;
    jfieldID field = nullptr;
    jobject utf8 = nullptr;
    if (charsets) c.fromBytes = env->GetMethodID(stringClass, "<init>", "([BLjava/nio/charset/Charset;)V");
    if (c.fromBytes) c.toBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/nio/charset/Charset;)[B");
    if (c.toBytes) field = env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;");
    if (field) utf8 = env->GetStaticObjectField(charsets, field);
    // The steps after a failed lookup were skipped, so one clear covers the whole chain.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (utf8) {
        c.utf8 = env->NewGlobalRef(utf8);
        c.stringClass = static_cast<jclass>(env->NewGlobalRef(stringClass));
        env->DeleteLocalRef(utf8);
    }
    if (stringClass) env->DeleteLocalRef(stringClass);
    if (charsets) env->DeleteLocalRef(charsets);
    c.ready = c.stringClass && c.fromBytes && c.toBytes && c.utf8;
    if (!c.ready) log("jni: the UTF-8 text conversion could not be set up; Java texts read as empty");
    return c;
}

const Utf8Codec& codec(JNIEnv* env) {
    static Utf8Codec shared;
    static std::once_flag once;
    // The first caller builds the codec while others wait. A failed setup is kept as well: it is
    // not retried, and later conversions see ready as false.
    std::call_once(once, [env] { shared = makeCodec(env); });
    return shared;
}

// FindClass wants java/lang/String, not java.lang.String.
std::string slashed(const std::string& className) {
    std::string out = className;
    for (char& ch : out)
        if (ch == '.') ch = '/';
    return out;
}

// Clears the pending exception and answers its toString() ("" when none).
std::string takeExceptionText(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // Cleared before the description is fetched, since GetMethodID and CallObjectMethod must not
    // run with an exception pending. The local reference in thrown keeps the object reachable
    // afterwards.
    env->ExceptionClear();
    // Stays the answer when toString() cannot be found, throws or returns null.
    std::string text = "(no description)";
    jclass thrownClass = env->GetObjectClass(thrown);
    jmethodID toString = thrownClass ? env->GetMethodID(thrownClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (described) {
            text = JniHelper::jstringToString(env, described);
        }
        if (described) env->DeleteLocalRef(described);
    } else if (env->ExceptionCheck()) {
        // The lookup of toString itself threw; that second exception is dropped too, so the
        // function leaves nothing pending.
        env->ExceptionClear();
    }
    if (thrownClass) env->DeleteLocalRef(thrownClass);
    env->DeleteLocalRef(thrown);
    return text;
}

}  // namespace

JavaVM* JniHelper::getJavaVM() { return JvmRuntime::getInstance().getJavaVM(); }

// Asking has a side effect: the first call tries to start the VM.
bool JniHelper::isAvailable() { return JvmRuntime::getInstance().isAvailable(); }

JNIEnv* JniHelper::getEnv() { return JvmRuntime::getInstance().getEnv(); }

// True means something was thrown, so callers negate it to get their success flag.
bool JniHelper::clearException(JNIEnv* env, const std::string& where) {
    if (!env || !env->ExceptionCheck()) return false;
    const std::string text = takeExceptionText(env);
    log("jni: Java exception in %s: %s", where.c_str(), text.c_str());
    return true;
}

// Gives a local reference the caller must delete, or null with the exception already cleared. On a
// native thread with no Java code on its stack, FindClass uses the system class loader, which
// searches the VM's class path.
jclass JniHelper::findClass(JNIEnv* env, const std::string& className) {
    const std::string name = slashed(className);
    jclass found = env->FindClass(name.c_str());
    if (found) return found;
    const std::string why = takeExceptionText(env);
    // The key holds the slashed name, so a.B and a/B share one log entry.
    logOnce("jni.class:" + name, "jni: class " + name + " not found" + (why.empty() ? "" : " (" + why + ")"));
    return nullptr;
}

// Fills info on success only; on false it is unchanged and the caller has no reference to delete.
// The signature takes part in the lookup, so overloads of one Java name stay apart.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const std::string& className,
                                    const std::string& methodName, const std::string& signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass found = findClass(env, className);
    if (!found) return false;
    jmethodID method = env->GetStaticMethodID(found, methodName.c_str(), signature.c_str());
    if (!method) {
        // Looking up a static method can run the class's static initializer, so this text may
        // describe a failure there and not just a missing method.
        const std::string why = takeExceptionText(env);
        const std::string name = slashed(className) + "." + methodName + signature;
        logOnce("jni.method:" + name,
                "jni: static method " + name + " not found" + (why.empty() ? "" : " (" + why + ")"));
        env->DeleteLocalRef(found);
        return false;
    }
    info.env = env;
    info.classID = found;
    info.methodID = method;
    return true;
}

bool JniHelper::callStaticVoidMethod(const std::string& className, const std::string& methodName) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "()V")) return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    const bool ok = !clearException(info.env, className + "." + methodName);
    // A thread attached from native code has no returning Java frame to free its local references,
    // so they would pile up until it detaches.
    info.env->DeleteLocalRef(info.classID);
    return ok;
}

bool JniHelper::callStaticVoidMethod(const std::string& className, const std::string& methodName,
                                     const std::string& text) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "(Ljava/lang/String;)V")) return false;
    // Stays false when the text cannot be converted; the Java method is then not called.
    bool ok = false;
    if (jstring javaText = newStringUTF8(info.env, text)) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, javaText);
        ok = !clearException(info.env, className + "." + methodName);
        info.env->DeleteLocalRef(javaText);
    }
    info.env->DeleteLocalRef(info.classID);
    return ok;
}

bool JniHelper::callStaticVoidMethod(const std::string& className, const std::string& methodName, int code,
                                     const std::string& text) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "(ILjava/lang/String;)V")) return false;
    bool ok = false;
    if (jstring javaText = newStringUTF8(info.env, text)) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code), javaText);
        ok = !clearException(info.env, className + "." + methodName);
        info.env->DeleteLocalRef(javaText);
    }
    info.env->DeleteLocalRef(info.classID);
    return ok;
}

bool JniHelper::callStaticStringMethod(const std::string& className, const std::string& methodName,
                                       std::string& result) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "()Ljava/lang/String;")) return false;
    auto answer = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    const bool ok = !clearException(info.env, className + "." + methodName);
    // On false the caller's result keeps its old content.
    if (ok) result = jstringToString(info.env, answer);
    if (answer) info.env->DeleteLocalRef(answer);
    info.env->DeleteLocalRef(info.classID);
    return ok;
}

bool JniHelper::callStaticStringArrayMethod(const std::string& className, const std::string& methodName,
                                            std::vector<std::string>& result) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "()[Ljava/lang/String;")) return false;
    JNIEnv* env = info.env;
    auto answer = static_cast<jobjectArray>(env->CallStaticObjectMethod(info.classID, info.methodID));
    bool ok = !clearException(env, className + "." + methodName);
    if (ok) {
        // Reached only after a call that threw nothing. An error while reading an element leaves
        // the earlier ones in place: with a failure at index 2, result holds two texts and the
        // answer is false.
        result.clear();
        const jsize count = answer ? env->GetArrayLength(answer) : 0;
        for (jsize i = 0; i < count; ++i) {
            auto element = static_cast<jstring>(env->GetObjectArrayElement(answer, i));
            if (clearException(env, className + "." + methodName + " answer")) {
                ok = false;
                break;
            }
            result.push_back(jstringToString(env, element));
            // Deleted inside the loop so that a long array does not hold one local reference per
            // element at once.
            if (element) env->DeleteLocalRef(element);
        }
    }
    if (answer) env->DeleteLocalRef(answer);
    env->DeleteLocalRef(info.classID);
    return ok;
}

bool JniHelper::callStaticBooleanMethod(const std::string& className, const std::string& methodName, jlong arg,
                                        bool& result) {
    JniMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, "(J)Z")) return false;
    const jboolean answer = info.env->CallStaticBooleanMethod(info.classID, info.methodID, arg);
    const bool ok = !clearException(info.env, className + "." + methodName);
    if (ok) result = answer == JNI_TRUE;
    info.env->DeleteLocalRef(info.classID);
    return ok;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    const Utf8Codec& c = codec(env);
    if (!c.ready) return "";
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, c.toBytes, c.utf8));
    if (env->ExceptionCheck() || !bytes) {
        // clearException is not used here: it describes the exception through takeExceptionText,
        // which comes back into this function.
        env->ExceptionClear();
        if (bytes) env->DeleteLocalRef(bytes);
        logOnce("jni.text.read", "jni: a Java text could not be read as UTF-8");
        return "";
    }
    // The length counts bytes, not characters: an e with an acute accent arrives as two bytes and
    // gives a string of size 2.
    const jsize length = env->GetArrayLength(bytes);
    std::string out(static_cast<size_t>(length), '\0');
    if (length > 0) env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(&out[0]));
    env->DeleteLocalRef(bytes);
    return out;
}

jstring JniHelper::newStringUTF8(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const Utf8Codec& c = codec(env);
    if (!c.ready) return nullptr;
    // jsize is a signed 32-bit integer, so a size of 2147483648 would not fit the cast below.
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        logOnce("jni.text.size", "jni: a text too long for Java is dropped");
        return nullptr;
    }
    const auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(length);
    if (!bytes) {
        clearException(env, "NewByteArray");
        return nullptr;
    }
    if (length > 0) env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    auto made = static_cast<jstring>(env->NewObject(c.stringClass, c.fromBytes, bytes, c.utf8));
    // The new String holds its own copy of the content, so the array can go whether or not
    // construction worked.
    env->DeleteLocalRef(bytes);
    if (clearException(env, "new String(bytes, UTF_8)")) {
        if (made) env->DeleteLocalRef(made);
        return nullptr;
    }
    return made;
}

bool JniHelper::registerNatives(const std::string& className, const std::vector<JniNativeMethod>& methods) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass target = findClass(env, className);
    if (!target) return false;
    std::vector<JNINativeMethod> table;
    table.reserve(methods.size());
    // The table points into the strings of methods without copying them, so methods must stay
    // unchanged until RegisterNatives returns.
    for (const auto& m : methods)
        table.push_back({const_cast<char*>(m.name.c_str()), const_cast<char*>(m.signature.c_str()), m.fnPtr});
    const jint result = env->RegisterNatives(target, table.data(), static_cast<jint>(table.size()));
    const bool threw = clearException(env, "RegisterNatives of " + slashed(className));
    env->DeleteLocalRef(target);
    if (result != JNI_OK || threw) {
        log("jni: binding native methods of %s failed", slashed(className).c_str());
        return false;
    }
    return true;
}

}  // namespace engine
