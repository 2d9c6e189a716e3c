# A private Xvfb display, the program on it, and a clean-up at exit that ends both: for
# the scripts that show or measure the program and for the end-to-end tests
# (tests/e2e/lib.sh). Source it; do not run it. A script then sets up and starts:
#   source display.sh; setup_e2e; start_program BINARY
# and adds what it starts beside the program to the clean-up with add_cleanup, never with
# a trap of its own, which would replace the clean-up.
# No step waits a fixed time: each polls for its condition until E2E_TIMEOUT seconds (10
# unless set; more for a program slowed by a tool) have passed.

# What xdotool finds the main window by: its title, the display name the build gives the
# program.
MAIN_WINDOW_TITLE="^$(LC_ALL=C sed -n 's/^set(SCENARNIK_DISPLAY_NAME "\(.*\)")$/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt")\$"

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

# Programs started beside the program, such as clipboard owners: `OTHERS+=($!)`.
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

# setup_e2e: strict shell options, a UTF-8 locale, a fresh WORK folder and the clean-up
# at exit. Each script calls it once, right after sourcing the helpers.
setup_e2e() {
    set -euo pipefail
    # xdotool and xclip read window titles and the clipboard in the locale's encoding:
    # without a UTF-8 locale no Cyrillic title matches.
    export LC_ALL=C.UTF-8
    WORK=$(mktemp -d)
    trap cleanup EXIT
}

# fail MESSAGE: shows what the program and its tools logged, then ends the script.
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

# await SECONDS COMMAND...: runs the command until it succeeds, for at most SECONDS.
await() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

program_gone() {
    [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null
}

# Tests and scripts run side by side, each on a display of its own. A display number is
# taken under a lock of ours, held until its server has ended: a server still shutting
# down removes the socket of its number, which Xvfb's own choice (-displayfd) would hand
# to the next server at once. With -noreset what a test puts on the root window before
# the program connects stays there.
DISPLAY_LOCKS=${TMPDIR:-/tmp}/scenarnik-e2e-displays
DISPLAY_LOCK=
start_display() {
    local number
    # Without it the logs would go to the root folder and nothing would end the display.
    [ -n "$WORK" ] || { echo "FAIL: call setup_e2e before start_display" >&2; exit 1; }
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
