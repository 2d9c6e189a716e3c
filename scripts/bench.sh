# Shared by scripts/bench and scripts/bench-windows: the start-up of the program beside
# a bare Qt window of the same shape, timed from exec to the X server's MapNotify for
# the program's window, alternating, with medians. Source it after common.sh; do not
# run it.

# bench_runs USAGE RUNS: prints RUNS, or exits with USAGE when it is not a count of 7 or more.
bench_runs() {
    if ! [[ $2 =~ ^[0-9]+$ ]] || [ "$2" -lt 7 ]; then
        echo "usage: $1, RUNS at least 7" >&2
        exit 2
    fi
    echo "$2"
}

# bench_startup RUNS: measures BENCH_PROGRAMS[0] and [1], each started as
# "${BENCH_LAUNCH[@]}" PROGRAM, whose main windows BENCH_TITLES name, on the display
# started last, and prints every run and the medians. BENCH_COLUMNS names what each run
# measures: the start-up first, then what bench_sample PID (if the caller defines it)
# prints at the moment the window is mapped.
bench_startup() {
    local runs=$1
    # The server tells xev the moment a window is mapped: no polling steals the CPU from
    # the program being timed, and the reading is as late as one pipe write.
    coproc XEV { exec stdbuf -oL xev -root -event substructure; }
    sleep 1

    echo "Start-up, $runs runs each, alternating; the first of each not counted."
    bench_measure 0 >/dev/null
    bench_measure 1 >/dev/null
    bench_header ""
    : >"$WORK/bench0"
    : >"$WORK/bench1"
    local i n result
    for ((i = 0; i < runs; i++)); do
        # Alternating the order too, so that a drift in the machine's load falls on both.
        for n in $((i % 2)) $((1 - i % 2)); do
            result=$(bench_measure "$n")
            echo "$result" >>"$WORK/bench$n"
            printf '  %-16s' "$(basename "${BENCH_PROGRAMS[$n]}")"
            printf ' %22s' $result
            echo
        done
    done
    kill "$XEV_PID" 2>/dev/null || true

    echo
    bench_header Medians
    local medians=() column
    for n in 0 1; do
        medians[n]=$(for ((column = 1; column <= ${#BENCH_COLUMNS[@]}; column++)); do
            cut -d' ' -f"$column" "$WORK/bench$n" | bench_median
        done | paste -sd' ')
        printf '  %-16s' "$(basename "${BENCH_PROGRAMS[$n]}")"
        printf ' %22.1f' ${medians[n]}
        echo
    done
    printf '  %-16s' ratio
    paste -d' ' <(tr ' ' '\n' <<<"${medians[0]}") <(tr ' ' '\n' <<<"${medians[1]}") \
        | awk '{ printf " %22.2f", $1 / $2 } END { print "" }'
}

bench_header() {
    printf '%-18s' "$1"
    printf ' %22s' "${BENCH_COLUMNS[@]}"
    echo
}

bench_median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench_measure N: starts program N and prints the milliseconds from its exec to the
# mapping of its main window, then what bench_sample prints at that moment.
bench_measure() {
    local line started mapped window sample=
    ( echo "$EPOCHREALTIME" >"$WORK/started"; exec "${BENCH_LAUNCH[@]}" "${BENCH_PROGRAMS[$1]}" >/dev/null 2>&1 ) &
    local pid=$!
    while :; do
        read -r -t 120 -u "${XEV[0]}" line || fail "no window mapped for ${BENCH_PROGRAMS[$1]}"
        [[ $line == MapNotify* ]] || continue
        mapped=$EPOCHREALTIME
        if declare -F bench_sample >/dev/null; then
            sample=$(bench_sample "$pid")
        fi
        # The mapped window is named on the event's second line; only now, so as not to
        # slow the program down, is it checked to be the program's main window (Wine
        # maps windows of its own too).
        read -r -t 5 -u "${XEV[0]}" line || fail "xev stopped"
        window=$(printf "%d" "$(sed -n "s/.*window \(0x[0-9a-f]*\),.*/\1/p" <<<"$line")")
        xdotool search --name "${BENCH_TITLES[$1]}" | grep -qx "$window" && break
    done
    started=$(<"$WORK/started")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v s="$started" -v m="$mapped" -v rest="$sample" 'BEGIN { printf "%.1f%s\n", (m - s) * 1000, rest == "" ? "" : " " rest }'
}
