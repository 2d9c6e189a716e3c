# Shared by the scripts that build and test the Windows .exe, and by scripts/qt-kit.
# Source it after common.sh; do not run it.

# Beside PACKAGES: the mingw-w64 cross compiler, what the static Qt kit's build takes
# (Qt's host tools, Debian's source tools, patch, xz), and Wine to run the tests.
WINDOWS_PACKAGES=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev-tools dpkg-dev patch xz-utils
    wine wine64
)

# configure_windows DIR: makes the Qt kit ready (scripts/qt-kit, which builds it once),
# exports its folder as SCENARNIK_QT_KIT and configures DIR with the windows preset.
configure_windows() {
    local dir=$1 fresh=()
    SCENARNIK_QT_KIT=$("$ROOT/scripts/qt-kit")
    export SCENARNIK_QT_KIT
    # A folder configured with another kit would go on finding that kit's Qt in its cache.
    if [ -f "$dir/CMakeCache.txt" ] \
        && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$SCENARNIK_QT_KIT/lib/cmake/Qt6/qt.toolchain.cmake" \
            "$dir/CMakeCache.txt"; then
        echo "$dir was configured with another Qt kit: configuring it afresh"
        fresh=(--fresh)
    fi
    (cd "$ROOT" && cmake --preset windows -B "$dir" "${fresh[@]}" >/dev/null)
}

# build_windows DIR: configures DIR as configure_windows does and builds all of it.
build_windows() {
    configure_windows "$1"
    cmake --build "$1"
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
