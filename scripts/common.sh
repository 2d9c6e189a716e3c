# Shared by every script: installs what a fresh Debian machine lacks and builds the
# project. Source it; do not run it.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What the scripts fetch or build once per machine, outside the checkout.
CACHE_ROOT=${SCENARNIK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scenarnik}

PACKAGES=(
    g++ cmake ninja-build git pkg-config libxcb1-dev
    qt6-base-dev qt6-base-private-dev qt6-qpa-plugins qt6-wayland qt6-wayland-dev adwaita-qt6
    fonts-dejavu-core fonts-wine
    xvfb xauth xdotool xclip x11-utils x11-xserver-utils imagemagick openbox
    desktop-file-utils appstream dpkg-dev file lintian man-db
    valgrind gdb
    vim-nox vim-ultisnips emacs-nox elpa-yasnippet
    neovim elpa-eglot clang libclang-rt-14-dev
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi weston wl-clipboard
    orca
)

# install_missing PACKAGE...: installs those of the Debian packages that are missing.
install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian's deb-src entries for the Debian entries the machine already has, so that
# `apt-get source` can fetch Qt's sources from the same mirror and suites.
add_deb_src() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return 0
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

# qt_wayland_source: prints the folder of Qt's Wayland source, of the version installed,
# fetched once into the cache (apt-get source qt6-wayland). The program's own Wayland
# title bar (waylandtitle/) is built against its private headers, which Debian does not
# package.
qt_wayland_source() {
    local version dir work
    version=$(dpkg-query -W -f='${Version}' qt6-wayland-dev) || return 1
    dir=$CACHE_ROOT/qtwayland-$version
    if [ ! -f "$dir/src/client/qwaylandabstractdecoration_p.h" ]; then
        add_deb_src >&2
        echo "Fetching Qt's Wayland source (apt-get source qt6-wayland=$version)" >&2
        work=$dir.work
        rm -rf "$work"
        mkdir -p "$work"
        if ! (cd "$work" && apt-get source "qt6-wayland=$version") >"$work/source.log" 2>&1; then
            tail -n 20 "$work/source.log" >&2
            return 1
        fi
        rm -rf "$dir"
        mv "$(find "$work" -mindepth 1 -maxdepth 1 -type d -print -quit)" "$dir"
        rm -rf "$work"
    fi
    echo "$dir"
}

# build PRESET DIR: configures DIR with the preset of CMakePresets.json, with Qt's Wayland
# source for the program's own Wayland title bar (SCENARNIK_QT_WAYLAND_SOURCE, or fetched
# once), and builds it.
build() {
    local wayland=${SCENARNIK_QT_WAYLAND_SOURCE:-}
    [ -n "$wayland" ] || wayland=$(qt_wayland_source)
    (cd "$ROOT" && cmake --preset "$1" -B "$2" -DSCENARNIK_QT_WAYLAND_SOURCE="$wayland" >/dev/null)
    cmake --build "$2"
}

# stage NAME COMMAND...: runs COMMAND as one stage of a check. Where SCENARNIK_STAGES names
# a file, a line "NAME<TAB>START<TAB>SECONDS<TAB>STATUS" goes into it, START in seconds
# since SCENARNIK_STAGES_EPOCH (both set by the first script that times stages), so that
# stages run side by side show as such. Returns COMMAND's status.
stage() {
    local name=$1 started=$EPOCHSECONDS status=0
    shift
    "$@" || status=$?
    if [ -n "${SCENARNIK_STAGES:-}" ]; then
        printf '%s\t%d\t%d\t%d\n' "$name" $((started - SCENARNIK_STAGES_EPOCH)) \
            $((EPOCHSECONDS - started)) "$status" >>"$SCENARNIK_STAGES"
    fi
    return "$status"
}

# time_stages: starts timing the stages of this script and of the scripts it runs, unless
# a script that runs this one does already; succeeds only where it starts.
time_stages() {
    [ -z "${SCENARNIK_STAGES:-}" ] || return 1
    SCENARNIK_STAGES=$(mktemp)
    SCENARNIK_STAGES_EPOCH=$EPOCHSECONDS
    export SCENARNIK_STAGES SCENARNIK_STAGES_EPOCH
}

# stage_table: the stages timed so far, in the order they started, as a Markdown table,
# and the time since the timing began.
stage_table() {
    [ -s "${SCENARNIK_STAGES:-}" ] || return 0
    printf '| stage | started at | took | |\n|---|---:|---:|---|\n'
    # A stage with nothing to do (all installed, all built) is left out.
    sort -t $'\t' -k2,2n -s "$SCENARNIK_STAGES" | while IFS=$'\t' read -r name start took status; do
        [ "$took" -gt 0 ] || [ "$status" -ne 0 ] || continue
        printf '| %s | %d:%02d | %d:%02d | %s |\n' "$name" $((start / 60)) $((start % 60)) \
            $((took / 60)) $((took % 60)) "$([ "$status" -eq 0 ] && echo ok || echo "failed ($status)")"
    done
    local all=$((EPOCHSECONDS - SCENARNIK_STAGES_EPOCH))
    printf '| **in all** | | **%d:%02d** | |\n' $((all / 60)) $((all % 60))
}
