#!/bin/bash
# manpage.cmake on a help text that holds what roff and CMake lists take for markup:
# lines starting with a dot or an apostrophe, backslashes, semicolons, an unmatched
# bracket, a second usage line, an option whose text goes on, and example commands.
# Usage: test-manpage.sh CMAKE
set -euo pipefail

cmake=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/help.txt" <<'HELP'
Использование: scenarnik [ПАРАМЕТР]...
         или:  scenarnik --find СЛОВА...
Справочник; строки [без пары скобки.

  -h, --help          показать эту справку и выйти
      --list          вывести всё: РАЗДЕЛ<TAB>НОМЕР;
                      по одной на строку
      --find СЛОВА... найти
Пример:
  scenarnik --list | fzf | cut -f4
  printf 'a\tb\n'
.точка в начале строки
'апостроф в начале строки
\fBне разметка\fR и \\ две черты
HELP
cat >"$work/scenarnik" <<PROGRAM
#!/bin/sh
case "\$1" in
--version) echo "scenarnik 9.9" ;;
--help) cat "$work/help.txt" ;;
*) exit 2 ;;
esac
PROGRAM
chmod +x "$work/scenarnik"
echo '<release version="9.9" date="2000-01-02"/>' >"$work/metainfo.xml"
printf '.SH ДОБАВЛЕНО\nРаздел из репозитория.\n' >"$work/sections.roff"

"$cmake" -DBINARY="$work/scenarnik" -DMETAINFO="$work/metainfo.xml" -DSUMMARY=проба \
    -DSECTIONS="$work/sections.roff" -DOUTPUT="$work/scenarnik.1.gz" -P "$here/manpage.cmake"

failed=0
bash "$here/check-manpage.sh" "$work/scenarnik" "$work/scenarnik.1.gz" || failed=1
if ! zcat "$work/scenarnik.1.gz" | grep -qx '\.TH SCENARNIK 1 "2000-01-02" "scenarnik 9\.9" "Сценарник"'; then
    echo "the page's title line lacks the program's version or its release date:" >&2
    zcat "$work/scenarnik.1.gz" | head -1 >&2
    failed=1
fi
# An example command keeps a line of its own, to be copied whole.
if ! LC_ALL=C.UTF-8 MANWIDTH=100 man -E UTF-8 -l "$work/scenarnik.1.gz" \
        | grep -qx ' *scenarnik --list | fzf | cut -f4'; then
    echo "the example command does not keep its line" >&2
    failed=1
fi
# The sections kept in the repository follow the help text.
if ! zcat "$work/scenarnik.1.gz" | tail -n 2 | tr '\n' '|' | grep -qx '\.SH ДОБАВЛЕНО|Раздел из репозитория\.|'; then
    echo "the sections kept in the repository are not at the page's end" >&2
    failed=1
fi
exit $failed
