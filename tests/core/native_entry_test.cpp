// The native entry point against the embedded VM: an answer given on a Java
// thread reaches the shared records on the main thread, text intact.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/NativeEntry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/jni/JniHelper.h"
#include "support/Peers.h"

namespace {

TEST(NativeEntry, DeviceAnswerFromAJavaThreadFillsTheRecordOnTheMainThread) {
    CoreTestEnv env;
    if (!engine::JniHelper::isAvailable()) VEVI_PEER_MISSING("no Java VM on this machine");
    ASSERT_TRUE(NativeEntry::bindToActivity());

    const std::string answer = "my;\xE1\x80\x80 Model \xF0\x9F\x98\x80;Brand";
    ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(NativeEntry::kActivityClass, "answerFromJavaThread", 6636,
                                                        answer));
    bool joined = false;
    ASSERT_TRUE(engine::JniHelper::callStaticBooleanMethod(NativeEntry::kActivityClass, "joinAnswerThreads", 5000,
                                                           joined));
    ASSERT_TRUE(joined);
    GameConfigManager* config = GameConfigManager::getInstance();
    EXPECT_EQ(config->model, "");  // queued, not yet run
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 1u);

    env.driver().step();
    EXPECT_EQ(config->languageDevice, "my");
    EXPECT_EQ(config->model, "\xE1\x80\x80 Model \xF0\x9F\x98\x80");
    EXPECT_EQ(config->brand, "Brand");
}

}  // namespace
