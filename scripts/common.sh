# Shared by every script: installs what a fresh Debian machine lacks and builds the
# project. Source it; do not run it.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

PACKAGES=(
    g++ cmake ninja-build git pkg-config libxcb1-dev
    qt6-base-dev qt6-base-private-dev qt6-qpa-plugins qt6-wayland adwaita-qt6
    fonts-dejavu-core fonts-wine
    xvfb xauth xdotool xclip x11-utils x11-xserver-utils imagemagick openbox
    desktop-file-utils appstream dpkg-dev file lintian man-db
    valgrind
    vim-nox vim-ultisnips emacs-nox elpa-yasnippet
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi weston wl-clipboard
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

# build PRESET DIR: configures DIR with the preset of CMakePresets.json, and builds it.
build() {
    (cd "$ROOT" && cmake --preset "$1" -B "$2" >/dev/null)
    cmake --build "$2"
}
