#!/usr/bin/env bash
# Whoever owns the clipboard never holds the window up: neither a program that took it
# and stopped answering nor one holding 50 MB. Only a paste waits for the owner. On the
# way: Ctrl+A offers the line as the primary selection, Alt+Backspace with nothing to
# undo does nothing, and "копировать" with an empty line box leaves both selections alone.
source "$(dirname "$0")/lib.sh"
setup_e2e

LINE="0376: @18 = create random actor X Y Z"
SILENT_OWNER=$2
# The silent owner's own count of questions tells whether the program asked it anything,
# which Qt would wait 5 s for each time; the clock is only a bound for a busy machine.
PROMPT_MS=10000

# The program serves its own primary selection, so this is answered only once it has
# handled every key sent before.
primary() {
    timeout 2 xclip -selection primary -o -t UTF8_STRING
}

# primary_is TEXT...: whether the primary selection is one of the texts.
primary_is() {
    local now each
    now=$(primary) || return 1
    for each; do
        [ "$now" == "$each" ] && return 0
    done
    return 1
}

# own NAME SELECTION FILE: a program that takes the selection with FILE's contents and
# serves it, telling in $WORK/NAME.log of each request for the contents (not for the
# list of formats).
own() {
    : >"$WORK/$1.log"
    xclip -verbose -i -selection "$2" "$3" >>"$WORK/$1.log" 2>&1 &
    OTHERS+=($!)
    await "$E2E_TIMEOUT" grep -q "request number 1" "$WORK/$1.log" \
        || fail "xclip did not take the $2 selection"
}

# served NAME: how many requests for the contents that owner has answered.
served() {
    echo $(($(grep -c "request number" "$WORK/$1.log") - 1))
}

start_display

# An owner that took the clipboard and stopped answering (tests/e2e/silent_owner).
"$SILENT_OWNER" >"$WORK/silent.out" 2>&1 &
OTHERS+=($!)
await "$E2E_TIMEOUT" grep -qx owner "$WORK/silent.out" || fail "silent_owner did not take the clipboard"

started=$(now_ms)
"$1" >"$WORK/app.log" 2>&1 &
APP_PID=$!
within "$PROMPT_MS" "the window shows with the clipboard's owner stopped" visible_window "$MAIN_WINDOW_TITLE"
WINDOW=$(visible_window "$MAIN_WINDOW_TITLE")
xdotool windowfocus --sync "$WINDOW"

# ACTOR entry 7, then the line box: select all, delete, undo, select all.
started=$(now_ms)
keys Home Down Down Down Down Down Down Down Tab ctrl+a Delete ctrl+z ctrl+a
within "$PROMPT_MS" "edit keys with the owner stopped; Ctrl+A offers the line as primary" primary_is "$LINE"

# The undo above emptied the history, unless picking the entry is an undoable edit too:
# then Alt+Backspace undoes the pick and the box is empty. Never is it a Backspace.
started=$(now_ms)
keys End alt+BackSpace
type_text "|"
keys ctrl+a
within "$PROMPT_MS" "Alt+Backspace with nothing to undo deletes nothing" primary_is "$LINE|" "|"
expect_eq "start-up and the edit keys asked the silent owner nothing" 0 "$(grep -cx request "$WORK/silent.out" || true)"
stop_others

# 50 MB on the clipboard.
head -c 50000000 <(yes "0001: wait 0 ms") >"$WORK/big.txt"
own big clipboard "$WORK/big.txt"
started=$(now_ms)
keys shift+Tab Down Up Tab
for _ in $(seq 10); do keys ctrl+a; done
keys End
type_text "!"
keys ctrl+a
within "$PROMPT_MS" "Ctrl+A with 50 MB on the clipboard" primary_is "$LINE!"
expect_eq "the clipboard's owner was asked for nothing" 0 "$(served big)"

stop_others

# 400 KB, past what an owner sends in one piece: it comes in many (the INCR protocol),
# and the box keeps all of it, as one line.
head -c 400000 <(yes "0001: wait 0 ms") >"$WORK/long.txt"
own long clipboard "$WORK/long.txt"
keys ctrl+a ctrl+v ctrl+a
E2E_TIMEOUT=60 expect_eventually "Ctrl+V pastes 400 KB whole, as one line" "$(tr '\n' ' ' <"$WORK/long.txt")" primary
expect_eq "the paste read the clipboard once" 1 "$(served long)"
stop_others

# "копировать" with the line box emptied, while other programs hold both selections.
keys ctrl+a Delete
# Once the box is empty, no late Ctrl+A may take the primary selection back from below.
type_text "x"
keys ctrl+a
expect_eventually "the line box emptied" "x" primary
keys BackSpace
printf '%s' "copied elsewhere" >"$WORK/copied.txt"
printf '%s' "selected elsewhere" >"$WORK/selected.txt"
own copied clipboard "$WORK/copied.txt"
own selected primary "$WORK/selected.txt"
keys Tab Tab Tab space ctrl+f
wait_focus '^Поиск$' >/dev/null
expect_eq "an empty line leaves the clipboard" "copied elsewhere" "$(clipboard)"
expect_eq "an empty line leaves the primary selection" "selected elsewhere" "$(primary)"
keys Escape
expect_eventually "Esc closes the find dialog" "" visible_window '^Поиск$'

keys alt+x
expect_exit 0
