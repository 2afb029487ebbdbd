#!/usr/bin/env bash
# The run command on a machine without a display or a session bus: once both windows are up it
# prints export lines, and a second terminal that pastes them reaches both windows (a
# screenshot, a look for each window) and the chat client's control surface. Both programs
# run in the host's home folder.
#   run_headless.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
top=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work/home"
out=$work/run.out

fail() {
    echo "FAIL: $*"
    echo "--- what the run command printed:"
    cat "$out"
    exit 1
}

# A session of its own (setsid), so that the whole chain the run command starts (virtual
# display, bus, both programs) ends with it.
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XAUTHORITY -u XDG_DATA_HOME \
    HOME="$work/home" BRIMLOW_BUILD_DIR="$build" setsid bash "$top/scripts/run.sh" >"$out" 2>&1 &
session=$!
end_session() {
    kill -TERM -- "-$session" 2>/dev/null || true
    wait "$session" 2>/dev/null || true
}
trap end_session EXIT

for _ in $(seq 900); do
    grep -q '^    export DBUS_SESSION_BUS_ADDRESS=' "$out" && break
    kill -0 "$session" 2>/dev/null || fail "the run command ended"
    sleep 0.1
done
lines=$(grep '^    export ' "$out" || true)
for name in DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS; do
    grep -q "^    export $name='" <<<"$lines" || fail "no export line for $name"
done

# The second terminal: nothing but the pasted lines.
second() {
    env -u DISPLAY -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS bash -c "$lines"$'\n''"$@"' second "$@"
}
for window in '^Chat client$' '^Brimlow v'; do
    second xdotool search --onlyvisible --name "$window" >/dev/null || fail "window $window not found from the second terminal"
done
second import -window root "$work/windows.png" || fail "no screenshot from the second terminal"
[ -s "$work/windows.png" ] || fail "the screenshot is empty"
programs=$(second dbus-send --session --print-reply --dest=io.brimlow.ChatClient /io/brimlow/ChatClient/Control \
    io.brimlow.ChatClient.Control1.Programs) || fail "the control surface does not answer from the second terminal"
grep -q '"brimlow"' <<<"$programs" || fail "Brimlow is not connected to the chat client: $programs"

for program in brimlow chatclient; do
    pid=$(pgrep -s "$session" -x "$program" | head -1)
    [ -n "$pid" ] || fail "$program is not running"
    folder=$(readlink "/proc/$pid/cwd")
    [ "$folder" = "$work/home" ] || fail "$program runs in $folder, not the home folder $work/home"
done
echo "The run command's lines reach both windows and the bus; both programs run in the home folder."
