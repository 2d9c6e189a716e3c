#!/bin/bash
# Builds the .deb from a finished build tree into a throw-away folder and checks what
# it installs. Usage: check-deb.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
shopt -s nullglob
debs=("$work"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    echo "expected one .deb, found ${#debs[@]}" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
deb=${debs[0]}

failed=0
listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $NF}' <<<"$listing")
for path in \
    ./usr/bin/scenarnik \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/icons/hicolor/32x32/apps/$id.png" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/metainfo/$id.metainfo.xml"; do
    if ! grep -qxF "$path" <<<"$contents"; then
        echo "missing from the package: $path" >&2
        failed=1
    fi
done
if ! grep -q '^-rwxr-xr-x root/root .* \./usr/bin/scenarnik$' <<<"$listing"; then
    echo "usr/bin/scenarnik is not an executable owned by root" >&2
    failed=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
    if ! grep -qE "(^|, )$package( |,|$)" <<<"$depends"; then
        echo "Depends lacks $package: $depends" >&2
        failed=1
    fi
done
for field in Maintainer Description; do
    if [ -z "$(dpkg-deb -f "$deb" "$field")" ]; then
        echo "empty $field field" >&2
        failed=1
    fi
done

# The installed tree as a software centre reads it: metainfo, desktop entry and icons together.
dpkg-deb -x "$deb" "$work/root"
if ! appstreamcli validate-tree --no-net "$work/root"; then
    failed=1
fi

exit $failed
