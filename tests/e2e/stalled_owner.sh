#!/usr/bin/env bash
# A program that took the clipboard and never answers never freezes the window. Each menu
# opens at once, while the question to the owner waits in the background; a paste key
# waits for such an owner once, within a bound, and never again until the clipboard
# changes hands. Qt alone would wait 5 s for each question it asks, several to a menu or
# a key. Usage: stalled_owner.sh SCENARNIK SILENT_OWNER
source "$(dirname "$0")/lib.sh"
SILENT_OWNER=$2

# The menus must show well before any 5 s wait of Qt's could end; a first paste key may
# wait the program's own bound of 2 s, a second one not at all.
AT_ONCE_MS=1500
ONE_WAIT_MS=3500

OWNERS=()
stop_owners() {
    local pid
    for pid in "${OWNERS[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    OWNERS=()
}
trap 'stop_owners; cleanup' EXIT

now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}

# within MS WHAT PROBE...: PROBE must succeed within MS milliseconds of $started.
within() {
    local limit=$1 what=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        program_gone && fail "the program ended: $what"
        (($(now_ms) - started < limit)) || fail "$what: not within $limit ms"
        sleep 0.05
    done
    echo "ok: $what, in $(($(now_ms) - started)) ms"
}

# The program serves its own primary selection, so this answers only while its event
# loop runs, and only once it has handled every key sent before.
primary() {
    timeout 1 xclip -selection primary -o -t UTF8_STRING
}

primary_answers() {
    primary >/dev/null
}

primary_is() {
    [ "$(primary)" == "$1" ]
}

# A popup menu of the program's shows: a window of its own besides the main window.
menu_shows() {
    xdotool search --onlyvisible --class '^scenarnik$' 2>/dev/null | grep -qvx "$WINDOW"
}

menu_closed() {
    ! menu_shows
}

# stalled_owner: a new owner takes the clipboard and never answers (tests/e2e/silent_owner).
stalled_owner() {
    "$SILENT_OWNER" >"$WORK/owner.out" 2>&1 &
    OWNERS+=($!)
    await "$E2E_TIMEOUT" grep -qx owner "$WORK/owner.out" || fail "silent_owner did not take the clipboard"
    echo "ok: a new owner holds the clipboard and answers nothing"
}

# press_twice KEY: the first press on an owner not yet heard from may wait once, the
# second not at all; nothing is pasted either time. The window serves the primary
# selection even while a paste waits, so what shows the key done is the letter typed
# after it, alone in the empty X box.
press_twice() {
    local press limit
    for press in first second; do
        [ $press == first ] && limit=$ONE_WAIT_MS || limit=$AT_ONCE_MS
        started=$(now_ms)
        keys "$1" a ctrl+a
        within "$limit" "the $press $1 on a stalled owner, nothing pasted" primary_is a
        keys BackSpace
    done
}

start_program "$1"
LINE="0376: @18 = create random actor X Y Z"
# ACTOR entry 7 into the line box; Ctrl+A there offers it as the primary selection.
keys Home Down Down Down Down Down Down Down Tab ctrl+a
expect_eventually "the line box's text is the primary selection" "$LINE" primary
# Then into the empty X box.
keys Tab Tab Tab Tab Tab

stalled_owner
press_twice ctrl+shift+v

# A second owner, first asked by the menus: each shows at once and the window keeps
# answering while it shows. Ctrl+V then waits, at most, for the rest of that question.
stalled_owner
for opening in first second; do
    started=$(now_ms)
    xdotool mousemove --window "$WINDOW" 75 8 click 1
    within "$AT_ONCE_MS" "the $opening opening of \"правка\" shows the menu at once" menu_shows
    started=$(now_ms)
    within "$AT_ONCE_MS" "the window keeps answering while the menu shows" primary_answers
    keys Escape
    await "$E2E_TIMEOUT" menu_closed || fail "Esc does not close the menu"
done
started=$(now_ms)
xdotool mousemove --window "$WINDOW" 100 408 click 3
within "$AT_ONCE_MS" "the X box's right-click menu shows at once" menu_shows
started=$(now_ms)
within "$AT_ONCE_MS" "the window keeps answering while that menu shows" primary_answers
keys Escape
await "$E2E_TIMEOUT" menu_closed || fail "Esc does not close the right-click menu"
press_twice ctrl+v

# Once the clipboard changes hands, the new owner is asked and its text pasted.
stop_owners
printf '%s' "7 8 9" | xclip -i -selection clipboard
keys ctrl+shift+v ctrl+a
expect_eventually "Ctrl+Shift+V with an owner that answers fills X" "7" primary

keys alt+x
expect_exit 0
