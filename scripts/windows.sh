# Shared by scripts/windows and scripts/test-windows: the mingw-w64 toolchain, Wine, and
# a static Qt kit for x86_64-w64-mingw32 built once from Debian's own Qt source and kept
# outside the checkout. Source it after common.sh; do not run it.

QT_VERSION=6.4.2
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64
    qt6-base-dev-tools dpkg-dev xz-utils
)
PACKAGES+=("${WINDOWS_PACKAGES[@]}")

# The kit's configuration: what the program and its tests need and nothing more.
# Debian's cleaned source lacks src/3rdparty/wintab (tablet events); with direct2d off,
# directwrite3 must go too or the program fails to link.
KIT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DFEATURE_static_runtime=ON
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_freetype=OFF
)

CACHE_ROOT=${SCENARNIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scenarnik}
TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
KIT_KEY=$(printf '%s\n' "$QT_VERSION" "${KIT_OPTIONS[@]}" | cat - "$TOOLCHAIN" | sha256sum | cut -c1-12)
KIT="$CACHE_ROOT/qt-$QT_VERSION-mingw64-static-$KIT_KEY"

# Debian's deb-src entries for the Debian entries the machine already has, so that
# `apt-get source` can fetch Qt's source from the same mirror and suites.
add_deb_src() {
    apt-cache showsrc qt6-base >/dev/null 2>&1 && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    local deb822=/etc/apt/sources.list.d/debian.sources
    if [ -f "$deb822" ]; then
        echo "Adding deb-src entries beside $deb822"
        sed 's/^Types: deb$/Types: deb-src/' "$deb822" \
            | "${sudo[@]}" tee /etc/apt/sources.list.d/scenarnik-deb-src.sources >/dev/null
    else
        echo "Adding deb-src entries beside /etc/apt/sources.list"
        grep -E '^deb [^[:space:]]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
            | "${sudo[@]}" tee /etc/apt/sources.list.d/scenarnik-deb-src.list >/dev/null
    fi
    "${sudo[@]}" apt-get update -qq
}

# Prints every 5 % of a ninja build, so a 40-minute build shows it is alive.
ninja_progress() {
    awk -v label="$1" '
        match($0, /^\[[0-9]+\/[0-9]+\]/) {
            split(substr($0, 2, RLENGTH - 2), n, "/")
            pct = int(100 * n[1] / n[2])
            if (pct >= next_pct) { printf "%s: %d%% (%d of %d)\n", label, pct, n[1], n[2]; fflush(); next_pct = pct + 5 }
        }
        /error:|FAILED/ { print; fflush() }'
}

ensure_kit() {
    mkdir -p "$CACHE_ROOT"
    # Two runs at once would build into one folder: the second waits for the first.
    local lock
    exec {lock}>"$KIT.lock"
    flock "$lock"
    if [ -f "$KIT/.complete" ]; then
        echo "Qt kit: $KIT"
        flock -u "$lock"
        return 0
    fi
    local work="$KIT.work"
    # An interrupted build goes on where it stopped.
    if [ -f "$work/build/build.ninja" ]; then
        echo "Going on with the static Qt $QT_VERSION kit for Windows in $work"
    else
        configure_kit "$work" || return 1
    fi
    cmake --build "$work/build" 2>&1 | tee "$work/build.log" | ninja_progress "Qt kit"
    [ "${PIPESTATUS[0]}" -eq 0 ] || { tail -n 40 "$work/build.log" >&2; return 1; }
    cmake --install "$work/build" >/dev/null
    touch "$KIT/.complete"
    rm -rf "$work"
    flock -u "$lock"
    echo "Qt kit ready: $KIT"
}

# Qt 6.4.2's Windows platform plugin does not compile with OpenGL off: one function
# asks about the dynamic OpenGL loader, which stays on, without the OpenGL it loads.
patch_kit_source() {
    sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
        "$1/src/plugins/platforms/windows/qwindowswindow.cpp"
}

configure_kit() {
    local work=$1
    add_deb_src
    echo "Building the static Qt $QT_VERSION kit for Windows once (about 40 minutes on two cores)"
    echo "into $KIT"
    rm -rf "$work" "$KIT"
    mkdir -p "$work"
    (cd "$work" && apt-get source qt6-base >"$work/source.log" 2>&1) \
        || { tail -n 20 "$work/source.log" >&2; return 1; }
    local src
    src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n 1)
    [ -n "$src" ] || { echo "apt-get source qt6-base gave no Qt $QT_VERSION source" >&2; return 1; }
    patch_kit_source "$src"

    # The kit remembers its toolchain file by path, so it keeps its own copy.
    mkdir -p "$KIT"
    cp "$TOOLCHAIN" "$KIT/mingw-w64-x86_64.cmake"
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$KIT/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$KIT" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${KIT_OPTIONS[@]}" >"$work/configure.log" 2>&1 \
        || { tail -n 40 "$work/configure.log" >&2; return 1; }
}

# configure_windows DIR [extra cmake arguments...]: a cross build of the project with the kit.
configure_windows() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$KIT/lib/cmake/Qt6/qt.toolchain.cmake" "$@" >/dev/null
}

# A Wine prefix of its own under DIR, made afresh, with Wine's fonts in it: Debian's Wine
# leaves windows/Fonts empty, and Qt would then fall back to whatever the host has.
# Nothing may offer to download Mono or Gecko. Uses DISPLAY if set.
fresh_wine_prefix() {
    export WINEPREFIX="$1/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    echo "Making a fresh Wine prefix: $WINEPREFIX"
    wineboot --init >"$1/wineboot.log" 2>&1 || { cat "$1/wineboot.log" >&2; return 1; }
    wineserver --wait
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
}
