#!/usr/bin/env bash
# Installs the build and test dependencies that are missing. Idempotent and
# quick when everything is already present.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  rapidjson-dev
  libcurl4-openssl-dev
  libsqlite3-dev
  libsodium-dev
  libboost-dev
  libssl-dev
  openjdk-17-jdk-headless
  libcpp-httplib-dev
  openssl
  libcairo2-dev
  libjpeg62-turbo-dev
  pkg-config
  clang-14
  libclang-rt-14-dev
  locales
  # The placeholder pack's font: Latin and Myanmar in one face.
  fonts-sil-padauk
)
optional=(ccache)
# The socket.io tests run the npm socket.io server on Node.js; a machine
# that already has node (and its npm) keeps it.
if ! command -v node >/dev/null; then packages+=(nodejs); fi
if ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
  # Optional tools: a failure here leaves the build usable.
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${optional[@]}" >/dev/null || \
    echo "setup: optional packages not installed (${optional[*]})"
fi

# Test-side socket.io server (installed from the committed lock file).
if [[ -f "$here/tests/support/package.json" && ! -d "$here/tests/support/node_modules/socket.io" ]]; then
  (cd "$here/tests/support" && npm ci --no-audit --no-fund --silent) || \
    echo "setup: npm ci failed in tests/support; the socket.io tests will fail under scripts/test.sh"
fi
