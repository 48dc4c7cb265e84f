// The Java bridge where no VM can be loaded: commands are dropped after their
// log lines, the missing VM is reported once, and nothing crashes. Its own
// program, since a process starts at most one VM.

#include <gtest/gtest.h>

#include "CoreTestEnv.h"
#include "engine/jni/JvmRuntime.h"
#include "platform/JavaCall.h"
#include "platform/V2Utils.h"

namespace {

TEST(JavaBridgeWithoutVm, CommandsAreDroppedAndTheMissingVmIsLoggedOnce) {
    engine::JvmRuntime::getInstance().setLibraryPath("/nonexistent/libjvm.so");
    CoreTestEnv env;
    JavaCall::setCommandSink(nullptr);

    JavaCall::CallAndroid(9, {});
    JavaCall::loginFace(0);
    V2Utils::removeAllHandleNoti();

    EXPECT_EQ(env.driver().logCount("callOut Start "), 3u);
    EXPECT_EQ(env.driver().logCount("Failed to get the Java VM"), 1u);
    EXPECT_EQ(env.driver().logCount("callOut Done "), 0u);

    // Calls in still work: they need no VM.
    JavaCall::handlerCallC(1, "device");
    env.driver().step();
    EXPECT_TRUE(env.driver().logContains("=========>ANDROID_CALL_C____1_____device"));
}

}  // namespace
