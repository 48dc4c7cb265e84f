#!/usr/bin/env bash
# Builds the desktop client (Release) and runs it; arguments go to the client.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/setup.sh
build="${BUILD_DIR:-build/release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENABLE_TESTS=OFF -DENABLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vevi_client
exec "$build/host/vevi_client" "$@"
