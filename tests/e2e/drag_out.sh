#!/usr/bin/env bash
# Dragging entries out of a list into another program over X's drag-and-drop, with the
# real mouse: an entry carries its line, a ticked entry the block of every ticked line.
# The receiver (DropReceiver.cpp) prints what was dropped on it.
# Usage: drag_out.sh PROGRAM RECEIVER
source "$(dirname "$0")/lib.sh"
setup_e2e
start_display

"$2" >"$WORK/dropped" 2>"$WORK/receiver.log" &
RECEIVER_PID=$!
add_cleanup 'kill "$RECEIVER_PID" 2>/dev/null'
RECEIVER=$(wait_window '^drop receiver$')
eval "$(xdotool getwindowgeometry --shell "$RECEIVER" | sed 's/^/RECEIVER_/')"
run_program "$1"
find_actor_rows
TEXT_X=$((MAIN_X + 120))

# Ticks: ACTOR 2 and 4, CAR 0, РАЗНОЕ 32 (whose line has Cyrillic in it).
keys Down Down space Down Down space
keys Tab Tab Home space Tab Home
for _ in $(seq 32); do keys Down; done
keys space

answered() {
    grep -c '^over$' "$WORK/receiver.log" || true
}

# nudge_until_answered COUNT: moves the pointer to and fro by a pixel until the receiver
# has answered more than COUNT positions of the drag. A position moved to while the
# source still waits for the answer to the last is not sent, so one move may not do.
nudge_until_answered() {
    local step=1 deadline=$((SECONDS + E2E_TIMEOUT))
    until [ "$(answered)" -gt "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the receiver answered no drag"
        xdotool mousemove_relative -- "$step" 0
        step=$((-step))
        sleep 0.1
    done
}

# drag_row ROW [double]: presses on the text of the ACTOR list's row (with "double", as
# the second press of a double click), moves left in small steps past the drag distance
# and on to the middle of the receiver's box, and lets go once the receiver has answered
# two positions: the second is sent only after the source had the answer to the first,
# which told it the drop is welcome.
drag_row() {
    local y step click=()
    y=$(row_centre "$1")
    [ "${2:-}" != double ] || click=(click 1)
    xdotool mousemove "$TEXT_X" "$y" "${click[@]}" mousedown 1
    for step in 2 4 6 8 12 16 24 32 48 64; do
        xdotool mousemove $((TEXT_X - step)) "$y"
    done
    xdotool mousemove $((RECEIVER_X + RECEIVER_WIDTH / 2)) $((RECEIVER_Y + RECEIVER_HEIGHT / 2))
    nudge_until_answered "$(answered)"
    nudge_until_answered "$(answered)"
    xdotool mouseup 1
}

single=$(catalogue_line "$1" ACTOR 1)
drag_row 1
expect_eventually "an entry carries its line" "$single" cat "$WORK/dropped"

block="$(catalogue_line "$1" ACTOR 2)
$(catalogue_line "$1" ACTOR 4)
$(catalogue_line "$1" CAR 0)
$(catalogue_line "$1" РАЗНОЕ 32)"
drag_row 4
expect_eventually "a ticked entry carries the block" "$single
$block" cat "$WORK/dropped"

# A double click that goes on into a drag drags the entry, and the pick stays on it.
double=$(catalogue_line "$1" ACTOR 3)
drag_row 3 double
expect_eventually "a drag from a double click carries its entry's line" "$single
$block
$double" cat "$WORK/dropped"
xdotool windowfocus --sync "$WINDOW"
keys Tab ctrl+c
expect_eventually "the line box holds the double-clicked entry's line" "$double" clipboard
keys shift+Tab

# The picked entry's line, edited in the line box, goes in the block as the box holds it.
# The click is aside from where the drag will press, which must not make a double click
# of the two however long the typing between them takes.
xdotool windowfocus --sync "$WINDOW"
xdotool mousemove $((TEXT_X + 40)) "$(row_centre 2)" click 1
keys Tab End
type_text " MY EDIT"
edited="$(catalogue_line "$1" ACTOR 2) MY EDIT
$(echo "$block" | tail -n +2)"
drag_row 2
expect_eventually "the block keeps the edit of the picked entry's line" "$single
$block
$double
$edited" cat "$WORK/dropped"

# The main window still takes keys: the drags left no grab behind.
xdotool windowfocus --sync "$WINDOW"
keys alt+x
expect_exit 0
