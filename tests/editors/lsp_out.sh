# Sourced by the language-server tests once their editor has written what it saw to
# "$work/out", a line a finding: the checks of those lines against $scenarnik's catalogue.

# line_of OPCODE: the catalogue line of OPCODE.
line_of() { "$scenarnik" --list | awk -F'\t' -v opcode="$1" 'index($4, opcode ":") == 1 { print $4 }'; }

failed=0
# expect LINE: the editor wrote LINE.
expect() {
    if ! grep -qxF -- "$1" "$work/out"; then
        echo "expected the line: $1" >&2
        failed=1
    fi
}

# verdict EDITOR: fails the test, showing what EDITOR saw, where a check failed.
verdict() {
    if [ "$failed" -ne 0 ]; then
        echo "--- what $1 saw:" >&2
        cat "$work/out" >&2
        exit 1
    fi
}
