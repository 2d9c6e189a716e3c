#!/usr/bin/env bash
# The everyday path under valgrind memcheck: a pick in each list, apply, copy, About,
# Alt+X. Any invalid access, or a leak valgrind calls definite, fails the test.
# Usage: valgrind.sh BINARY SUPPRESSIONS
source "$(dirname "$0")/lib.sh"
start_display

# Everything runs some thirty times slower: the waits go by the clock, not by tries.
# The session bus is absent here, so libdbus forks to start one; the child is not ours.
valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --child-silent-after-fork=yes --num-callers=40 \
    --suppressions="$2" --log-file="$WORK/valgrind.log" \
    "$1" >"$WORK/app.log" 2>&1 &
APP_PID=$!

report() {
    cat "$WORK/valgrind.log" "$WORK/app.log" >&2
    fail "$@"
}

# Gives up at once should the program die before its window shows.
shown_or_gone() {
    WINDOW=$(visible_window '^Сценарник$') || ! kill -0 "$APP_PID" 2>/dev/null
}
await 300 shown_or_gone && [ -n "$WINDOW" ] || report "the window did not show"
xdotool windowfocus --sync "$WINDOW"

# The first arrow key in a list with no selection selects its top row.
keys Tab Tab Down
keys Tab Down
keys shift+Tab shift+Tab shift+Tab
typical_use_keys
expected=$TYPICAL_LINE
copied() { [ "$(clipboard 2>/dev/null)" == "$expected" ]; }
await 120 copied || report "clipboard: expected «$expected», got «$(clipboard 2>&1)»"
echo "ok: clipboard"

keys F1
about_focused() {
    about=$(visible_window '^О программе\.\.\.$') && [ "$(xdotool getwindowfocus)" == "$about" ]
}
await 120 about_focused || report "About did not open with the focus"
keys Return
about_closed() { ! visible_window '^О программе' >/dev/null; }
await 120 about_closed || report "About is still open"
echo "ok: Enter closes About"

# With no window manager on the display, nobody hands the focus back to the main window.
xdotool windowfocus --sync "$WINDOW"
keys alt+x
exited() { ! kill -0 "$APP_PID" 2>/dev/null; }
await 300 exited || report "the program is still running"
code=0
wait "$APP_PID" || code=$?
APP_PID=
[ "$code" -eq 0 ] || report "exit code $code (99: valgrind found errors)"
grep -E 'ERROR SUMMARY|definitely lost' "$WORK/valgrind.log"
echo "ok: no errors under memcheck"
