#!/usr/bin/env bash
# Configures and builds into build/ (or $BRIMLOW_BUILD_DIR): everything, or with "programs"
# only the two programs and what they link, which is all the run command needs.
#   scripts/build.sh [programs]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_BUILD_DIR:-$top/build}
targets=()
if [ "${1:-}" = programs ]; then
    targets=(--target brimlow chatclient)
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${BRIMLOW_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
