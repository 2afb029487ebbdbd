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
# A new build folder is built with Ninja: it starts compiling a library while the libraries
# beneath it still link, where Make waits for each in turn (for the two programs from a fresh
# clone, about half the time). A folder made before keeps the generator it was made with.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then
    generator=(-G Ninja)
fi
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=${BRIMLOW_BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
