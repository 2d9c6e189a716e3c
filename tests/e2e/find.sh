#!/usr/bin/env bash
# Find an entry by its opcode with Ctrl+F, pick it with Enter, copy its line.
source "$(dirname "$0")/lib.sh"
start_program "$1"

keys ctrl+f
wait_window '^Поиск$' >/dev/null
type_text a1
keys Return
[ -z "$(xdotool search --onlyvisible --name '^Поиск$' 2>/dev/null)" ] || fail "the find dialog is still open"

# The pick leaves the focus on the ACTOR list; Tab moves it to the line box, selecting all of it.
keys Tab ctrl+c
expect_eq "clipboard" '00A1: put actor $PLAYER_ACTOR at X Y Z' "$(clipboard)"
