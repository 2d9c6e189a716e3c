#!/usr/bin/env bash
# Pick an entry with the keyboard, copy its line, quit with Alt+X.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"

expect_eq "window title" "Сценарник" "$(xdotool getwindowname "$WINDOW")"
hints=$(xprop -id "$WINDOW" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
max=$(sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
[ -n "$min" ] || fail "no minimum size in $hints"
expect_eq "maximum size equals minimum size" "$min" "$max"

keys Home Down Down Down Down Down Down Down
keys Tab ctrl+c
expect_eventually "clipboard" "0376: @18 = create random actor X Y Z" clipboard

keys alt+x
expect_exit 0
