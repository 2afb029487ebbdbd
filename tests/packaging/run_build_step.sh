#!/usr/bin/env bash
# The run command's build step, from a clean build folder: the two programs and what they
# link are built, and nothing else (no test, no benchmark, no helper program), so that a first
# run shows its windows without waiting for the suite.
#   run_build_step.sh SOURCE_DIR WORK_DIR VERSION
set -euo pipefail
top=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
build=$work/build

if ! BRIMLOW_BUILD_DIR=$build bash "$top/scripts/run.sh" --build-only >"$work/log" 2>&1; then
    cat "$work/log"
    echo "FAIL: the run command's build step failed"
    exit 1
fi

# Every program the build made, outside CMake's own probes of the compiler.
made=$(cd "$build" && find . -path ./CMakeFiles -prune -o -type f -perm -u+x -print | sed 's|^\./||' | sort)
expected=$(printf '%s\n' brimlow chatclient/chatclient)
if [ "$made" != "$expected" ]; then
    echo "FAIL: the build step made these programs:"
    echo "$made"
    echo "expected only:"
    echo "$expected"
    exit 1
fi

# Nothing of the tests or benchmarks compiled either, not even their libraries.
compiled=$(cd "$build" && find tests bench -name '*.o' 2>/dev/null | head -5)
if [ -n "$compiled" ]; then
    echo "FAIL: the build step compiled test or benchmark code:"
    echo "$compiled"
    exit 1
fi

version=$("$build/brimlow" --version)
if [ "$version" != "Brimlow $3" ]; then
    echo "FAIL: the built program says '$version'"
    exit 1
fi
rm -rf "$work"
echo "The run command's build step made brimlow and chatclient/chatclient, and nothing else."
