#!/usr/bin/env bash
# Builds Brimlow and the chat client's stand-in, then runs them side by side: the chat client
# first, and Brimlow once the chat client owns its name on the session bus.
#
# Closing Brimlow leaves the chat client and its log up, to read what was said or to start
# again; the command ends once both windows are closed. Ctrl+C ends both.
#
# On a virtual display of its own it prints, once both windows are up, the lines a second
# terminal pastes to reach them: the display, its key, and the session bus.
#
#   scripts/run.sh [--build-only]   (--build-only: install and build, start nothing)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BRIMLOW_BUILD_DIR:-$top/build}")
service=io.brimlow.ChatClient

# Installs and builds once: not again when this script runs anew inside the session bus or on
# the virtual display it has started. Only the two programs: the tests are the test
# command's, and a first run should not wait for them.
if [ -z "${BRIMLOW_RUN_INSIDE_BUS:-}" ] && [ -z "${BRIMLOW_RUN_ON_VIRTUAL_DISPLAY:-}" ]; then
    "$top/scripts/install-deps.sh" run
    BRIMLOW_BUILD_DIR=$build "$top/scripts/build.sh" programs
fi
# --build-only: ready to run, without starting anything.
[ "${1:-}" = --build-only ] && exit 0

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    if [ -n "${BRIMLOW_RUN_ON_VIRTUAL_DISPLAY:-}" ] || ! command -v xvfb-run >/dev/null 2>&1; then
        echo "run.sh: there is no display to show the two windows on (DISPLAY is not set)." >&2
        exit 1
    fi
    echo "No display: running both programs on a virtual display (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1280x800x24" \
        env BRIMLOW_RUN_ON_VIRTUAL_DISPLAY=1 bash "$0" "$@"
fi

bus_answers() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetId >/dev/null 2>&1
}
chat_client_on_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$service" 2>/dev/null | grep -q 'boolean true'
}

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || ! bus_answers; then
    if [ -n "${BRIMLOW_RUN_INSIDE_BUS:-}" ]; then
        echo "run.sh: the session bus that was started does not answer." >&2
        exit 1
    fi
    echo "No session bus is running: starting one for the two programs."
    exec dbus-run-session -- env BRIMLOW_RUN_INSIDE_BUS=1 bash "$0" "$@"
fi

window_up() {
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}
# Single quotes, so that a pasted line keeps the value whole.
export_line() {
    local quote="'\\''"
    printf "    export %s='%s'\n" "$1" "${2//\'/$quote}"
}
# Waits for both windows as long as Brimlow runs, and says what it still misses every half
# minute, so that a slow start is told and never looks like a silent one.
tell_second_terminal() {
    local looks=0 missing
    while kill -0 "$brimlow_pid" 2>/dev/null; do
        missing=()
        window_up '^Chat client$' || missing+=("the chat client's (\"Chat client\")")
        window_up '^Brimlow v' || missing+=("Brimlow's (\"Brimlow v…\")")
        if [ ${#missing[@]} -eq 0 ]; then
            echo "Both windows are up on the virtual display. To reach them from a second terminal:"
            export_line DISPLAY "$DISPLAY"
            export_line XAUTHORITY "${XAUTHORITY:-$HOME/.Xauthority}"
            export_line DBUS_SESSION_BUS_ADDRESS "$DBUS_SESSION_BUS_ADDRESS"
            return
        fi
        looks=$((looks + 1))
        if [ $((looks % 300)) -eq 0 ]; then
            echo "run.sh: after $((looks / 10)) seconds no window is seen yet on the virtual display for ${missing[*]}; still waiting." >&2
        fi
        sleep 0.1
    done
    echo "run.sh: Brimlow ended before both windows were seen on the virtual display: no lines for a second terminal." >&2
}

chat_pid=
brimlow_pid=
teller_pid=
# Each kill may find its process already gone; under `set -e` a bare `[ ] && kill` would then
# end the script on the spot.
end_if_running() {
    if [ -n "$1" ]; then kill "$1" 2>/dev/null || true; fi
}
end_both() {
    end_if_running "$teller_pid"
    end_if_running "$brimlow_pid"
    end_if_running "$chat_pid"
    exit 130
}
trap end_both INT TERM

# The host's own folder, not the repository's: where the file dialogs open and a saved log
# lands first.
cd "${HOME:-/}"

if chat_client_on_bus; then
    echo "A chat client already owns $service on this bus: Brimlow will talk to it."
else
    "$build/chatclient/chatclient" &
    chat_pid=$!
    # As long as it takes on a busy machine, saying so every quarter of a minute; it ends only
    # when the chat client has ended.
    waited=0
    until chat_client_on_bus; do
        if ! kill -0 "$chat_pid" 2>/dev/null; then
            echo "run.sh: the chat client ended before it took its name on the bus." >&2
            exit 1
        fi
        waited=$((waited + 1))
        if [ $((waited % 150)) -eq 0 ]; then
            echo "run.sh: the chat client has not taken its name on the bus after $((waited / 10)) seconds; still waiting." >&2
        fi
        sleep 0.1
    done
fi

"$build/brimlow" &
brimlow_pid=$!
if [ -n "${BRIMLOW_RUN_ON_VIRTUAL_DISPLAY:-}" ]; then
    tell_second_terminal &
    teller_pid=$!
fi
status=0
wait "$brimlow_pid" || status=$?
# The teller sees Brimlow gone and ends by itself; xvfb-run must not take the display away
# while the chat client is still on it.
if [ -n "$teller_pid" ]; then wait "$teller_pid" || true; fi
brimlow_pid=
teller_pid=
if [ -n "$chat_pid" ] && kill -0 "$chat_pid" 2>/dev/null; then
    echo "Brimlow has ended. The chat client stays up until its window is closed."
    wait "$chat_pid" || true
fi
exit "$status"
