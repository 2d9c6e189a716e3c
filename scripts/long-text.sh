# Sourced by scripts/bench, after display.sh, drive.sh and a start_display: what a long
# one-line text in a coordinate box costs, against its length. For each length the
# program starts afresh, the text is pasted into the Y box and the focus left there:
#   idle CPU   % of one core over 5 s with no input at all (the caret would blink);
#   pick       ms from a click on an ACTOR entry to Enter's copy of its line on the
#              clipboard (the Y box loses the focus and is drawn again);
#   edit       ms from a key typed into the Y box to a copy from the Z box after Tab;
#   its CPU    the program's CPU time for each, in ms, which a busy machine does not
#              stretch as it stretches the time on the clock.
# A text past the boxes' limit is refused: then the box is empty and says so.

# cpu_ticks PID: user and system clock ticks the process has used.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# settle PID: returns once the process used no CPU for half a second, or after 20 s (a
# program that keeps busy with no input never settles).
settle() {
    local before now deadline=$((SECONDS + 20))
    now=$(cpu_ticks "$1")
    until before=$now && sleep 0.5 && now=$(cpu_ticks "$1") && [ "$now" == "$before" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 0
    done
}

# elapsed_until EXPECTED: ms from $started until the clipboard holds EXPECTED.
elapsed_until() {
    until [ "$(clipboard 2>/dev/null)" == "$1" ]; do sleep 0.01; done
    echo $(($(now_ms) - started))
}

# bench_long_text PROGRAM LENGTH...
bench_long_text() {
    local program=$1 length ticks hz line
    shift
    hz=$(getconf CLK_TCK)
    line=$(catalogue_line "$program" ACTOR 5)
    printf '  %12s %10s %10s %10s %10s %10s %10s\n' "characters" "idle CPU %" "pick, ms" "its CPU" \
        "edit, ms" "its CPU" "VmRSS, MiB"
    for length in "$@"; do
        run_program "$program"
        find_actor_rows
        head -c "$length" /dev/zero | tr '\0' '7' >"$WORK/long"
        xclip -selection clipboard -i <"$WORK/long"
        # The Z box's text, copied in the edit measurement; then Tab on to Y.
        keys Tab Tab Tab Tab Tab Tab Tab
        type_text "9"
        keys shift+Tab ctrl+v
        settle "$APP_PID"

        ticks=$(cpu_ticks "$APP_PID")
        sleep 5
        local idle=$((($(cpu_ticks "$APP_PID") - ticks) * 100 / (5 * hz)))

        printf 'other' | xclip -selection clipboard -i
        started=$(now_ms)
        ticks=$(cpu_ticks "$APP_PID")
        xdotool mousemove $((MAIN_X + 120)) "$(row_centre 5)" click 1 key Return
        local pick
        pick=$(elapsed_until "$line")
        settle "$APP_PID"
        local pickCpu=$((($(cpu_ticks "$APP_PID") - ticks) * 1000 / hz))

        # Back into the long text's end, without timing the way there.
        keys Tab Tab Tab Tab Tab Tab End
        settle "$APP_PID"
        started=$(now_ms)
        ticks=$(cpu_ticks "$APP_PID")
        xdotool key 8 Tab ctrl+a ctrl+c
        local edit
        edit=$(elapsed_until 9)
        settle "$APP_PID"
        local editCpu=$((($(cpu_ticks "$APP_PID") - ticks) * 1000 / hz))

        printf '  %12s %10s %10s %10s %10s %10s %10s\n' "$length" "$idle" "$pick" "$pickCpu" \
            "$edit" "$editCpu" "$(awk '$1 == "VmRSS:" { printf "%.0f", $2 / 1024 }' "/proc/$APP_PID/status")"
        keys alt+x
        await "$E2E_TIMEOUT" program_gone || stop_program
        wait "$APP_PID" 2>/dev/null || true
        APP_PID=
    done
}
