#pragma once
// Tests that need a real peer (node with the npm socket.io server, the JVM,
// the openssl tool) skip when one is missing and the binary is run by hand.
// scripts/test.sh sets VEVI_REQUIRE_PEERS=1: there a missing peer fails the
// test instead, so a broken setup can never pass as a run of skips.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool peersRequired() {
    const char* v = std::getenv("VEVI_REQUIRE_PEERS");
    return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

}  // namespace testsupport

// Skips the test, or fails it under VEVI_REQUIRE_PEERS, with the message.
// Returns from the calling function, like GTEST_SKIP and FAIL.
#define VEVI_PEER_MISSING(message)                                                                         \
    do {                                                                                                   \
        if (::testsupport::peersRequired()) {                                                              \
            GTEST_FAIL() << message << " (VEVI_REQUIRE_PEERS is set: run scripts/setup.sh to install it)"; \
        } else {                                                                                           \
            GTEST_SKIP() << message;                                                                       \
        }                                                                                                  \
    } while (0)
