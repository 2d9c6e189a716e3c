# Sourced by every Windows test: the display and Wine prefix of the desktop ctest handed
# the test (CTEST_RESOURCE_GROUP_0_DESKTOP, "id:N,slots:1"), which scripts/test-windows
# made and named in SCENARNIK_DESKTOP_N as "DISPLAY WINEPREFIX". Run by hand, outside
# such a ctest, the test keeps the DISPLAY and WINEPREFIX it was given.
if [[ ${CTEST_RESOURCE_GROUP_0_DESKTOP:-} =~ ^id:([0-9]+), ]]; then
    desktop=SCENARNIK_DESKTOP_${BASH_REMATCH[1]}
    read -r DISPLAY WINEPREFIX <<<"${!desktop:?scripts/test-windows names no desktop ${BASH_REMATCH[1]}}"
    export DISPLAY WINEPREFIX
    unset desktop
fi
