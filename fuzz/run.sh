#!/usr/bin/env bash
# Short libFuzzer runs of the frame decoder, the reader's framing, the
# game-message handling and the service reply dispatchers, each from the committed seeds in
# fuzz/corpus/<target>/. Exits non-zero when a
# target crashes (the crashing input is kept in the build folder).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build="${FUZZ_BUILD_DIR:-build/fuzz}"
seconds="${FUZZ_SECONDS:-20}"
targets=(fuzz_frame fuzz_reader fuzz_game_packet fuzz_service)

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENABLE_FUZZ=ON -DENABLE_TESTS=OFF -DENABLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed seeds are only read.
  scratch="$build/fuzz/corpus-$target"
  mkdir -p "$scratch"
  echo "== $target: ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/$target-" "$scratch" "fuzz/corpus/$target"; then
    echo "== $target FAILED (inputs: $build/fuzz/$target-*)"
    status=1
  fi
done
exit "$status"
