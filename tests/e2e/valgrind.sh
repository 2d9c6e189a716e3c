#!/usr/bin/env bash
# The everyday path under valgrind memcheck: a pick in each list, apply, copy, About,
# Alt+X. Any invalid access, or a leak valgrind calls definite, fails the test.
# Usage: valgrind.sh BINARY SUPPRESSIONS
source "$(dirname "$0")/lib.sh"
setup_e2e
start_display

# Everything runs some thirty times slower, start and exit most of all.
E2E_TIMEOUT=120
# The session bus is absent here, so libdbus forks to start one; the child is not ours.
# Exit status 99 says valgrind found errors; valgrind.log, shown on failure, says which.
E2E_TIMEOUT=300 run_program valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --child-silent-after-fork=yes --num-callers=40 \
    --suppressions="$2" --log-file="$WORK/valgrind.log" "$1"

# The first arrow key in a list with no selection selects its top row.
keys Tab Tab Down
keys Tab Down
keys shift+Tab shift+Tab shift+Tab
typical_use_keys
expect_eventually "clipboard" "$TYPICAL_LINE" clipboard

keys F1
wait_focus '^О программе\.\.\.$' >/dev/null
keys Return
expect_eventually "Enter closes About" "" visible_window '^О программе'

expect_eventually "the main window has the keyboard again" "$WINDOW" xdotool getwindowfocus
keys alt+x
E2E_TIMEOUT=300 expect_exit 0
grep -E 'ERROR SUMMARY|definitely lost' "$WORK/valgrind.log"
echo "ok: no errors under memcheck"
