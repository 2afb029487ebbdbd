#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ (or $BRIMLOW_FUZZ_BUILD_DIR)
# and runs each one for the given number of seconds (default 30), one after the other.
# New inputs that reach new code are kept in the build folder, next to a copy of nothing from
# the repository: fuzz/corpus/<target>/ stays the small seed corpus it is.
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMLOW_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${1:-30}
shift || true

"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DBRIMLOW_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$top"/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
cmake --build "$build" -j"${BRIMLOW_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in "${targets[@]}"; do
    work="$build/fuzz-work/$target"
    mkdir -p "$work/corpus" "$work/crashes"
    echo "== $target: ${seconds}s"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$work/crashes/" \
        "$work/corpus" "$top/fuzz/corpus/$target" 2>&1 | tail -n 12
done
