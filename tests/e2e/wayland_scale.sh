#!/usr/bin/env bash
# The program on weston at twice the scale, with its own title bar: a native client that
# draws its 410 × 700 window into a buffer of 820 × 1400 pixels, not one the compositor
# scales up; and its title bar's close button ends it.
source "$(dirname "$0")/lib.sh"
setup_e2e
source "$(dirname "$0")/weston.sh"
BINARY=$1

# An output of 640 × 800 at scale 2: 1280 × 1600 pixels of the X screen.
start_weston 1280x1600x24 --scale=2 --width=640 --height=800

# buffer_size: "WIDTH HEIGHT" of the buffer last attached to the main window's surface,
# the first the program gave an xdg_surface, as WAYLAND_DEBUG shows the requests.
buffer_size() {
    awk '
        function object(kind) {
            match($0, kind "@[0-9]+")
            return substr($0, RSTART, RLENGTH)
        }
        !surface && /-> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ { surface = object("wl_surface") }
        /-> wl_shm_pool@[0-9]+\.create_buffer\(/ {
            split($0, arguments, ", ")
            size[object("wl_buffer")] = arguments[3] " " arguments[4]
        }
        surface && index($0, "-> " surface ".attach(") { attached = size[object("wl_buffer")] }
        END { print attached }' "$WORK/protocol.txt"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
WAYLAND_DEBUG=1 QT_QPA_PLATFORM=wayland "$BINARY" >"$WORK/protocol.txt" 2>&1 &
APP_PID=$!
E2E_TIMEOUT=30 expect_eventually "the window's outer size" "410 700" toplevel_size
expect_eventually "its buffer" "820 1400" buffer_size

# The close button's middle, 17 pixels from the window's right edge and 15 from its top,
# in pixels of the X screen.
read -r x y width _ <<<"$(toplevel)"
xdotool mousemove $((2 * (x + width - 17))) $((2 * (y + 15))) click 1
expect_exit 0
