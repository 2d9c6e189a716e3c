# The program on the display of scripts/display.sh driven as a user drives it, with
# xdotool, and its clipboard read with xclip: for scripts/screenshot, scripts/bench and
# the end-to-end tests. Source it after display.sh; do not run it. Keys go out without
# pauses, since the program reads them in order.

keys() {
    xdotool key --delay 40 "$@"
}

type_text() {
    xdotool type --delay 40 -- "$1"
}

# The everyday path with keys only, from the ACTOR list with the focus: entry 7, the
# point 100.5 -20 10 typed into X, Y, Z, "применить", then "копировать".
TYPICAL_LINE="0376: @18 = create random actor 100.5 -20 10"
typical_apply_keys() {
    keys Home Down Down Down Down Down Down Down
    keys Tab Tab Tab Tab Tab
    type_text "100.5"
    keys Tab
    type_text "-20"
    keys Tab
    type_text "10"
    keys Tab space
}
typical_use_keys() {
    typical_apply_keys
    keys shift+Tab shift+Tab shift+Tab shift+Tab space
}

clipboard() {
    xclip -selection clipboard -o -t UTF8_STRING
}

# catalogue_line PROGRAM HEADING POSITION: the entry's script line, as --list prints it.
catalogue_line() {
    "$1" --list | awk -F '\t' -v heading="$2" -v position="$3" \
        '$1 == heading && $2 == position { print $4 }'
}

now_ms() {
    local t=${EPOCHREALTIME/[.,]/}
    echo $((t / 1000))
}

# find_actor_rows: sets MAIN_X and MAIN_Y, the main window's place on the screen, and
# ACTOR_TOP, the top of the ACTOR list's first row in the window: the first pixel that
# Home changes in a column across the list, whatever height the menu bar above takes.
# Home picks ACTOR 0.
find_actor_rows() {
    local before
    eval "$(xdotool getwindowgeometry --shell "$WINDOW" | sed 's/^/MAIN_/')"
    wait_settled "$WINDOW"
    before=$(actor_column)
    keys Home
    wait_settled "$WINDOW"
    # diff says 1 when the pictures differ, as they should.
    ACTOR_TOP=$( (diff <(echo "$before") <(actor_column) || true) \
        | sed -n 's/^> 0,\([0-9]*\):.*/\1/p' | head -n 1)
    [ -n "$ACTOR_TOP" ] || fail "Home changed nothing in the ACTOR list"
}

# One column of the window's pixels across the ACTOR list, one line per pixel.
actor_column() {
    import -window "$WINDOW" -crop 1x200+200+0 txt:-
}

# row_centre ROW: the screen's y of the middle of the ACTOR list's row (13 pixels a row).
row_centre() {
    echo $((MAIN_Y + ACTOR_TOP + 13 * $1 + 6))
}
