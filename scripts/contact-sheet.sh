#!/usr/bin/env bash
# Writes one picture with every screenshot of a folder in a grid (name
# order), e.g. the folder a demo run of scripts/run.sh printed:
#   scripts/contact-sheet.sh /tmp/vevi-demo.XXXXXX/shots [OUT.png] [COLUMNS]
# OUT defaults to contact-sheet.png beside the folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "$#" -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: scripts/contact-sheet.sh SHOTS_FOLDER [OUT.png] [COLUMNS]" >&2
  exit 2
fi
shots="$(cd "$1" && pwd)"
out="${2:-$(dirname "$shots")/contact-sheet.png}"
columns="${3:-3}"
build="${BUILD_DIR:-build/release}"
cd "$here"
if [ ! -x "$build/tools/contact-sheet/vevi_contact_sheet" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENABLE_TESTS=OFF -DENABLE_BENCH=OFF >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target vevi_contact_sheet >/dev/null
fi
if ! compgen -G "$shots/*.png" >/dev/null; then
  echo "no PNG screenshots in $shots" >&2
  exit 1
fi
"$build/tools/contact-sheet/vevi_contact_sheet" --out "$out" --columns "$columns" "$shots"/*.png
