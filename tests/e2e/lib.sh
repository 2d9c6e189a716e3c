# End-to-end helpers: a private Xvfb display, the real program on it, and the real
# X clipboard. Sourcing it only defines them; a script then sets up and starts:
#   source lib.sh; setup_e2e; start_program "$1"
# and adds what it starts beside the program to the clean-up with add_cleanup, never with
# a trap of its own, which would replace the clean-up.
# No step waits a fixed time: each check polls for its condition until E2E_TIMEOUT
# seconds (10 unless set; more for a program slowed by a tool) have passed, and keys go
# out without pauses, since the program reads them in order.

# What xdotool finds the main window by: its title, the display name the build gives the
# program.
MAIN_WINDOW_TITLE="^$(LC_ALL=C sed -n 's/^set(SCENARNIK_DISPLAY_NAME "\(.*\)")$/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")\$"

E2E_TIMEOUT=${E2E_TIMEOUT:-10}
# The screen of the next start_display.
XVFB_SCREEN=${XVFB_SCREEN:-1024x768x24}
WORK=
XVFB_PID=
APP_PID=
WINDOW=

# stop_program: ends the program and its display, if they are still there.
stop_program() {
    local pid
    for pid in "$APP_PID" "$XVFB_PID"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    APP_PID=
    XVFB_PID=
    if [ -n "$DISPLAY_LOCK" ]; then
        exec {DISPLAY_LOCK}>&-
        DISPLAY_LOCK=
    fi
}

# Programs a test starts beside the program, such as clipboard owners: `OTHERS+=($!)`.
OTHERS=()
stop_others() {
    local pid
    for pid in "${OTHERS[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    OTHERS=()
}

# add_cleanup CODE: shell code run at exit, before the program and its display go; the
# last added runs first. A failure in it stops nothing else of the clean-up.
CLEANUPS=()
add_cleanup() {
    CLEANUPS+=("$1")
}

# The program may have died already: the display must go all the same, or it holds
# ctest's output pipe open until the test times out.
cleanup() {
    local i
    for ((i = ${#CLEANUPS[@]} - 1; i >= 0; i--)); do
        eval "${CLEANUPS[i]}" || true
    done
    CLEANUPS=()
    stop_others
    stop_program
    [ -z "$WORK" ] || rm -rf "$WORK"
}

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

# setup_e2e: strict shell options, a UTF-8 locale, a fresh WORK folder and the clean-up
# at exit. Each script calls it once, right after sourcing this file.
setup_e2e() {
    set -euo pipefail
    # xdotool and xclip read window titles and the clipboard in the locale's encoding:
    # without a UTF-8 locale no Cyrillic title matches.
    export LC_ALL=C.UTF-8
    WORK=$(mktemp -d)
    trap cleanup EXIT
}

# fail MESSAGE: shows what the program and its tools logged, then ends the test.
fail() {
    local log
    # A sanitizer's report first, as warnings before it in a long log can push it out of
    # a shortened view of the output; it is in its whole log below too.
    grep -h -A40 -E '^==[0-9]+==ERROR|runtime error:' "$WORK"/*.log >&2 || true
    for log in "$WORK"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}"; cat "$log"; } >&2
    done
    echo "FAIL: $*" >&2
    exit 1
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
    [ "$2" == "$3" ] || fail "$1: expected «$2», got «$3»"
    echo "ok: $1"
}

# await SECONDS COMMAND...: runs the command until it succeeds, for at most SECONDS.
await() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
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

now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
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

program_gone() {
    [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null
}

# Tests run side by side, each on a display of its own. A display number is taken under
# a lock of ours, held until its server has ended: a server still shutting down removes
# the socket of its number, which Xvfb's own choice (-displayfd) would hand to the next
# server at once. With -noreset what a test puts on the root window before the program
# connects stays there.
DISPLAY_LOCKS=${TMPDIR:-/tmp}/scenarnik-e2e-displays
DISPLAY_LOCK=
start_display() {
    local number
    # Without it the logs would go to the root folder and nothing would end the display.
    [ -n "$WORK" ] || { echo "FAIL: call setup_e2e after sourcing lib.sh" >&2; exit 1; }
    mkdir -p "$DISPLAY_LOCKS"
    for ((number = 20; number < 220; number++)); do
        [ -e "/tmp/.X$number-lock" ] && continue
        exec {DISPLAY_LOCK}>"$DISPLAY_LOCKS/$number"
        if flock -n "$DISPLAY_LOCK" && try_display "$number"; then
            export DISPLAY=":$number"
            unset WAYLAND_DISPLAY QT_QPA_PLATFORM
            return 0
        fi
        exec {DISPLAY_LOCK}>&-
        DISPLAY_LOCK=
    done
    fail "Xvfb did not start"
}

# try_display NUMBER: starts Xvfb on that display; fails if another server has it.
try_display() {
    rm -f "$WORK/display"
    Xvfb ":$1" -displayfd 3 -screen 0 "$XVFB_SCREEN" -nolisten tcp -noreset \
        3>"$WORK/display" 2>"$WORK/xvfb.log" {DISPLAY_LOCK}>&- &
    XVFB_PID=$!
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until [ -s "$WORK/display" ]; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            wait "$XVFB_PID" 2>/dev/null || true
            XVFB_PID=
            return 1
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start on :$1"
        sleep 0.05
    done
}

# visible_window TITLE-REGEX: prints the id of the first visible window so named, if any.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && echo "$id"
}

# wait_window TITLE-REGEX: prints the id of the first visible window so named; gives up
# at once should the program die.
wait_window() {
    local id deadline=$((SECONDS + E2E_TIMEOUT))
    until id=$(visible_window "$1"); do
        program_gone && fail "the program ended before a window named $1 showed"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window named $1"
        sleep 0.1
    done
    echo "$id"
}

# wait_focus TITLE-REGEX: prints the id of the visible window so named, once it has the
# keyboard focus; keys sent before that would go elsewhere.
wait_focus() {
    local id
    id=$(wait_window "$1")
    expect_eventually "focus on $1" "$id" xdotool getwindowfocus >/dev/null
    echo "$id"
}

# run_program COMMAND...: starts the program on the display started last and focuses
# its main window.
run_program() {
    "$@" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    WINDOW=$(wait_window "$MAIN_WINDOW_TITLE")
    xdotool windowfocus --sync "$WINDOW"
}

# start_program BINARY: starts it on a fresh display and focuses its main window.
start_program() {
    start_display
    run_program "$1"
}

keys() {
    xdotool key --delay 40 "$@"
}

type_text() {
    xdotool type --delay 40 -- "$1"
}

# The everyday path with keys only, from the ACTOR list with the focus: entry 7, the
# point 100.5 -20 10 typed into X, Y, Z, "применить", then "копировать".
TYPICAL_LINE="0376: @18 = create random actor 100.5 -20 10"
typical_apply_keys() {
    keys Home Down Down Down Down Down Down Down
    keys Tab Tab Tab Tab Tab
    type_text "100.5"
    keys Tab
    type_text "-20"
    keys Tab
    type_text "10"
    keys Tab space
}
typical_use_keys() {
    typical_apply_keys
    keys shift+Tab shift+Tab shift+Tab shift+Tab space
}

clipboard() {
    xclip -selection clipboard -o -t UTF8_STRING
}

# catalogue_line PROGRAM HEADING POSITION: the entry's script line, as --list prints it.
catalogue_line() {
    "$1" --list | awk -F '\t' -v heading="$2" -v position="$3" \
        '$1 == heading && $2 == position { print $4 }'
}

# find_actor_rows: sets MAIN_X and MAIN_Y, the main window's place on the screen, and
# ACTOR_TOP, the top of the ACTOR list's first row in the window: the first pixel that
# Home changes in a column across the list, whatever height the menu bar above takes.
# Home picks ACTOR 0.
find_actor_rows() {
    local before
    eval "$(xdotool getwindowgeometry --shell "$WINDOW" | sed 's/^/MAIN_/')"
    wait_settled "$WINDOW"
    before=$(actor_column)
    keys Home
    wait_settled "$WINDOW"
    # diff says 1 when the pictures differ, as they should.
    ACTOR_TOP=$( (diff <(echo "$before") <(actor_column) || true) \
        | sed -n 's/^> 0,\([0-9]*\):.*/\1/p' | head -n 1)
    [ -n "$ACTOR_TOP" ] || fail "Home changed nothing in the ACTOR list"
}

# One column of the window's pixels across the ACTOR list, one line per pixel.
actor_column() {
    import -window "$WINDOW" -crop 1x200+200+0 txt:-
}

# row_centre ROW: the screen's y of the middle of the ACTOR list's row (13 pixels a row).
row_centre() {
    echo $((MAIN_Y + ACTOR_TOP + 13 * $1 + 6))
}

# wait_settled WINDOW: returns once two pictures of the window 0.2 s apart are the same,
# so that a picture taken next shows the drawing done, not half of it.
wait_settled() {
    local before= now deadline=$((SECONDS + E2E_TIMEOUT))
    until now=$(import -window "$1" rgb:- | md5sum) && [ "$now" == "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window keeps changing"
        before=$now
        sleep 0.2
    done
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
