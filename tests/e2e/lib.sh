# End-to-end helpers: a private Xvfb display, the real program on it, and the real
# X clipboard. Source it from a test script: `source lib.sh; start_program "$1"`.
set -euo pipefail

# xdotool and xclip read window titles and the clipboard in the locale's encoding:
# without a UTF-8 locale no Cyrillic title matches.
export LC_ALL=C.UTF-8

WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
WINDOW=

# The program may have died already: the display must go all the same, or it holds
# ctest's output pipe open until the test times out.
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
    [ "$2" == "$3" ] || fail "$1: expected «$2», got «$3»"
    echo "ok: $1"
}

# Xvfb picks a free display itself (-displayfd), so tests can run side by side.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.05
    done
    [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# wait_window TITLE-REGEX: prints the id of the first visible window so named.
wait_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "no window named $1"
}

# await SECONDS COMMAND...: runs the command until it succeeds, for at most SECONDS.
# For a program slowed down by a tool, where a fixed number of tries is too few.
await() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# visible_window TITLE-REGEX: prints the id of the first visible window so named, if any.
visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && echo "$id"
}

# start_program BINARY: starts it on a fresh display and focuses its main window.
start_program() {
    start_display
    "$1" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    WINDOW=$(wait_window '^Сценарник$')
    xdotool windowfocus --sync "$WINDOW"
    sleep 0.3
}

keys() {
    xdotool key --delay 40 "$@"
    sleep 0.2
}

type_text() {
    xdotool type --delay 40 -- "$1"
    sleep 0.2
}

# The everyday path with keys only, from the ACTOR list with the focus: entry 7, the
# point 100.5 -20 10 typed into X, Y, Z, "применить", then "копировать".
TYPICAL_LINE="0376: @18 = create random actor 100.5 -20 10"
typical_use_keys() {
    keys Home Down Down Down Down Down Down Down
    keys Tab Tab Tab Tab Tab
    type_text "100.5"
    keys Tab
    type_text "-20"
    keys Tab
    type_text "10"
    keys Tab space
    keys shift+Tab shift+Tab shift+Tab shift+Tab space
}

clipboard() {
    xclip -selection clipboard -o -t UTF8_STRING
}

# expect_exit CODE: the program must end by itself with that exit code.
expect_exit() {
    local code=0
    for _ in $(seq 50); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program is still running"
    wait "$APP_PID" || code=$?
    APP_PID=
    expect_eq "exit code" "$1" "$code"
}
