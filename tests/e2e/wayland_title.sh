#!/usr/bin/env bash
# The program's own title bar on weston, which leaves title bars to its clients: the title
# and close and minimize are drawn, and nothing where Qt's own title bar has its maximize
# button; a click there and a double click on the title keep the window where it is, on
# its surface, with no request to maximize it; a drag on the title moves it, minimize asks
# weston to minimize it. Then the program alone, without its title bar beside it: Qt's
# own, whose maximize button gets the window a new surface of the same size. Last, the
# program installed from the build folder (the second argument) finds its own again, and
# keeps Qt's where the user chose it.
source "$(dirname "$0")/lib.sh"
setup_e2e
source "$(dirname "$0")/weston.sh"
BINARY=$1
BUILD_DIR=$2

start_weston 1280x1024x24

# In the title bar's own coordinates, as Qt's Wayland platform draws title bars 30 pixels
# high: buttons of 18 pixels, 6 from the top, the rightmost 8 from the window's right edge
# and each next 5 further left. Qt's own has close, maximize and minimize there.
BUTTON_TOP=6
BUTTON=18
button_left() { # SLOT WIDTH: the left edge of the button SLOT places from the right.
    echo $(($2 - 8 - 18 - $1 * 23))
}

# colours FILE X Y WIDTH HEIGHT: the distinct colours of that rectangle of the picture.
colours() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -unique-colors txt:- \
        | awk 'NR > 1 { print $3 }'
}

# look FILE SLOT: whether the button place SLOT from the right in the picture of the
# window at X Y of WIDTH shows the title bar's plain background, taken beside the icon.
look() {
    local left
    left=$(button_left "$2" "$WIDTH")
    if [ "$(colours "$1" $((X + left)) $((Y + BUTTON_TOP)) $BUTTON $BUTTON)" \
        == "$(colours "$1" $((X + 40)) $((Y + BUTTON_TOP)) 10 $BUTTON)" ]; then
        echo plain
    else
        echo drawn
    fi
}

# at SLOT: the pointer on the middle of the button place SLOT from the right.
at() {
    xdotool mousemove $((X + $(button_left "$1" "$WIDTH") + BUTTON / 2)) $((Y + BUTTON_TOP + BUTTON / 2))
}

# requests NAME: how many of the program's xdg_toplevel requests NAME WAYLAND_DEBUG showed.
requests() {
    grep -cE "^\[[0-9. ]+\] +-> xdg_toplevel@[0-9]+\.$1\(" "$WORK/protocol.txt" || true
}

# Qt's Wayland platform leaves hundreds of its own allocations at exit (see wayland.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# show WHAT PROGRAM LOG: starts PROGRAM on weston, its output to LOG, and once its window
# is there sets X, Y and WIDTH to its place and width.
show() {
    QT_QPA_PLATFORM=wayland "$2" >"$3" 2>&1 &
    APP_PID=$!
    E2E_TIMEOUT=30 expect_eventually "$1: the window's outer size" "410 700" toplevel_size
    read -r X Y WIDTH _ <<<"$(toplevel)"
}

# picture FILE: a screenshot with the pointer off the window.
picture() {
    xdotool mousemove 1000 740
    weston_screenshot "$1"
}

WAYLAND_DEBUG=1 show "its own title bar" "$BINARY" "$WORK/protocol.txt"
picture "$WORK/title.png"
cp "$WORK/title.png" "$PWD/e2e_wayland_title.png"
expect_eq "nothing where Qt's maximize button would be" plain "$(look "$WORK/title.png" 1)"
expect_eq "the close button" drawn "$(look "$WORK/title.png" 0)"
expect_eq "the minimize button" drawn "$(look "$WORK/title.png" 2)"
title_colours=$(colours "$WORK/title.png" $((X + 120)) $((Y + BUTTON_TOP)) 150 $BUTTON | wc -l)
((title_colours > 2)) || fail "no title: the title's place has $title_colours colours"
echo "ok: the title, in $title_colours colours"

before=$(surface_id)
at 1
xdotool click 1
xdotool mousemove $((X + 60)) $((Y + 15)) click --repeat 2 --delay 100 1
# A drag on the title, which weston carries out only after the program has answered the
# clicks before it.
xdotool mousedown 1
for step in 1 2 3 4 5; do
    xdotool sleep 0.05 mousemove $((X + 60 + 20 * step)) $((Y + 15 + 16 * step))
done
xdotool mouseup 1
expect_eventually "a drag on the title moves the window" \
    "$((X + 100)) $((Y + 80)) 410 700" toplevel
expect_eq "the same surface after a click where maximize was and a double click on the title" \
    "$before" "$(surface_id)"
expect_eq "no request to maximize" 0 "$(requests set_maximized)"

read -r X Y WIDTH _ <<<"$(toplevel)"
at 2
xdotool click 1
expect_eventually "minimize asks weston to minimize the window" 1 requests set_minimized
stop_app

# Alone, with no title bar of its own beside it: Qt's, and no word about it on standard
# error.
mkdir "$WORK/alone"
cp "$BINARY" "$WORK/alone/"
show alone "$WORK/alone/${BINARY##*/}" "$WORK/app.log"
picture "$WORK/qt.png"
expect_eq "alone: Qt's maximize button" drawn "$(look "$WORK/qt.png" 1)"
before=$(surface_id)
at 1
xdotool click 1
await "$E2E_TIMEOUT" remapped "$before" || fail "alone: Qt's maximize button kept the surface"
expect_eventually "alone: after Qt's maximize button the window is 410 × 700" "410 700" toplevel_size
program_gone && fail "alone: the program died"
expect_eq "alone: nothing on standard error" "" "$(cat "$WORK/app.log")"
stop_app

cmake --install "$BUILD_DIR" --prefix "$WORK/installed" >"$WORK/install.txt"
show installed "$WORK/installed/bin/${BINARY##*/}" "$WORK/app.log"
picture "$WORK/installed.png"
expect_eq "installed: nothing where Qt's maximize button would be" plain "$(look "$WORK/installed.png" 1)"
expect_eq "installed: the minimize button" drawn "$(look "$WORK/installed.png" 2)"
stop_app

QT_WAYLAND_DECORATION=bradient show "the user's choice" "$WORK/installed/bin/${BINARY##*/}" "$WORK/app.log"
picture "$WORK/chosen.png"
expect_eq "the user's choice: Qt's maximize button" drawn "$(look "$WORK/chosen.png" 1)"
