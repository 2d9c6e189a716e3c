#!/usr/bin/env bash
# A program that took the clipboard and never answers never freezes the window. Each menu
# opens at once, while the question to the owner waits in the background; a paste key
# waits for such an owner once, within a bound, and never again until the clipboard
# changes hands. Qt alone would wait 5 s for each question it asks, several to a menu or
# a key. Usage: stalled_owner.sh SCENARNIK SILENT_OWNER
source "$(dirname "$0")/lib.sh"
setup_e2e
SILENT_OWNER=$2

# The menus must show before any 5 s wait of Qt's could end, and a first paste key within
# the program's own bound of 2 s and some; what shows that nothing waits twice is the
# owner's count of questions, which a busy machine cannot blur.
AT_ONCE_MS=4000
ONE_WAIT_MS=4500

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

# menu_at_once WHAT X Y BUTTON: a click at X,Y of the window opens a menu that shows at
# once, and the window keeps answering while it shows; Esc closes it.
menu_at_once() {
    started=$(now_ms)
    xdotool mousemove --window "$WINDOW" "$2" "$3" click "$4"
    within "$AT_ONCE_MS" "$1 shows at once" menu_shows
    started=$(now_ms)
    within "$AT_ONCE_MS" "the window keeps answering while $1 shows" primary_answers
    keys Escape
    await "$E2E_TIMEOUT" menu_closed || fail "Esc does not close $1"
}

# stalled_owner: a new owner takes the clipboard and never answers (tests/e2e/silent_owner).
stalled_owner() {
    "$SILENT_OWNER" >"$WORK/owner.out" 2>&1 &
    OTHERS+=($!)
    await "$E2E_TIMEOUT" grep -qx owner "$WORK/owner.out" || fail "silent_owner did not take the clipboard"
    echo "ok: a new owner holds the clipboard and answers nothing"
}

# asked: how many questions the owner started last has been left with.
asked() {
    grep -cx request "$WORK/owner.out" || true
}

# press_twice KEY: the first press on an owner not yet heard from may wait once, the
# second not at all; nothing is pasted either time. The window serves the primary
# selection even while a paste waits, so what shows the key done is the letter typed
# after it, alone in the empty X box.
press_twice() {
    local press limit before
    for press in first second; do
        [ $press == first ] && limit=$ONE_WAIT_MS || limit=$AT_ONCE_MS
        before=$(asked)
        started=$(now_ms)
        keys "$1" a ctrl+a
        within "$limit" "the $press $1 on a stalled owner, nothing pasted" primary_is a
        keys BackSpace
        [ $press == second ] && expect_eq "the second $1 asks the silent owner nothing" "$before" "$(asked)"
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
    [ $opening == second ] && before=$(asked)
    menu_at_once "the $opening opening of \"правка\"" 75 8 1
done
[ "$before" -ge 1 ] || fail "the first opening of \"правка\" asked the owner nothing: the count cannot be trusted"
expect_eq "the second opening asks the silent owner nothing" "$before" "$(asked)"
menu_at_once "the X box's right-click menu" 100 408 3
press_twice ctrl+v

# Once the clipboard changes hands, the new owner is asked and its text pasted.
stop_others
printf '%s' "7 8 9" | xclip -i -selection clipboard
keys ctrl+shift+v ctrl+a
expect_eventually "Ctrl+Shift+V with an owner that answers fills X" "7" primary

keys alt+x
expect_exit 0
