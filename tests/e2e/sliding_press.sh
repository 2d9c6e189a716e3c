#!/usr/bin/env bash
# A press on a tick box only ticks, however the mouse moves before the release: with the
# real mouse, a short slide onto the next row and a long sweep below the list leave the
# pick, the edited line box and the list's scroll as they were. The ticked block and
# Enter send the line as the user edited it.
source "$(dirname "$0")/lib.sh"
setup_e2e
start_program "$1"
find_actor_rows
TEXT_X=$((MAIN_X + 120))
BOX_X=$((MAIN_X + 17))

# ACTOR 1 ticked from the keys, ACTOR 3 picked by its text, its line edited in the box.
keys Down space
xdotool mousemove "$TEXT_X" "$(row_centre 3)" click 1
keys Tab End
type_text " MY EDIT"
edited="$(catalogue_line "$1" ACTOR 3) MY EDIT"

# press_on_box ROW DY: presses on the row's box, moves DY pixels down in steps, stays a
# moment where the list would scroll by itself, and lets go there.
press_on_box() {
    local y step
    y=$(row_centre "$1")
    xdotool mousemove "$BOX_X" "$y" mousedown 1
    for step in $(seq 3 3 "$2"); do
        xdotool mousemove "$BOX_X" $((y + step))
    done
    sleep 0.5
    xdotool mouseup 1
}

press_on_box 3 9
keys Return
expect_eventually "after a short slide, Enter copies the edited line" "$edited" clipboard
keys ctrl+shift+c
expect_eventually "both ticks, the picked entry's line as edited" "$(catalogue_line "$1" ACTOR 1)
$edited" clipboard

press_on_box 3 120
keys Return
expect_eventually "after a sweep below the list, still the edited line" "$edited" clipboard
keys ctrl+shift+c
expect_eventually "ACTOR 3's tick cleared" "$(catalogue_line "$1" ACTOR 1)" clipboard

# Unscrolled: the sixth row is still ACTOR 5 (clicked at its right, clear of the note
# that the copy left under the picked row).
xdotool mousemove $((MAIN_X + 300)) "$(row_centre 5)" click 1
keys Return
expect_eventually "the list did not scroll" "$(catalogue_line "$1" ACTOR 5)" clipboard

keys alt+x
expect_exit 0
