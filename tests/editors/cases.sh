# What the editor tests type and what they expect, sourced by them: the program's path in
# $1 becomes $scenarnik, snippet_writer's in $2 $writer. The lines expected come from the
# program's --list, and from $hostile for the triggers of the lines given to the writer.

scenarnik=$1
writer=$2

# $PLAYER_ACTOR and doubled spaces; double quotes in the description; double quotes in the
# line; a variable given a value and a space at the end; X Y Z left as they are; then the
# hostile lines.
expand_only=(07FE 0729 0245 0432 0376 F001 F002 F003 F004 F005)
# X Y Z amid the line, with doubled spaces about them: typed over with this point.
typed_trigger=01B0
point=(2488.56 -1666.84 13.34)

# What one editor or another would read as syntax, for snippet_writer.
hostile=$(cat <<'ROWS'
Черта, скобки и доллары.	F001: a\b \$c \\ {d} }e{ ${ $
Код для каждого редактора.	F002: `!p snip.rv = "p"` `!v 1+1` `echo sh` `(kill-emacs)`
Поля и переменные редакторов.	F003: ${1:x} $0 $1 $TM_FILENAME ${VISUAL} $$
Строки файлов сниппетов.	F004: # -- endsnippet snippet priority 1
Буквы в словах, "кавычки" и \ в описании.	F005: XYZ X.X $X Xavier Z Y X
ROWS
)

line_of() {
    { "$scenarnik" --list | cut -f4; cut -f2 <<<"$hostile"; } |
        awk -v opcode="$1" 'index($0, opcode ":") == 1 && !found { print; found = 1 }'
}

# check_expansions OUT MODE: OUT holds the line typed over, then "column N", where the
# cursor stood after the last number (counted from 0), then the other expanded lines in
# the order typed, then the mode or file type the snippets were used in.
check_expansions() {
    local out=$1 mode=$2 failed=0 got line before expected trigger i=2
    mapfile -t got <"$out"
    line=$(line_of "$typed_trigger")
    before=${line%% X Y Z *}
    expected="$before ${point[0]} ${point[1]} ${point[2]} ${line#* X Y Z }"
    if [ "${got[0]}" != "$expected" ]; then
        printf '%s typed over gave\n  [%s]\nnot\n  [%s]\n' "$typed_trigger" "${got[0]}" "$expected" >&2
        failed=1
    fi
    local column="column $((${#before} + 1 + ${#point[0]} + 1 + ${#point[1]} + 1 + ${#point[2]}))"
    if [ "${got[1]}" != "$column" ]; then
        echo "after the last number the cursor stood at ${got[1]}, not at $column" >&2
        failed=1
    fi
    for trigger in "${expand_only[@]}"; do
        expected=$(line_of "$trigger")
        if [ "${got[i]-}" != "$expected" ]; then
            printf '%s expanded to\n  [%s]\nnot\n  [%s]\n' "$trigger" "${got[i]-}" "$expected" >&2
            failed=1
        fi
        i=$((i + 1))
    done
    if [ "${got[i]-}" != "$mode" ] || [ ${#got[@]} -ne $((i + 1)) ]; then
        echo "not the $mode the script was in, or more lines than typed:" >&2
        cat "$out" >&2
        failed=1
    fi
    return $failed
}
