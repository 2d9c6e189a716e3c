#!/usr/bin/env bash
# The everyday path on the real .exe under Wine, with keys only: pick a line, fill in a
# point, apply, copy, and read the clipboard from the X side; a Cyrillic text pasted
# from X comes back whole; About; Alt+X ends the program with status 0.
# Usage: typical_use.sh EXE, with WINEPREFIX and DISPLAY set (scripts/test-windows).
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/desktop.sh"
setup_e2e
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "WINEPREFIX and DISPLAY must name Wine's prefix and display"

# clipboard_is TEXT: the X clipboard holds TEXT. Wine hands its clipboard over to X a
# moment after the program has set it.
clipboard_is() {
    [ "$(clipboard 2>/dev/null)" == "$1" ]
}

focused_on() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]
}

wine "$1" >"$WORK/app.log" 2>&1 &
APP_PID=$!
# A new prefix starts its desktop with the first program: give it time.
WINDOW=$(await 60 visible_window "$MAIN_WINDOW_TITLE") || fail "no main window: $(cat "$WORK/app.log")"
# With no window manager Wine takes the focus from xdotool's windowfocus, not windowactivate.
xdotool windowfocus "$WINDOW"
await 10 focused_on "$WINDOW" || fail "the main window did not take the focus"
sleep 0.5

typical_use_keys
await 10 clipboard_is "$TYPICAL_LINE" || true
expect_eq "clipboard" "$TYPICAL_LINE" "$(clipboard)"

# xdotool cannot type Cyrillic into a Wine window: the text goes in through the clipboard.
# Paste into the line box keeps one line; "копировать" then gives it back to X.
keys shift+Tab shift+Tab shift+Tab
printf 'создать актёра\nв точке' | xclip -selection clipboard -i
keys ctrl+a ctrl+v
keys Tab Tab Tab space
pasted="создать актёра в точке"
await 10 clipboard_is "$pasted" || true
expect_eq "Cyrillic pasted and copied back" "$pasted" "$(clipboard)"

keys F1
about=$(await 10 visible_window '^О программе\.\.\.$') || fail "no About window"
expect_eq "About title" "О программе..." "$(xdotool getwindowname "$about")"
keys Return
about_closed() { ! xdotool search --onlyvisible --name '^О программе' >/dev/null 2>&1; }
await 10 about_closed || fail "About is still open"
echo "ok: Enter closes About"

keys alt+x
expect_exit 0
