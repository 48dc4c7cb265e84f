#!/usr/bin/env bash
# THE test command: setup, configure Debug with ASan+UBSan, build, run ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh

# Tests that need a real peer (node with socket.io, the JVM, the openssl tool)
# fail here when it is missing; run by hand they skip.
export VEVI_REQUIRE_PEERS="${VEVI_REQUIRE_PEERS:-1}"

build="${BUILD_DIR:-build/test}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DENABLE_SANITIZERS=ON -DENABLE_BENCH=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# The socket and thread tests again under ThreadSanitizer.
if [[ -f scripts/tsan.sh && "${SKIP_TSAN:-0}" != 1 ]]; then
  bash scripts/tsan.sh
fi

# Short fuzz runs when clang is present.
if command -v clang++-14 >/dev/null && [[ -f fuzz/run.sh && "${SKIP_FUZZ:-0}" != 1 ]]; then
  bash fuzz/run.sh
fi
