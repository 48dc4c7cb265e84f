// The embedded JVM and the JNI helpers, against the compiled stand-in
// activity: texts both ways byte for byte, calls in from a Java thread handed
// to the main thread, exceptions and missing names logged, and a process
// without a JVM still running.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JvmRuntime.h"
#include "engine/scene/Director.h"
#include "support/Peers.h"

using engine::JniHelper;
using engine::JniMethodInfo;
using engine::JvmRuntime;
using engine::LogSink;

namespace {

const char* const kActivity = "mm/quorvel/vevi/velmarosti/ZQActivity";

std::vector<std::string> takeRecorded() {
    std::vector<std::string> out;
    EXPECT_TRUE(JniHelper::callStaticStringArrayMethod(kActivity, "takeRecordedCommands", out));
    return out;
}

bool joinAnswers() {
    bool joined = false;
    return JniHelper::callStaticBooleanMethod(kActivity, "joinAnswerThreads", 10000, joined) && joined;
}

// Texts that must cross unchanged, in both directions.
struct TextCase {
    const char* label;
    std::string text;
};

std::vector<TextCase> textCases() {
    std::string mixed;
    while (mixed.size() < 64 * 1024) mixed += "ab\xE1\x80\x80\xF0\x9F\x98\x80\\\"";
    return {
        {"empty", ""},
        {"command without params", R"({"functionName":9,"params":[]})"},
        {"command with params", R"({"functionName":202,"params":["","1"]})"},
        {"quotes, backslashes, escaped line break",
         R"({"functionName":502,"params":["say \"hi\" \\ C:\\dir\nnext"]})"},
        {"Myanmar text", "{\"functionName\":105,\"params\":[\"\xE1\x80\x99\xE1\x80\x84\xE1\x80\xBA\xE1\x80\xB9\xE1"
                         "\x80\x82\xE1\x80\x9C\xE1\x80\xAC\xE1\x80\x95\xE1\x80\xAB\"]}"},
        {"Zawgyi-ordered Myanmar", "\xE1\x80\xB1\xE1\x80\x80\xE1\x80\xBA\xE1\x80\xB8\xE1\x80\x87\xE1\x80\xB0"},
        {"4-byte sequences", "\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E \xF0\xA0\x9C\x8E"},
        {"raw line break and NUL", std::string("a\nb\0c", 5)},
        {"64 KiB mixed", mixed},
    };
}

// Equal bytes; a mismatch reports where it starts rather than both texts.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at << ": "
                                         << ::testing::PrintToString(actual.substr(at, 12)) << " vs "
                                         << ::testing::PrintToString(expected.substr(at, 12));
}

// What the test native saw, and where the queued work ran.
struct CallIn {
    int code = 0;
    std::string text;
    std::thread::id arrivedOn;
    std::thread::id handledOn;
};

std::mutex g_callInMutex;
std::vector<CallIn> g_handled;

void JNICALL testAndroidCallC(JNIEnv* env, jclass, jint code, jstring text) {
    CallIn in;
    in.code = code;
    in.text = JniHelper::jstringToString(env, text);
    in.arrivedOn = std::this_thread::get_id();
    engine::MainThreadQueue::getInstance().post([in] {
        CallIn handled = in;
        handled.handledOn = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(g_callInMutex);
        g_handled.push_back(handled);
    });
}

std::vector<CallIn> handled() {
    std::lock_guard<std::mutex> lock(g_callInMutex);
    return g_handled;
}

class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (JvmRuntime::getInstance().effectiveClassPath().empty()) VEVI_PEER_MISSING("built without javac");
        ASSERT_TRUE(JniHelper::isAvailable()) << JvmRuntime::getInstance().getFailureReason();
        static const bool registered = JniHelper::registerNatives(
            kActivity, {{"androidCallC", "(ILjava/lang/String;)V", reinterpret_cast<void*>(&testAndroidCallC)}});
        ASSERT_TRUE(registered);
        takeRecorded();
        engine::MainThreadQueue::getInstance().clear();
        engine::Director::getInstance()->reset();
        std::lock_guard<std::mutex> lock(g_callInMutex);
        g_handled.clear();
    }
};

TEST_F(JniTest, CommandTextReachesCallOutByteForByte) {
    for (const auto& c : textCases()) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(JniHelper::callStaticVoidMethod(kActivity, "callOut", c.text));
        const auto recorded = takeRecorded();
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_TRUE(sameBytes(recorded[0], c.text));
    }
    // Several commands keep their order.
    for (const char* t : {"1", "2", "3"}) ASSERT_TRUE(JniHelper::callStaticVoidMethod(kActivity, "callOut", t));
    EXPECT_EQ(takeRecorded(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(JniTest, JavaSeesRealCharacters) {
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    // U+1F600 is one surrogate pair, not the six-byte form of modified UTF-8.
    jstring smiley = JniHelper::newStringUTF8(env, "x\xF0\x9F\x98\x80");
    ASSERT_NE(smiley, nullptr);
    ASSERT_EQ(env->GetStringLength(smiley), 3);
    jchar chars[3] = {};
    env->GetStringRegion(smiley, 0, 3, chars);
    EXPECT_EQ(chars[0], u'x');
    EXPECT_EQ(chars[1], 0xD83D);
    EXPECT_EQ(chars[2], 0xDE00);
    env->DeleteLocalRef(smiley);

    // Invalid UTF-8 becomes U+FFFD instead of failing.
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(kActivity, "callOut", std::string("a\xFF" "b")));
    EXPECT_EQ(takeRecorded(), (std::vector<std::string>{"a\xEF\xBF\xBD" "b"}));
    EXPECT_EQ(JniHelper::jstringToString(env, nullptr), "");
}

TEST_F(JniTest, AnswersFromAJavaThreadRunOnTheMainThreadInOrder) {
    const auto cases = textCases();
    for (size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(JniHelper::callStaticVoidMethod(kActivity, "answerFromJavaThread", static_cast<int>(1000 + i),
                                                    cases[i].text));
    ASSERT_TRUE(joinAnswers());
    // Arrived, but nothing ran before the frame.
    EXPECT_TRUE(handled().empty());
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), cases.size());

    engine::Director::getInstance()->mainLoop(1.f / 60.f);
    const auto seen = handled();
    ASSERT_EQ(seen.size(), cases.size());
    const auto mainThread = std::this_thread::get_id();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(seen[i].code, static_cast<int>(1000 + i));
        EXPECT_TRUE(sameBytes(seen[i].text, cases[i].text));
        EXPECT_NE(seen[i].arrivedOn, mainThread);
        EXPECT_EQ(seen[i].handledOn, mainThread);
    }
}

TEST_F(JniTest, AnswerOnTheCallingThreadIsStillQueued) {
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(kActivity, "answerNow", -7, "\xF0\x9F\x98\x80"));
    EXPECT_TRUE(handled().empty());
    engine::Director::getInstance()->mainLoop(1.f / 60.f);
    const auto seen = handled();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, -7);
    EXPECT_EQ(seen[0].text, "\xF0\x9F\x98\x80");
    EXPECT_EQ(seen[0].arrivedOn, std::this_thread::get_id());
}

TEST_F(JniTest, JavaExceptionIsClearedAndLogged) {
    LogSink::getInstance().clear();
    EXPECT_FALSE(JniHelper::callStaticVoidMethod(kActivity, "throwForTests", "boom-17"));
    EXPECT_EQ(LogSink::getInstance().count("java.lang.IllegalStateException: boom-17"), 1u);
    EXPECT_TRUE(LogSink::getInstance().contains("ZQActivity.throwForTests"));
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    // The environment stays usable.
    ASSERT_TRUE(JniHelper::callStaticVoidMethod(kActivity, "callOut", "after"));
    EXPECT_EQ(takeRecorded(), (std::vector<std::string>{"after"}));
}

TEST_F(JniTest, MissingNamesAreLoggedOnce) {
    struct Case {
        const char* className;
        const char* method;
        const char* logged;
    };
    const Case cases[] = {
        {"mm/quorvel/vevi/velmarosti/NoSuchActivity", "callOut", "class mm/quorvel/vevi/velmarosti/NoSuchActivity"},
        {kActivity, "noSuchMethod", "ZQActivity.noSuchMethod(Ljava/lang/String;)V not found"},
        // callOut exists, but not with an (int, String) signature.
        {kActivity, "callOut", "ZQActivity.callOut(ILjava/lang/String;)V not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        LogSink::getInstance().clear();
        const bool withCode = std::string(c.logged).find("(ILjava") != std::string::npos;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(withCode ? JniHelper::callStaticVoidMethod(c.className, c.method, 1, "x")
                                  : JniHelper::callStaticVoidMethod(c.className, c.method, "x"));
        }
        EXPECT_EQ(LogSink::getInstance().count(c.logged), 1u);
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    }
    // A native that the class does not declare cannot be bound.
    LogSink::getInstance().clear();
    EXPECT_FALSE(JniHelper::registerNatives(
        kActivity, {{"noSuchNative", "()V", reinterpret_cast<void*>(&testAndroidCallC)}}));
    EXPECT_TRUE(LogSink::getInstance().contains("binding native methods of " + std::string(kActivity) + " failed"));
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
}

int countNativeThreads() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kActivity, "countThreadsNamed", "(Ljava/lang/String;)I")) return -1;
    jstring name = JniHelper::newStringUTF8(info.env, "vevi-native");
    const jint count = info.env->CallStaticIntMethod(info.classID, info.methodID, name);
    JniHelper::clearException(info.env, "countThreadsNamed");
    info.env->DeleteLocalRef(name);
    info.env->DeleteLocalRef(info.classID);
    return count;
}

TEST_F(JniTest, NativeThreadIsAttachedOnDemandAndDetachedWhenItEnds) {
    const int before = countNativeThreads();
    ASSERT_GE(before, 0);
    jint statusBefore = 0;
    bool attached = false;
    bool called = false;
    int during = -1;
    std::thread worker([&] {
        JNIEnv* probe = nullptr;
        statusBefore = JniHelper::getJavaVM()->GetEnv(reinterpret_cast<void**>(&probe), JNI_VERSION_1_6);
        attached = JniHelper::getEnv() != nullptr;
        called = JniHelper::callStaticVoidMethod(kActivity, "callOut", "from a native thread");
        during = countNativeThreads();
    });
    worker.join();
    EXPECT_EQ(statusBefore, JNI_EDETACHED);
    EXPECT_TRUE(attached);
    EXPECT_TRUE(called);
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(countNativeThreads(), before);
    EXPECT_EQ(takeRecorded(), (std::vector<std::string>{"from a native thread"}));
}

// The checks below need a process where no VM was started yet, so each runs
// in a child process of its own (re-executed, not forked, since the parent
// may be hosting a VM). The child reports by its exit code.
[[noreturn]] void finishChild(bool ok, const std::string& why) {
    if (!ok) std::fprintf(stderr, "child check failed: %s\n", why.c_str());
    std::fflush(stderr);
    std::exit(ok ? 0 : 1);
}

void startsOnFirstUse() {
    auto& runtime = JvmRuntime::getInstance();
    if (runtime.isStarted()) finishChild(false, "started before first use");
    if (!JniHelper::callStaticVoidMethod(kActivity, "callOut", "first")) finishChild(false, "first call failed");
    if (!runtime.isStarted()) finishChild(false, "not started by the first call");
    if (runtime.getLoadedLibraryPath().empty()) finishChild(false, "no library path");
    if (LogSink::getInstance().count("jni: JVM started from") != 1) finishChild(false, "start not logged once");
    finishChild(true, "");
}

void unavailableIsANoOp(const char* variable, const char* value) {
    setenv(variable, value, 1);
    LogSink::getInstance().clear();
    bool anyTrue = false;
    for (int i = 0; i < 3; ++i) {
        anyTrue |= JniHelper::callStaticVoidMethod(kActivity, "callOut", "dropped");
        anyTrue |= JniHelper::callStaticVoidMethod(kActivity, "answerNow", 1, "x");
        std::vector<std::string> out;
        anyTrue |= JniHelper::callStaticStringArrayMethod(kActivity, "takeRecordedCommands", out);
        anyTrue |= JniHelper::registerNatives(kActivity, {});
        anyTrue |= JniHelper::getEnv() != nullptr;
        anyTrue |= JniHelper::isAvailable();
    }
    if (anyTrue) finishChild(false, "a call succeeded without a JVM");
    const size_t lines = LogSink::getInstance().count("JVM not available");
    if (lines != 1) finishChild(false, "expected one log line, got " + std::to_string(lines));
    if (LogSink::getInstance().lines().size() != 1) finishChild(false, "other lines were logged");
    finishChild(true, "");
}

TEST(JniFreshProcess, VmStartsOnFirstUse) {
    if (JvmRuntime::getInstance().effectiveClassPath().empty()) VEVI_PEER_MISSING("built without javac");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startsOnFirstUse(), ::testing::ExitedWithCode(0), "");
}

TEST(JniFreshProcess, WithoutAJvmEveryCallIsANoOpLoggedOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(unavailableIsANoOp("VEVI_JVM_LIBRARY", "/nonexistent/lib/server/libjvm.so"),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(unavailableIsANoOp("VEVI_JAVA_CLASSPATH", "/nonexistent/classes"), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
