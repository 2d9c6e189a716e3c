#!/usr/bin/env bash
# The .exe as Windows sees it, read from the build machine: a GUI program that imports
# system DLLs only (Qt and the C++ runtime are inside), with its icon and its version.
# Usage: exe.sh EXE OBJDUMP WINDRES; WINEPREFIX names the prefix whose system32 holds
# the system's DLLs.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
export LC_ALL=C.UTF-8
exe=$1 objdump=$2 windres=$3
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
expect_eq() {
    if [ "$2" == "$3" ]; then echo "ok: $1"; else fail "$1: expected «$2», got «$3»"; fi
}

[ -d "${WINEPREFIX:-}/drive_c/windows/system32" ] || { echo "FAIL: WINEPREFIX names no Wine prefix" >&2; exit 1; }
system32="$WINEPREFIX/drive_c/windows/system32"

headers=$("$objdump" -p "$exe")
expect_eq "subsystem" "(Windows GUI)" "$(awk '$1 == "Subsystem" { print $3, $4 }' <<<"$headers")"

mapfile -t dlls < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
[ ${#dlls[@]} -gt 0 ] || fail "no imports found"
for dll in "${dlls[@]}"; do
    case ${dll,,} in
    qt6* | libstdc++* | libgcc* | libwinpthread*) fail "imports $dll, which would have to lie beside the .exe" ;;
    # API sets: names the system's loader maps to its own DLLs, with no file of their own.
    api-ms-win-*) ;;
    *) [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ] || fail "imports $dll, which is not a system DLL" ;;
    esac
done
[ "$failed" -eq 0 ] && echo "ok: imports only system DLLs: ${dlls[*]}"

resources=$("$windres" -i "$exe" -J coff -O rc) || { echo "FAIL: no resources" >&2; exit 1; }
grep -q 'RT_GROUP_ICON' <<<"$resources" || fail "no icon"
# The icon's 32-pixel image: a BITMAPINFOHEADER 32 wide, 64 high (picture and mask).
grep -q '^  0x28L *, 0x20L *, 0x40L' <<<"$resources" || fail "no 32-pixel icon image"
[ "$failed" -eq 0 ] && echo "ok: icon"

# value NAME: a string of the version resource, Cyrillic written back from windres's escapes.
value() {
    local raw
    raw=$(sed -n "s/^ *VALUE \"$1\", L\{0,1\}\"\(.*\)\"$/\1/p" <<<"$resources")
    printf '%b' "$(sed 's/\\x\([0-9a-f]\{4\}\)/\\u\1/g' <<<"$raw")"
}
expect_eq "FILEVERSION" "2, 0, 0, 1" "$(sed -n 's/^ *FILEVERSION //p' <<<"$resources")"
expect_eq "PRODUCTVERSION" "2, 0, 0, 0" "$(sed -n 's/^ *PRODUCTVERSION //p' <<<"$resources")"
expect_eq "FileVersion" "2.0.0.1" "$(value FileVersion)"
expect_eq "ProductVersion" "2.0" "$(value ProductVersion)"
expect_eq "FileDescription, the task bar's name for it" "Сценарник 2.0" "$(value FileDescription)"
expect_eq "ProductName" "Сценарник" "$(value ProductName)"
exit "$failed"
