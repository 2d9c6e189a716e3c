#!/bin/bash
# Checks what the package that make-deb.sh built installs, that it shows the program's
# version everywhere and that its manual page says what --help says.
# Usage: check-deb.sh DEB_DIR APP_ID
set -euo pipefail

debs=("$1"/*.deb)
deb=${debs[0]}
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
listing=$(dpkg-deb -c "$deb")
contents=$(awk '{print $NF}' <<<"$listing")
for path in \
    ./usr/bin/scenarnik \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/icons/hicolor/32x32/apps/$id.png" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    ./usr/share/man/man1/scenarnik.1.gz \
    ./usr/share/doc/scenarnik/changelog.gz \
    ./usr/share/doc/scenarnik/copyright \
    ./usr/share/doc/scenarnik/guide.ru.md \
    ./usr/share/doc/scenarnik/screenshot.png \
    ./usr/share/scenarnik/snippets/scenarnik.code-snippets \
    ./usr/share/scenarnik/snippets/UltiSnips/text_scenarnik.snippets \
    ./usr/share/scenarnik/snippets/yasnippet/text-mode/0376; do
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
recommends=$(dpkg-deb -f "$deb" Recommends)
if ! grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends"; then
    echo "Recommends lacks qt6-wayland, Qt's Wayland platform: $recommends" >&2
    failed=1
fi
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

# One version wherever a user may look: the program, the package, its changelog, its
# metainfo's newest release and its manual page.
root=$work/root
version=$("$root/usr/bin/scenarnik" --version | sed -n 's/^scenarnik \([^ ]*\)$/\1/p')
if [ -z "$version" ]; then
    echo "scenarnik --version does not say its version" >&2
    failed=1
fi
declare -A shown=(
    [package]=$(dpkg-deb -f "$deb" Version)
    [changelog]=$(zcat "$root/usr/share/doc/scenarnik/changelog.gz" | sed -n '1s/^scenarnik (\([^)]*\)).*/\1/p')
    [metainfo]=$(grep -o -m1 '<release version="[^"]*"' "$root/usr/share/metainfo/$id.metainfo.xml" | cut -d'"' -f2)
    [manual]=$(zcat "$root/usr/share/man/man1/scenarnik.1.gz" | sed -n 's/^\.TH .* "scenarnik \([^"]*\)".*/\1/p')
)
for place in "${!shown[@]}"; do
    if [ "${shown[$place]}" != "$version" ]; then
        echo "the $place says version '${shown[$place]}', the program '$version'" >&2
        failed=1
    fi
done

# The snippets the package holds are those its program writes.
snippets=$root/usr/share/scenarnik/snippets
for format in vscode ultisnips; do
    file=$snippets/scenarnik.code-snippets
    [ "$format" = vscode ] || file=$snippets/UltiSnips/text_scenarnik.snippets
    if ! "$root/usr/bin/scenarnik" --snippets "$format" | cmp -s - "$file"; then
        echo "${file#"$root"} is not what scenarnik --snippets $format writes" >&2
        failed=1
    fi
done
"$root/usr/bin/scenarnik" --snippets yasnippet "$work/yasnippet"
if ! diff -r "$work/yasnippet" "$snippets/yasnippet/text-mode" >/dev/null; then
    echo "usr/share/scenarnik/snippets/yasnippet/text-mode is not what scenarnik --snippets yasnippet writes" >&2
    failed=1
fi

if command -v man >/dev/null; then
    bash "$(dirname "$0")/check-manpage.sh" "$root/usr/bin/scenarnik" \
        "$root/usr/share/man/man1/scenarnik.1.gz" || failed=1
    # More than --help: the window and its keys, the exit status, the files (none, and
    # where the guide the package installs is) and the address for reports.
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/scenarnik.1.gz")
    address=$(dpkg-deb -f "$deb" Maintainer | sed -n 's/.*<\(.*\)>.*/\1/p')
    for wanted in ОКНО "КОД ВОЗВРАТА" ФАЙЛЫ "СООБЩЕНИЯ ОБ ОШИБКАХ" Ctrl+Shift+V \
        "не хранит настроек" /usr/share/doc/scenarnik/guide.ru.md /usr/share/scenarnik/snippets/ \
        "$address"; do
        if [[ $shown != *"$wanted"* ]]; then
            echo "the manual page does not say: $wanted" >&2
            failed=1
        fi
    done
else
    echo "man is not installed: the manual page is not read" >&2
fi

exit $failed
