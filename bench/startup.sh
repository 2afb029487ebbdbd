#!/usr/bin/env bash
# Start-up of Brimlow against an empty window of its size making the same bus call, and against
# that window showing a line in each of Brimlow's fonts, on a virtual display and a private bus
# with the chat client running:
#   bash bench/startup.sh [build folder] [rounds]     time to the window mapped, and the ratios
#   bash bench/startup.sh [build folder] phases       main()'s steps, Brimlow then the empty one
set -euo pipefail
build=${1:-build-rel}
rounds=${2:-15}
if [ -z "${BRIMLOW_STARTUP_INSIDE:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- env BRIMLOW_STARTUP_INSIDE=1 bash "$0" "$@"
fi
"$build/chatclient/chatclient" >/dev/null 2>&1 &
chat=$!
trap 'kill $chat 2>/dev/null' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:io.brimlow.ChatClient 2>/dev/null | grep -q true && break
    sleep 0.1
done
if [ "$rounds" = phases ]; then
    "$build/bench/startup_phases"
    echo
    "$build/bench/startup_phases" empty
else
    "$build/bench/startup_time" "$rounds" "$build/brimlow" "$build/bench/empty_window" "$build/bench/text_window"
fi
