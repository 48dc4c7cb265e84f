// The Java bridge over real JNI: commands reach the stand-in activity's
// callOut byte for byte, and answers given on the activity's own thread reach
// the records only in the next frame, on the main thread, in order.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/NativeEntry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/JniHelper.h"
#include "engine/store/KeyValueStore.h"
#include "platform/InterfaceJNI.h"
#include "platform/JavaCall.h"
#include "support/Peers.h"
#include "ui/GameUIManager.h"

namespace {

// Runs the bridge against a real Java VM in both directions. Commands leave through JavaCall with
// no sink installed and are read back from the activity's own record. Answers start in Java, wait
// in MainThreadQueue and change the shared singletons when the driver steps a frame. The tests of
// answers therefore look at the state before the step as well as after it, and answers given on
// Java threads are joined first so that the queue can be checked without a race.
const char* const kActivity = InterfaceJNI::kActivityClass;

class JavaBridgeJvmTest : public ::testing::Test {
protected:
    // The VM check comes first because the later steps call into Java. A failed assertion here
    // makes gtest skip the test body.
    void SetUp() override {
        if (!engine::JniHelper::isAvailable()) VEVI_PEER_MISSING("no Java VM on this machine");
        JavaCall::setCommandSink(nullptr);  // commands go to the activity
        ASSERT_TRUE(NativeEntry::bindToActivity());
        // The result is dropped on purpose: reading the record is what empties it.
        recorded();  // start from an empty record
    }

    // Reading drains the record, so each call gives just the commands since the previous one. The
    // check is an EXPECT because gtest's fatal assertions work only in functions that return void.
    std::vector<std::string> recorded() {
        std::vector<std::string> out;
        EXPECT_TRUE(engine::JniHelper::callStaticStringArrayMethod(kActivity, "takeRecordedCommands", out));
        return out;
    }
    // May return before the answer is queued, so joinAnswers() has to run before a test looks at
    // the queue or steps.
    void answerFromJavaThread(int code, const std::string& text) {
        ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(kActivity, "answerFromJavaThread", code, text));
    }
    void joinAnswers() {
        // Starts false, so a call that leaves it unset cannot pass for a finished join.
        bool joined = false;
        ASSERT_TRUE(engine::JniHelper::callStaticBooleanMethod(kActivity, "joinAnswerThreads", 5000, joined));
        ASSERT_TRUE(joined);
    }

    // Constructed before SetUp runs, so the sink that SetUp clears stays cleared for the test.
    CoreTestEnv env;
};

TEST_F(JavaBridgeJvmTest, CommandsReachCallOutByteForByte) {
    JavaCall::CallAndroid(9, {});
    JavaCall::loginFace(1);
    JavaCall::CallAndroid(124, {""});
    JavaCall::CallAndroid(502, {"q\"b\\n\nl"});
    // JNI's modified UTF-8 would turn the last four bytes, F0 9F 98 80, into the six bytes ED A0
    // BD ED B8 80. The expected text holds the original four.
    JavaCall::CallAndroid(502, {"\xE1\x80\x80\xE1\x80\xAC\xE1\x80\xB8 \xF0\x9F\x98\x80"});
    EXPECT_EQ(recorded(), (std::vector<std::string>{
                              R"({"functionName":9,"params":[]})",
                              R"({"functionName":202,"params":["","1"]})",
                              R"({"functionName":124,"params":[""]})",
                              R"({"functionName":502,"params":["q\"b\\n\nl"]})",
                              "{\"functionName\":502,\"params\":[\"\xE1\x80\x80\xE1\x80\xAC\xE1\x80\xB8 "
                              "\xF0\x9F\x98\x80\"]}",
                          }));
    // One line for each of the five sends; the program without a VM counts none, because there the
    // commands are dropped.
    EXPECT_EQ(env.driver().logCount("D/GameVendrix: callOut Done "), 5u);
    EXPECT_TRUE(env.driver().logContains("D/GameVendrix: success to find class of mm/quorvel/vevi/velmarosti/ZQActivity"));
}

TEST_F(JavaBridgeJvmTest, AnswersFromAJavaThreadWaitForTheMainThreadAndKeepTheirOrder) {
    answerFromJavaThread(1, "first");
    answerFromJavaThread(2, "12");
    answerFromJavaThread(5, "1");
    answerFromJavaThread(1309, "GC-1");
    answerFromJavaThread(6636, "my;\xE1\x80\x80 Phone;Brand");
    answerFromJavaThread(1, "second");
    joinAnswers();

    GameConfigManager* config = GameConfigManager::getInstance();
    // Six answers are queued and none has run, so the records checked below still hold their
    // starting values.
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 6u);
    EXPECT_EQ(config->deviceId, "");
    EXPECT_FALSE(GamePlayManager::getInstance()->isConnectInternet);
    EXPECT_FALSE(GameUIManager::getInstance()->isShowGiftCode);

    env.driver().step();
    // Code 1 was sent first and last. The later text wins, which holds only if the queue keeps
    // arrival order.
    EXPECT_EQ(config->deviceId, "second");
    EXPECT_EQ(config->prov1, 1);
    EXPECT_EQ(config->prov2, 2);
    EXPECT_TRUE(GamePlayManager::getInstance()->isConnectInternet);
    EXPECT_EQ(GameUIManager::getInstance()->giftCode, "GC-1");
    EXPECT_EQ(config->model, "\xE1\x80\x80 Phone");
    std::vector<std::string> calls;
    // The final deviceId alone would not show that "first" was handled too, so both log lines are
    // compared.
    for (const std::string& line : env.driver().logLines())
        if (line.find("ANDROID_CALL_C____1_____") != std::string::npos) calls.push_back(line);
    EXPECT_EQ(calls, (std::vector<std::string>{"=========>ANDROID_CALL_C____1_____first",
                                               "=========>ANDROID_CALL_C____1_____second"}));
}

TEST_F(JavaBridgeJvmTest, ACallInThatAnswersWithACommandReachesTheActivity) {
    engine::KeyValueStore::getInstance()->setBoolForKey("is_cx", true);
    engine::KeyValueStore::getInstance()->setStringForKey("content_cx", "\xE1\x80\x80 cx");
    answerFromJavaThread(170119, "");
    joinAnswers();
    // Still empty after the join: the reply command is sent when the answer is handled in the
    // frame, not on the Java thread.
    EXPECT_TRUE(recorded().empty());
    env.driver().step();
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{"{\"functionName\":160119,\"params\":[\"1\",\"\xE1\x80\x80 cx\"]}"}));
}

TEST_F(JavaBridgeJvmTest, AnAnswerOnTheMainThreadItselfStillWaitsForTheFrame) {
    // Java answers inside this very call, so there is nothing to join, yet the flag must stay
    // false until the step.
    ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(kActivity, "answerNow", 5, "1"));
    EXPECT_FALSE(GamePlayManager::getInstance()->isConnectInternet);
    env.driver().step();
    EXPECT_TRUE(GamePlayManager::getInstance()->isConnectInternet);
}

}  // namespace

namespace {

TEST_F(JavaBridgeJvmTest, MethodLookupFillsTheRecordOrLogsWhatIsMissing) {
    engine::JniMethodInfo info;
    ASSERT_TRUE(InterfaceJNI::getStaticMethodInfoJNI(info, "callOut", "(Ljava/lang/String;)V"));
    EXPECT_NE(info.env, nullptr);
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    // The class is a local reference that the caller owns; native code not called from Java has to
    // release it itself.
    info.env->DeleteLocalRef(info.classID);

    // A missing method, or one with another signature, answers false and
    // leaves no pending Java exception behind; the bridge still works.
    for (const char* signature : {"()V", "(I)V"}) {
        engine::JniMethodInfo missing;
        // "()V" has ')' at index 1 and gets an unknown name; "(I)V" has 'I' there and pairs the
        // real name with a wrong signature.
        const char* name = signature[1] == ')' ? "noSuchMethod" : "callOut";
        EXPECT_FALSE(InterfaceJNI::getStaticMethodInfoJNI(missing, name, signature));
        EXPECT_TRUE(env.driver().logContains(std::string("D/GameVendrix: Failed to find static method id of ") + name));
    }
    JavaCall::CallAndroid(9, {});
    EXPECT_EQ(recorded(), (std::vector<std::string>{R"({"functionName":9,"params":[]})"}));
}

}  // namespace
