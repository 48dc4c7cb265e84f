#!/usr/bin/env bash
# Short libFuzzer runs of the frame decoder, the reader's framing, the
# game-message handling (one target per table, and one for a game without a
# table), the service reply dispatchers (single replies and
# sessions of replies, reconnects and popups), the JSON reads and text
# formatter, and the asset parsers (property lists, pictures, skeleton JSON),
# each from the committed seeds in fuzz/corpus/<target>/. Exits non-zero when
# a target crashes (the crashing input is kept in the build folder). The
# sanitizers cover the whole program, the fuzzer's coverage only the code
# under test (fuzz/CMakeLists.txt).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build="${FUZZ_BUILD_DIR:-build/fuzz}"
# FUZZ_SECONDS, when set, applies to every target; by default the network
# targets get 15 s (the game-message targets share theirs, a second each) and
# the others 10 s, under 2 minutes in all.
game_targets=(fuzz_game_vevi2 fuzz_game_veviplus fuzz_game_pokdeng fuzz_game_show fuzz_game_boogyi fuzz_game_bohn
              fuzz_game_binh fuzz_game_rummy fuzz_game_slot fuzz_game_baucua fuzz_game_other)
declare -A budget=([fuzz_frame]=15 [fuzz_reader]=15 [fuzz_service]=15
                   [fuzz_json_text]=10 [fuzz_plist]=10 [fuzz_image]=10 [fuzz_skeleton]=10 [fuzz_banner]=10
                   [fuzz_config]=10)
for target in "${game_targets[@]}"; do budget[$target]=1; done
targets=(fuzz_frame fuzz_reader "${game_targets[@]}" fuzz_service fuzz_json_text fuzz_plist fuzz_image fuzz_skeleton
         fuzz_banner fuzz_config)

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DENABLE_FUZZ=ON -DENABLE_TESTS=OFF -DENABLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Undefined behaviour in our code stops a run; the one known report inside the
# system RapidJSON is suppressed.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$here/fuzz/ubsan.supp"
# Allocation and free stacks 8 calls deep and a 16 MB quarantine: most of an
# input's cost under the address sanitizer is recording stacks and touching
# fresh pages for its allocations.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=8:quarantine_size_mb=16}"

# One fixed random seed by default, so that a commit gives the same inputs
# from run to run and a failure in CI shows again on any machine; FUZZ_SEED=0
# lets libFuzzer draw one from the clock (for longer hunts, side by side).
seed="${FUZZ_SEED:-1}"

status=0
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder; the committed seeds are only read.
  scratch="$build/fuzz/corpus-$target"
  mkdir -p "$scratch"
  seconds="${FUZZ_SECONDS:-${budget[$target]}}"
  echo "== $target: ${seconds}s"
  # The fuzzer's own output goes to a log; only its summary, or the tail of
  # the log on a failure, is shown.
  log="$build/fuzz/$target.log"
  # The plain power schedule: the entropic one looks every feature of an
  # input up in its list of rare ones, which costs the screen-sized targets
  # more than their inputs do.
  # The table and service targets keep their screens from input to input, so
  # an input that ends with more allocations than frees is no sign of a leak:
  # libFuzzer would run each such input again and scan the heap (it stops
  # doing so by itself after 1,000 of them). LeakSanitizer still checks the
  # whole run at exit and fails it on a leak.
  leaks=1
  case "$target" in fuzz_game_*|fuzz_service) leaks=0 ;; esac
  if "$build/fuzz/$target" -seed="$seed" -entropic=0 -detect_leaks="$leaks" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/$target-" "$scratch" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E "^Done [0-9]+ runs" "$log" || true
  else
    tail -n 60 "$log"
    echo "== $target FAILED (inputs: $build/fuzz/$target-*, log: $log)"
    status=1
  fi
done
exit "$status"
