// Test entry: the engine log is captured for the tests to read and goes to
// stderr only with VEVI_TEST_LOG=1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* show = std::getenv("VEVI_TEST_LOG");
    engine::LogSink::getInstance().setStderrEnabled(show && *show == '1');
    engine::LogSink::getInstance().setCapacity(engine::LogSink::kTestCaptureLines);
    return RUN_ALL_TESTS();
}
