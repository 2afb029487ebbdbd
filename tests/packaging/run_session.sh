# What the run command's tests share, sourced after `top`, `build`, `work` and `out` are set:
# `fail`, the run command started in a session of its own (setsid, so that the whole chain it
# starts, virtual display, bus and both programs, ends with it) and `wait_for`.
#   start_run_command [VARIABLE=VALUE...]   extra variables of the run command's environment

fail() {
    echo "FAIL: $*"
    echo "--- what the run command printed:"
    cat "$out"
    exit 1
}

start_run_command() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u XAUTHORITY -u XDG_DATA_HOME \
        HOME="$work/home" BRIMLOW_BUILD_DIR="$build" "$@" setsid bash "$top/scripts/run.sh" >"$out" 2>&1 &
    session=$!
    trap end_session EXIT
}

end_session() {
    kill -TERM -- "-$session" 2>/dev/null || true
    wait "$session" 2>/dev/null || true
}

# Each wait ends as soon as what it waits for is there, or the run command has ended; the
# limit is only for a run command that hangs, and is far beyond what a busy machine needs.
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
