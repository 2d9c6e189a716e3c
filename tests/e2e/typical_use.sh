#!/usr/bin/env bash
# The everyday path with keys only: pick a line, fill in a point, apply, copy; apply another
# point, and Enter on another entry; then About.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"

typical_use_keys
expected=$TYPICAL_LINE
expect_eventually "clipboard" "$expected" clipboard
expect_eventually "primary selection" "$expected" xclip -selection primary -o -t UTF8_STRING

# A second thought: another X, "применить" again, "копировать". The letters are gone from
# the line, yet the new point takes the place of the old.
keys Tab ctrl+a
type_text "7"
keys Tab Tab Tab space shift+Tab shift+Tab shift+Tab shift+Tab space
expect_eventually "applied again, with the new X" "0376: @18 = create random actor 7 -20 10" clipboard
# Enter on an entry whose line the box shows untouched copies it with the point, as the
# block of the ticked entries would.
keys shift+Tab shift+Tab shift+Tab shift+Tab Up Return
expect_eventually "Enter on ACTOR 6, with the point" "00A1: put actor \$PLAYER_ACTOR at 7 -20 10" clipboard

keys F1
about=$(wait_focus '^О программе\.\.\.$')
expect_eq "About title" "О программе..." "$(xdotool getwindowname "$about")"
keys Return
expect_eventually "Enter closes About" "" visible_window '^О программе'

expect_eventually "the main window has the keyboard again" "$WINDOW" xdotool getwindowfocus
keys alt+x
expect_exit 0
