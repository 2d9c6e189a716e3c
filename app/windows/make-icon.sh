#!/usr/bin/env bash
# Remakes scenarnik.ico, the Windows icon, from the program's 32-pixel icon: the 32 and
# a 16 for the title bar and small views. Kept in the tree so that a native Windows
# build needs no ImageMagick. Run after a change of app/icons/scenarnik-32.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convert "$here/../icons/scenarnik-32.png" \( -clone 0 -resize 16x16 \) "$here/scenarnik.ico"
