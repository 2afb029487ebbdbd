#!/usr/bin/env bash
# The run command on a virtual display where it cannot see the windows (its window finder finds
# nothing): it says which windows it is still waiting for and goes on waiting, and when Brimlow
# ends before they were seen it says so, instead of falling silent.
#   run_no_windows.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
top=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work/home" "$work/bin"
out=$work/run.out

fail() {
    echo "FAIL: $*"
    echo "--- what the run command printed:"
    cat "$out"
    exit 1
}

# A window finder that never finds a window.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/xdotool"
chmod +x "$work/bin/xdotool"

env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XAUTHORITY -u XDG_DATA_HOME \
    PATH="$work/bin:$PATH" HOME="$work/home" BRIMLOW_BUILD_DIR="$build" setsid bash "$top/scripts/run.sh" >"$out" 2>&1 &
session=$!
end_session() {
    kill -TERM -- "-$session" 2>/dev/null || true
    wait "$session" 2>/dev/null || true
}
trap end_session EXIT

# Each wait ends as soon as what it waits for is there; the limit is only for a run command
# that hangs.
limit=2400
wait_for() {
    local what=$1
    shift
    for _ in $(seq "$limit"); do
        "$@" && return 0
        kill -0 "$session" 2>/dev/null || { "$@" && return 0; fail "the run command ended while waiting for $what"; }
        sleep 0.1
    done
    fail "no $what within $((limit / 10)) seconds"
}
printed() { grep -q "$1" "$out"; }
running() { pgrep -s "$session" -x "$1" >/dev/null; }

wait_for "Brimlow" running brimlow
# The first word comes after half a minute of looking.
wait_for "word that the windows are not seen" printed 'no window is seen yet on the virtual display for'
printed "the chat client's (\"Chat client\")" || fail "the word does not name the chat client's window"
printed "Brimlow's (\"Brimlow v" || fail "the word does not name Brimlow's window"
printed '^    export ' && fail "export lines were printed without the windows seen"

kill "$(pgrep -s "$session" -x brimlow | head -1)"
wait_for "reason that no lines come" printed 'Brimlow ended before both windows were seen'
kill -0 "$session" 2>/dev/null || fail "the run command ended with Brimlow, the chat client still up"
kill "$(pgrep -s "$session" -x chatclient | head -1)"
ended() { ! kill -0 "$session" 2>/dev/null; }
wait_for "end of the run command" ended
trap - EXIT
echo "The run command that cannot see the windows says so, keeps waiting, and gives its reason when Brimlow ends."
