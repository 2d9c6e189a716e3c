#!/usr/bin/env bash
# A QtTest .exe under Wine at 175 %: the prefix's LogPixels at 168 while it runs, and the
# prefix's own setting put back after, for the tests that come next.
# Usage: high_dpi.sh TEST-EXE, with WINEPREFIX and DISPLAY set (scripts/test-windows).
set -uo pipefail
source "$(dirname "$0")/desktop.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] \
    || { echo "WINEPREFIX and DISPLAY must name Wine's prefix and display" >&2; exit 1; }
key='HKCU\Control Panel\Desktop'
before=$(wine reg query "$key" /v LogPixels 2>/dev/null | awk '/LogPixels/ { print $3 }' | tr -d '\r')
restore() {
    if [ -n "$before" ]; then
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$((before))" /f >/dev/null 2>&1
    else
        wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1
    fi
}
trap restore EXIT
wine reg add "$key" /v LogPixels /t REG_DWORD /d 168 /f >/dev/null 2>&1 \
    || { echo "could not set LogPixels" >&2; exit 1; }
EXPECTED_DEVICE_PIXEL_RATIO=1.75 bash "$(dirname "$0")/wine-qtest" "$1"
