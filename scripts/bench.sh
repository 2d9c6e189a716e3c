# Shared by scripts/bench and scripts/bench-windows: the start-up of the program beside
# bare Qt windows of the same shape, alternating, with medians and their spread. Source
# it after common.sh; do not run it.

# bench_runs USAGE RUNS: prints RUNS, or exits with USAGE when it is not a count of 7 or more.
bench_runs() {
    if ! [[ $2 =~ ^[0-9]+$ ]] || [ "$2" -lt 7 ]; then
        echo "usage: $1, RUNS at least 7" >&2
        exit 2
    fi
    echo "$2"
}

# bench_startup --runs RUNS --measure FUNCTION --column NAME... -- PROGRAM...: measures
# each program RUNS times, in turn, and prints every run, then the medians with the lower
# and upper quartiles, and the ratio of the first program's medians to each other
# program's. FUNCTION N PROGRAM starts program N, waits for what is measured and prints
# one number for each --column.
bench_startup() {
    local runs= measure= columns=() programs=()
    while [ $# -gt 0 ]; do
        case $1 in
        --runs) runs=$2 ;;
        --measure) measure=$2 ;;
        --column) columns+=("$2") ;;
        --)
            shift
            programs=("$@")
            break ;;
        *) fail "bench_startup: unknown parameter $1" ;;
        esac
        shift 2
    done
    [ -n "$runs" ] && [ -n "$measure" ] && [ ${#columns[@]} -gt 0 ] && [ ${#programs[@]} -gt 0 ] \
        || fail "bench_startup: --runs, --measure, --column and the programs are all needed"
    local count=${#programs[@]}
    echo "Start-up, $runs runs each, in turn; the first of each not counted."
    local n i k
    for ((n = 0; n < count; n++)); do
        "$measure" "$n" "${programs[n]}" >/dev/null
        : >"$WORK/bench$n"
    done
    bench_header "" "${columns[@]}"
    local result
    for ((i = 0; i < runs; i++)); do
        # The order turns each round, so that a drift in the machine's load falls on all.
        for ((k = 0; k < count; k++)); do
            n=$(((i + k) % count))
            result=$("$measure" "$n" "${programs[n]}")
            echo "$result" >>"$WORK/bench$n"
            bench_row "$(basename "${programs[n]}")" "%22s" $result
        done
    done

    echo
    bench_header "Medians (quartiles)" "${columns[@]}"
    local medians=() shown column median lower upper
    for ((n = 0; n < count; n++)); do
        shown=()
        for ((column = 1; column <= ${#columns[@]}; column++)); do
            read -r median lower upper < <(cut -d' ' -f"$column" "$WORK/bench$n" | bench_quartiles)
            medians[n]+="${medians[n]:+ }$median"
            shown+=("$(printf '%.1f(%.1f-%.1f)' "$median" "$lower" "$upper")")
        done
        bench_row "$(basename "${programs[n]}")" "%22s" "${shown[@]}"
    done
    for ((n = 1; n < count; n++)); do
        bench_row "ratio to $(basename "${programs[n]}")" "%22.3f" $(
            paste -d' ' <(tr ' ' '\n' <<<"${medians[0]}") <(tr ' ' '\n' <<<"${medians[n]}") \
                | awk '{ print $1 / $2 }')
    done
}

# bench_row NAME FORMAT VALUE...: one line of the table.
bench_row() {
    local name=$1 format=$2
    shift 2
    printf '  %-24s' "$name"
    printf " $format" "$@"
    echo
}

# bench_header TITLE COLUMN...
bench_header() {
    printf '%-26s' "$1"
    shift
    printf ' %22s' "$@"
    echo
}

# The median, then the lower and upper quartiles (the medians of either half).
bench_quartiles() {
    sort -g | awk '
        function median(from, to,   n) { n = to - from + 1; return (n % 2) ? v[from + (n - 1) / 2] : (v[from + n / 2 - 1] + v[from + n / 2]) / 2 }
        { v[NR] = $1 }
        END { half = int(NR / 2); print median(1, NR), median(1, half), median(NR - half + 1, NR) }'
}
