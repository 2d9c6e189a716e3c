#!/usr/bin/env bash
# The everyday path with keys only: pick a line, fill in a point, apply, copy; then About.
source "$(dirname "$0")/lib.sh"
start_program "$1"

typical_use_keys
expected=$TYPICAL_LINE
expect_eq "clipboard" "$expected" "$(clipboard)"
expect_eq "primary selection" "$expected" "$(xclip -selection primary -o -t UTF8_STRING)"

keys F1
about=$(wait_window '^О программе\.\.\.$')
expect_eq "About title" "О программе..." "$(xdotool getwindowname "$about")"
keys Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^О программе' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^О программе' >/dev/null 2>&1 && fail "About is still open"
echo "ok: Enter closes About"

keys alt+x
expect_exit 0
