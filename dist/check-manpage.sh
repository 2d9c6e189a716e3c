#!/bin/bash
# Reads a manual page made by manpage.cmake as man shows it: groff must not complain,
# and every line of the program's --help must be in it. Usage: check-manpage.sh PROGRAM PAGE
set -euo pipefail

program=$1
page=$2
export LC_ALL=C.UTF-8 MANWIDTH=100
failed=0

warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "man warns about $page: $warnings" >&2
    failed=1
fi

# The page fills and indents the text in its own way, so white space is squeezed on both
# sides before comparing.
squeeze() { tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }
shown=$(man -E UTF-8 -l "$page" | squeeze)
while IFS= read -r line; do
    # A usage line's label becomes the heading of the synopsis.
    if [[ $line =~ ^\ *[^\ :]+:\ *(scenarnik.*)$ ]]; then
        line=${BASH_REMATCH[1]}
    fi
    wanted=$(squeeze <<<"$line")
    if [ -n "$wanted" ] && [[ $shown != *"$wanted"* ]]; then
        echo "the manual page lacks: $line" >&2
        failed=1
    fi
done < <("$program" --help)

exit $failed
