#!/usr/bin/env bash
# The everyday path with keys only: pick a line, fill in a point, apply, copy; then About.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"

typical_use_keys
expected=$TYPICAL_LINE
expect_eventually "clipboard" "$expected" clipboard
expect_eventually "primary selection" "$expected" xclip -selection primary -o -t UTF8_STRING

keys F1
about=$(wait_focus '^О программе\.\.\.$')
expect_eq "About title" "О программе..." "$(xdotool getwindowname "$about")"
keys Return
expect_eventually "Enter closes About" "" visible_window '^О программе'

expect_eventually "the main window has the keyboard again" "$WINDOW" xdotool getwindowfocus
keys alt+x
expect_exit 0
