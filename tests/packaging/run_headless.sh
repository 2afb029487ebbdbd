#!/usr/bin/env bash
# The run command on a machine without a display or a session bus: once both windows are up it
# prints export lines, and a second terminal that pastes them reaches both windows (a
# screenshot, a look for each window) and the chat client's control surface. Both programs
# run in the host's home folder. Brimlow closed by File > Exit leaves the chat client, its
# window and its log up on the virtual display; the run command ends, with status 0, once the
# chat client's window is closed too.
#   run_headless.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
top=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work/home"
out=$work/run.out

source "$(dirname "$0")/run_session.sh"
start_run_command
wait_for "export lines" printed '^    export DBUS_SESSION_BUS_ADDRESS='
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

# A player whose name the room spells beyond ASCII, read back from the log as text.
second dbus-send --session --print-reply --dest=io.brimlow.ChatClient /io/brimlow/ChatClient/Control \
    io.brimlow.ChatClient.Control1.EspHost array:byte:90,111,235 array:byte:36 >/dev/null ||
    fail "the control surface takes no ESP from the second terminal"
log_text() {
    second dbus-send --session --print-reply --dest=io.brimlow.ChatClient /io/brimlow/ChatClient/Control \
        io.brimlow.ChatClient.Control1.LogText
}
grep -q '"ESP from Zoë: \$"' <<<"$(log_text)" || fail "the log read as text lacks Zoë's ESP: $(log_text)"

# File > Exit, as a person closes Brimlow: a click on the menu bar's first menu, then, once the
# menu is open, the last entry of it.
brimlow_pid=$(pgrep -s "$session" -x brimlow | head -1)
brimlow_window=$(second xdotool search --onlyvisible --name '^Brimlow v' | head -1)
[ -n "$brimlow_window" ] || fail "Brimlow's window is not found from the second terminal"
visible_windows_of() { second xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
windows_before=$(visible_windows_of "$brimlow_pid")
second xdotool mousemove --window "$brimlow_window" 12 8 click 1 || fail "no click on Brimlow's menu bar"
menu_open() { [ "$(visible_windows_of "$brimlow_pid")" -gt "$windows_before" ]; }
wait_for "File menu open" menu_open
second xdotool key Up Return || fail "no keys for the File menu"
brimlow_gone() { ! kill -0 "$brimlow_pid" 2>/dev/null; }
wait_for "end of Brimlow after File > Exit" brimlow_gone

wait_for "word that Brimlow has ended" printed '^Brimlow has ended'
kill -0 "$session" 2>/dev/null || fail "the run command ended with Brimlow"
second xdotool search --onlyvisible --name '^Chat client$' >/dev/null ||
    fail "the chat client's window is gone with Brimlow"
after=$(log_text) || fail "the chat client does not answer after Brimlow has ended: $after"
grep -q '"ESP from Zoë: \$"' <<<"$after" || fail "the chat client's log lost its lines with Brimlow: $after"

# The chat client's window closed by its own shortcut ends the run command. The display may go
# before xdotool has let go of it, so its own status says nothing: the run command's end does.
chat_window=$(second xdotool search --onlyvisible --name '^Chat client$' | head -1)
second xdotool windowfocus "$chat_window" key ctrl+q 2>/dev/null || true
run_ended() { ! kill -0 "$session" 2>/dev/null; }
wait_for "end of the run command after the chat client's window closed" run_ended
status=0
wait "$session" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the run command ended with status $status"
echo "The run command's lines reach both windows and the bus; both programs run in the home folder;"
echo "the chat client and its log outlive Brimlow, and the run command ends with status 0 once both are closed."
