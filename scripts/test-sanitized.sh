#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $BRIMLOW_ASAN_BUILD_DIR) and runs every test there; a finding fails the test that made it.
# Extra arguments go to ctest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_ASAN_BUILD_DIR:-$top/build-asan}
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMLOW_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# Leaks are looked for too; the Qt and D-Bus libraries keep a few allocations for the whole
# run, which are no leaks of Brimlow's.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp:print_suppressions=0}
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
