#!/usr/bin/env bash
# --help and --version typed in a Windows console (Wine's cmd on a terminal that script(1)
# provides) answer there, in readable Cyrillic, and end by themselves with status 0.
# Usage: console.sh EXE, with WINEPREFIX set.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
export LC_ALL=C.UTF-8

exe=$(winepath -w "$1")
shown=$(mktemp)
trap 'rm -f "$shown"' EXIT
failed=0

# expect_line ARGUMENTS LINE: `scenarnik ARGUMENTS` typed in cmd ends with status 0 and
# shows LINE, once the terminal's control sequences and carriage returns are gone.
expect_line() {
    local status=0
    # Had a window opened, cmd would wait for it to close.
    timeout 120 script -qec "wine cmd /c \"$exe\" $1" /dev/null </dev/null >"$shown" || status=$?
    sed -i 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\r//g' "$shown"
    if [ "$status" -eq 0 ] && grep -qxF -- "$2" "$shown"; then
        echo "ok: $1"
    else
        echo "FAIL: $1: status $status, no line «$2» in:" >&2
        cat "$shown" >&2
        failed=1
    fi
}

expect_line --version "scenarnik 2.0"
expect_line --help "Использование: scenarnik [ПАРАМЕТР]..."
exit "$failed"
