#!/usr/bin/env bash
# The tests of the code that runs threads (the game socket and its reader, the
# main-thread queue, the key-value store, the socket.io client) under
# ThreadSanitizer, in build/tsan.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build="${TSAN_BUILD_DIR:-build/tsan}"
targets=(network_socket_test engine_base_test engine_store_test engine_sio_test)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENABLE_TSAN=ON -DENABLE_SANITIZERS=OFF \
  -DENABLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
for target in "${targets[@]}"; do
  bin="$(find "$build/tests" -type f -name "$target" | head -n 1)"
  "$bin" --gtest_brief=1
done
