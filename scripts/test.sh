#!/usr/bin/env bash
# Builds Brimlow and the chat client's stand-in, then runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_BUILD_DIR:-$top/build}
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
