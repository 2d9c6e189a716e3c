#!/usr/bin/env bash
# scripts/qt-kit on a stand-in: a stub Qt source made from the lines the repository's
# patches expect, and a stub cmake that configures, builds and installs a few files.
# Nothing is installed or fetched and no Qt is built: the test takes seconds.
# Usage: qt-kit.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
unset SCENARNIK_QT_KIT_ARCHIVE
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

fail() {
    echo "FAIL: $*" >&2
    echo "--- its standard error:" >&2
    sed 's/^/    /' "$tmp/err" >&2
    failed=1
}

# expect WHAT COMMAND...: COMMAND must succeed.
expect() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# A checkout of our own, whose scripts, toolchain file and patches a case may change.
repo=$tmp/repo
fresh_repo() {
    rm -rf "$repo"
    mkdir -p "$repo"
    cp -a "$source_dir/scripts" "$source_dir/cmake" "$repo/"
}
fresh_repo

bin=$tmp/bin
mkdir "$bin"
# Every package counts as installed, and nothing may be fetched.
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "$0 $* ran in a test" >&2\nexit 1\n' >"$bin/apt-get"
cp "$bin/apt-get" "$bin/apt-cache"
printf '#!/bin/sh\necho "${STUB_MULTIARCH:-stub-multiarch}"\n' >"$bin/dpkg-architecture"
cat >"$bin/cmake" <<'EOF'
#!/usr/bin/env bash
# cmake as scripts/qt-kit calls it: configure (-S -B), --build, --install. Every call
# goes to $STUB_CALLS.
set -euo pipefail
echo "cmake $*" >>"$STUB_CALLS"
case $1 in
--build)
    if [ -n "${STUB_BUILD_FAILS:-}" ]; then
        for ((i = 1; i <= 60; i++)); do echo "[$i/100] Building CXX object file$i.obj"; done
        echo "FAILED: qwindowswindow.cpp.obj"
        echo "qwindowswindow.cpp:2296:5: error: the stand-in build fails here"
        exit 1
    fi
    for ((i = 1; i <= 4; i++)); do echo "[$i/4] Building CXX object file$i.obj"; done
    touch "$2/built"
    ;;
--install)
    [ -f "$2/built" ] || { echo "nothing built" >&2; exit 1; }
    prefix=$(<"$2/prefix")
    mkdir -p "$prefix/lib/cmake/Qt6"
    echo "# the stand-in kit" >"$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
    ;;
*)
    build= prefix=
    while [ $# -gt 0 ]; do
        case $1 in
        -B) build=$2; shift ;;
        -DCMAKE_INSTALL_PREFIX=*) prefix=${1#*=} ;;
        esac
        shift
    done
    mkdir -p "$build"
    echo "$prefix" >"$build/prefix"
    : >"$build/build.ninja"
    ;;
esac
EOF
chmod +x "$bin"/*

# make_source DIR: a stand-in Qt source whose files hold, in order, the lines that the
# patches' hunks expect, so that the patches apply to it as they stand.
make_source() {
    rm -rf "$1"
    local file
    for file in $(sed -n 's|^+++ b/||p' "$repo"/scripts/qt-6.4.2-*.patch); do
        mkdir -p "$1/$(dirname "$file")"
    done
    awk -v dir="$1" '
        /^@@ / {
            split($2, o, ","); split($3, n, ",")
            old = (2 in o) ? o[2] : 1; new = (2 in n) ? n[2] : 1
            next
        }
        old > 0 || new > 0 {
            c = substr($0, 1, 1)
            if (c == " " || c == "-") { print substr($0, 2) >> file; old-- }
            if (c == " " || c == "+") new--
            next
        }
        /^\+\+\+ b\// { file = dir "/" substr($2, 3) }
    ' "$repo"/scripts/qt-6.4.2-*.patch
}

cache=$tmp/cache
# kit ARGS...: the checkout's scripts/qt-kit on the stand-ins, its standard output in
# $tmp/out, standard error in $tmp/err, cmake's calls in $tmp/calls, status in $status.
kit() {
    rm -f "$tmp/calls"
    status=0
    PATH="$bin:$PATH" SCENARNIK_CACHE=$cache SCENARNIK_QT_SOURCE=$tmp/qt-source \
        STUB_CALLS=$tmp/calls "$repo/scripts/qt-kit" "$@" </dev/null >"$tmp/out" 2>"$tmp/err" || status=$?
}
configured() { grep -q '^cmake -S ' "$tmp/calls" 2>/dev/null; }
cmake_ran() { [ -s "$tmp/calls" ]; }
said() { grep -qF -- "$1" "$tmp/err"; }
printed() { [ "$(cat "$tmp/out")" == "$1" ]; }
status_is() { [ "$status" -eq "$1" ]; }
status_not() { [ "$status" -ne "$1" ]; }
no() { ! "$@"; }

make_source "$tmp/qt-source"
kit --name
name=$(cat "$tmp/out")
kit_dir=$cache/$name
expect "--name prints the kit's folder name" grep -qxE 'qt-6\.4\.2-mingw64-static-[0-9a-f]{12}' "$tmp/out"
expect "--name builds nothing" no cmake_ran
expect "--name makes no cache" no test -e "$cache"

# Whatever goes into the kit gives another key.
while IFS='|' read -r what change; do
    fresh_repo
    eval "$change"
    kit --name
    expect "another key for $what" no printed "$name"
done <<'EOF'
a changed patch|sed -i '0,/^+[^+]/ s/$/ /' "$repo"/scripts/qt-6.4.2-*.patch
one more patch|cp "$repo"/scripts/qt-6.4.2-windows-no-opengl.patch "$repo/scripts/qt-6.4.2-zz-more.patch"
a changed toolchain file|echo '# changed' >>"$repo/cmake/mingw-w64-x86_64.cmake"
another host's multiarch|export STUB_MULTIARCH=aarch64-linux-gnu
EOF
unset STUB_MULTIARCH
fresh_repo
kit --name
expect "the same checkout, the same key" printed "$name"

# A source the patch was not made for stops the script before Qt is configured.
while IFS='|' read -r what change; do
    make_source "$tmp/qt-source"
    eval "$change"
    kit
    expect "$what: fails" status_not 0
    expect "$what: names the patch" said "applying qt-6.4.2-windows-no-opengl.patch failed"
    expect "$what: stops before configuring" no cmake_ran
    expect "$what: no kit" no test -e "$kit_dir/.complete"
done <<'EOF'
a source without the patch's lines|find "$tmp/qt-source" -type f -exec sed -i '/QT_CONFIG(dynamicgl)/d' {} +
a source patched already|patch -s -d "$tmp/qt-source" -p1 -i "$repo"/scripts/qt-6.4.2-windows-no-opengl.patch
EOF
make_source "$tmp/qt-source"

# A failing build prints the step and the end of its log, and leaves no kit; the next
# run goes on with that build rather than configuring again.
STUB_BUILD_FAILS=1 kit
expect "a failing build fails" status_is 1
expect "a failing build names the step" said "building Qt failed"
expect "a failing build prints its log's last lines" said "error: the stand-in build fails here"
expect "a failing build prints no kit" printed ""
expect "a failing build leaves no kit" no test -e "$kit_dir/.complete"
expect "Qt configured with the host's multiarch" grep -qF "QT_HOST_PATH_CMAKE_DIR=/usr/lib/stub-multiarch/cmake" "$tmp/calls"
expect "Qt configured with the kit's copy of the toolchain file" \
    grep -qF "CMAKE_TOOLCHAIN_FILE=$kit_dir/mingw-w64-x86_64.cmake" "$tmp/calls"
kit
expect "the next run succeeds" status_is 0
expect "the next run goes on without configuring" no configured
expect "the build's progress is shown" said "Qt kit: 100% (4 of 4)"
expect "the kit's folder is printed" printed "$kit_dir"
expect "the kit is complete" test -f "$kit_dir/.complete"
expect "the kit has its toolchain file" cmp -s "$repo/cmake/mingw-w64-x86_64.cmake" "$kit_dir/mingw-w64-x86_64.cmake"
expect "the build's folder is gone" no test -e "$kit_dir.work"
expect "a built kit says so to programs" said "qt-kit-from: build"
kit
expect "a kit in the cache is not built again" no cmake_ran
expect "a kit in the cache is printed" printed "$kit_dir"
expect "a kit in the cache says so to programs" said "qt-kit-from: cache"

# --pack: one .tar.xz whose one top folder is the kit's folder, as the cache holds it.
mkdir "$tmp/archives"
kit --pack "$tmp/archives"
archive=$tmp/archives/$name.tar.xz
expect "--pack into a folder names the archive after the kit" printed "$archive"
tar -tJf "$archive" >"$tmp/listing"
expect "the archive holds the kit's folder alone" no grep -qv "^$name/" "$tmp/listing"
expect "the archive holds the complete kit" \
    grep -qxF -e "$name/.complete" -e "$name/lib/cmake/Qt6/qt.toolchain.cmake" "$tmp/listing"
kit --pack "$tmp/kit.tar.xz"
expect "--pack FILE writes FILE" printed "$tmp/kit.tar.xz"
expect "--pack FILE says the name CI looks for" said "$name.tar.xz"
expect "--pack FILE writes the same kit" cmp -s <(tar -tJf "$tmp/kit.tar.xz") "$tmp/listing"

# Stand-in archives: another key's, a truncated one, one without a whole kit.
mkdir "$tmp/other"
tar -C "$tmp/other" -xJf "$archive"
mv "$tmp/other/$name" "$tmp/other/qt-6.4.2-mingw64-static-000000000000"
tar -C "$tmp/other" -cJf "$tmp/other-key.tar.xz" qt-6.4.2-mingw64-static-000000000000
head -c "$(($(stat -c %s "$archive") / 2))" "$archive" >"$tmp/truncated.tar.xz"
tar -C "$tmp/other" -xJf "$archive"
rm "$tmp/other/$name/.complete"
tar -C "$tmp/other" -cJf "$tmp/incomplete.tar.xz" "$name"

# --from or SCENARNIK_QT_KIT_ARCHIVE on an empty cache: what is printed, whether cmake
# ran, and what is said.
while IFS='|' read -r what how file want_status want_built want_said; do
    rm -rf "$cache"
    if [ "$how" == env ]; then
        SCENARNIK_QT_KIT_ARCHIVE=$file kit
    else
        kit --from "$file"
    fi
    expect "$what: exit status $want_status" status_is "$want_status"
    expect "$what: says «$want_said»" said "$want_said"
    if [ "$want_built" == built ]; then
        expect "$what: the kit is built" configured
    else
        expect "$what: nothing is built" no cmake_ran
    fi
    if [ "$want_status" -eq 0 ]; then
        expect "$what: the kit is printed" printed "$kit_dir"
        expect "$what: the kit is complete" test -f "$kit_dir/.complete"
    else
        expect "$what: no kit" no test -e "$kit_dir"
    fi
    expect "$what: nothing is left beside the kit" \
        test -z "$(find "$cache" -mindepth 1 -maxdepth 1 ! -name "$name" ! -name "$name.lock")"
done <<EOF
the kit's archive|arg|$archive|0|unpacked|unpacked from $archive
the kit's archive through SCENARNIK_QT_KIT_ARCHIVE|env|$archive|0|unpacked|unpacked from $archive
another key's archive|arg|$tmp/other-key.tar.xz|0|built|ignoring $tmp/other-key.tar.xz: it holds qt-6.4.2-mingw64-static-000000000000
a truncated archive|arg|$tmp/truncated.tar.xz|1|unpacked|unpacking $tmp/truncated.tar.xz failed
an archive without a whole kit|arg|$tmp/incomplete.tar.xz|1|unpacked|not a whole kit
EOF
rm -rf "$cache"
kit --from "$archive"
expect "the unpacked kit is the packed one" diff -r "$tmp/other/$name" "$kit_dir" -x .complete
expect "an unpacked kit says so to programs" said "qt-kit-from: archive"

kit --from "$tmp/no-such.tar.xz"
expect "--from a missing file fails" status_is 1
expect "--from a missing file says so" said "no archive $tmp/no-such.tar.xz"

[ "$failed" -eq 0 ] && echo "PASS" || echo "FAILED"
exit "$failed"
