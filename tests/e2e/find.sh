#!/usr/bin/env bash
# Find an entry by its opcode with Ctrl+F, pick it with Enter, copy its line.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"

keys ctrl+f
wait_focus '^Поиск$' >/dev/null
type_text a1
keys Return
expect_eventually "Enter closes the find dialog" "" visible_window '^Поиск$'

# The pick leaves the focus on the ACTOR list; Tab moves it to the line box, selecting all of it.
expect_eventually "the main window has the keyboard again" "$WINDOW" xdotool getwindowfocus
keys Tab ctrl+c
expect_eventually "clipboard" '00A1: put actor $PLAYER_ACTOR at X Y Z' clipboard
