// Test entry: the engine log goes to its sink only (set VEVI_TEST_LOG=1 to
// see it on stderr as well).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* show = std::getenv("VEVI_TEST_LOG");
    engine::LogSink::getInstance().setStderrEnabled(show && *show == '1');
    return RUN_ALL_TESTS();
}
