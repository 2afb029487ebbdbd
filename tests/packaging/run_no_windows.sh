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

source "$(dirname "$0")/run_session.sh"

# A window finder that never finds a window.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/xdotool"
chmod +x "$work/bin/xdotool"
start_run_command PATH="$work/bin:$PATH"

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
