# End-to-end helpers: the tests' checks, over the private Xvfb display, the program on it
# and the clean-up at exit of scripts/display.sh, and the keys and the clipboard of
# scripts/drive.sh, which it sources. Sourcing it only defines them; a test then sets up
# and starts:
#   source lib.sh; setup_e2e; start_program "$1"
# and adds what it starts beside the program to the clean-up with add_cleanup. No check
# waits a fixed time: each polls for its condition until E2E_TIMEOUT seconds have passed.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/display.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/drive.sh"

# private_buses ARGUMENTS: runs the calling script again, with its ARGUMENTS, inside a
# session bus of its own, whose accessibility bus keeps its socket in a folder of its
# own: at-spi's launcher otherwise puts it at one path a user, where a test running
# beside takes it over. Call it before setup_e2e; start_accessibility_bus then starts it.
private_buses() {
    [ -z "${SCENARNIK_PRIVATE_BUSES:-}" ] || return 0
    local runtime
    runtime=$(mktemp -d)
    SCENARNIK_PRIVATE_BUSES=1 XDG_RUNTIME_DIR=$runtime exec dbus-run-session -- bash "$0" "$@"
}

# start_accessibility_bus: the accessibility bus running. It is started on demand, and
# the program must find it running, since it asks for it once, as it starts.
start_accessibility_bus() {
    [ -n "${SCENARNIK_PRIVATE_BUSES:-}" ] || fail "call private_buses before setup_e2e"
    add_cleanup "rm -rf '$XDG_RUNTIME_DIR'"
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >"$WORK/a11y-bus.log" 2>&1 || fail "the accessibility bus did not start"
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
    [ "$2" == "$3" ] || fail "$1: expected «$2», got «$3»"
    echo "ok: $1"
}

# expect_eventually WHAT EXPECTED COMMAND...: expect_eq on COMMAND's output, polled until E2E_TIMEOUT.
expect_eventually() {
    local what=$1 expected=$2 actual
    shift 2
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until actual=$("$@" 2>"$WORK/stderr"); [ "$actual" == "$expected" ]; do
        [ "$SECONDS" -lt "$deadline" ] \
            || fail "$what: expected «$expected», got «$actual»$(sed 's/^/ /' "$WORK/stderr")"
        sleep 0.1
    done
    echo "ok: $what"
}

# within MS WHAT PROBE...: PROBE must succeed within MS milliseconds of $started (set it
# with started=$(now_ms) just before the keys or clicks that PROBE looks for).
within() {
    local limit=$1 what=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        program_gone && fail "the program ended: $what"
        (($(now_ms) - started < limit)) || fail "$what: not within $limit ms"
        sleep 0.05
    done
    echo "ok: $what, in $(($(now_ms) - started)) ms"
}

# wait_focus TITLE-REGEX: prints the id of the visible window so named, once it has the
# keyboard focus; keys sent before that would go elsewhere.
wait_focus() {
    local id
    id=$(wait_window "$1")
    expect_eventually "focus on $1" "$id" xdotool getwindowfocus >/dev/null
    echo "$id"
}

# expect_exit CODE: the program must end by itself with that exit code.
expect_exit() {
    local code=0
    if ! await "$E2E_TIMEOUT" program_gone; then
        # Where it waits, for whoever reads the failure: a hang seen once in many runs.
        gdb -p "$APP_PID" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)' >&2 || true
        fail "the program is still running"
    fi
    wait "$APP_PID" || code=$?
    APP_PID=
    expect_eq "exit code" "$1" "$code"
}

# frame_geometry [WINDOW]: "X,Y WIDTHxHEIGHT" of the window's frame (the main window's
# unless named), as the window manager drew it around the window.
frame_geometry() {
    local extents
    extents=$(xprop -id "${1:-$WINDOW}" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    xwininfo -id "${1:-$WINDOW}" | awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x - l "," y - t " " w + l + r "x" h + t + b }'
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
