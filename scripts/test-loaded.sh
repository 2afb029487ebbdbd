#!/usr/bin/env bash
# The whole suite as on a busy shared machine: built first, then run RUNS times in a row
# (default 3), each with ctest -j$(nproc), beside stress-ng keeping one process busy on every
# core. Says how long each run took. A test that waits a fixed time fails here.
#   scripts/test-loaded.sh [RUNS] [ctest arguments...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_BUILD_DIR:-$top/build}
runs=${1:-3}
[ $# -gt 0 ] && shift
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$build"

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true' EXIT
for run in $(seq "$runs"); do
    started=$(date +%s)
    ctest --output-on-failure -j"$(nproc)" "$@"
    echo "Run $run of $runs beside $(nproc) busy processes: $(($(date +%s) - started)) s."
done
