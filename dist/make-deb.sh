#!/bin/bash
# Builds the .deb from a finished build tree into OUT_DIR, which is emptied first, and
# makes sure it holds exactly one package for the checks that follow.
# Usage: make-deb.sh CPACK CPACK_CONFIG OUT_DIR
set -euo pipefail

cpack=$1
config=$2
out=$3
rm -rf "$out"
mkdir -p "$out"

"$cpack" -G DEB --config "$config" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    exit 1
}
shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "expected one .deb, found ${#debs[@]}" >&2
    cat "$out/cpack.log" >&2
    exit 1
fi
echo "${debs[0]}"
