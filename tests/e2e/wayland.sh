#!/usr/bin/env bash
# The program as a native Wayland client of Debian's weston, run on weston's X11 backend
# inside Xvfb so that xdotool's keys and clicks reach it as a seat's: the window's size,
# the Wayland clipboard both ways, and weston's maximize and full-screen keys, after
# which the window is still there, 410 × 700, working,
# with nothing said on standard error. Leaves a picture, e2e_wayland.png, in the folder it
# runs in. Then fresh starts: the size hints the compositor is told, and the first click
# on an entry followed by keys, each start ended by the title bar's close button.
source "$(dirname "$0")/lib.sh"
setup_e2e
BINARY=$1

source "$(dirname "$0")/weston.sh"
start_weston 1280x1024x24

# click_title: clicks the window's title bar, which gives it the keyboard back.
click_title() {
    local x y _
    read -r x y _ <<<"$(toplevel)"
    [ -n "$x" ] || fail "no window to click"
    xdotool mousemove $((x + 100)) $((y + 15)) click 1
}

wayland_clipboard() {
    timeout 5 wl-paste --no-newline
}

# Qt's Wayland platform leaves hundreds of its own allocations (the connection's objects,
# xkbcommon's context, clipboard offers) at exit; the program's own are checked for leaks
# by every test on X11 and offscreen.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=wayland "$1" >"$WORK/app.log" 2>&1 &
APP_PID=$!
# A sanitized build on a busy machine takes its time to connect and show.
E2E_TIMEOUT=30 expect_eventually "the window's outer size" "410 700" toplevel_size
click_title

# weston reads keys with a US keymap, so nothing is typed in Russian here.
# line_of HEADING POSITION: the entry's line.
line_of() {
    "$BINARY" --list | awk -F '\t' -v heading="$1" -v position="$2" \
        '$1 == heading && $2 == position { print $4 }'
}
keys Home Return
expect_eventually "Enter in a list puts the line on the Wayland clipboard" \
    "$(line_of ACTOR 0)" wayland_clipboard

# A point copied by another Wayland client. wl-copy and wl-paste each take the keyboard
# for a moment, so a click on the title bar gives it back before more keys.
wl-copy -- "2488.56 -1666.84 13.34"
expect_eventually "wl-copy holds the point" "2488.56 -1666.84 13.34" wayland_clipboard
click_title
keys ctrl+shift+v
# Entry 7, "применить", "копировать".
keys Home Down Down Down Down Down Down Down
keys Tab Tab Tab Tab Tab Tab Tab Tab space
keys shift+Tab shift+Tab shift+Tab shift+Tab space
expect_eventually "Ctrl+Shift+V filled X, Y and Z; копировать copied" \
    "0376: @18 = create random actor 2488.56 -1666.84 13.34" wayland_clipboard

# A selection in the line box, copied with Ctrl+C: from "копировать" past the lists.
click_title
keys shift+Tab shift+Tab shift+Tab End shift+Left shift+Left shift+Left shift+Left shift+Left ctrl+c
expect_eventually "the selection copied" "13.34" wayland_clipboard

# survives WHAT ENTRY COMMAND...: after COMMAND asks weston to maximize the window or let it
# fill the screen, the program is alive, its window back in the normal state on a new
# surface, 410 × 700 and working: ACTOR's entry ENTRY, copied with Enter, reaches the
# clipboard. Starts and ends in the line box.
survives() {
    local what=$1 entry=$2 before i
    shift 2
    before=$(surface_id)
    click_title
    "$@"
    await "$E2E_TIMEOUT" remapped "$before" || program_gone \
        || fail "$what: the window kept its surface"
    program_gone && fail "$what: the program died"
    expect_eventually "$what: the window is 410 × 700" "410 700" toplevel_size
    click_title
    keys shift+Tab Home
    for ((i = 0; i < entry; i++)); do keys Down; done
    keys Return
    expect_eventually "$what: the window still works" "$(line_of ACTOR "$entry")" wayland_clipboard
    click_title
    keys Tab
}
survives "weston's maximize key" 1 keys super+shift+m
survives "weston's full-screen key" 2 keys super+shift+f

weston_screenshot "$PWD/e2e_wayland.png"
echo "picture: $PWD/e2e_wayland.png"

expect_eq "nothing on standard error" "" "$(cat "$WORK/app.log")"
keys alt+x
expect_exit 0

# What the compositor is told of the window's size, from the protocol itself
# (WAYLAND_DEBUG): the least and largest size equal the window's geometry, with Qt's title
# bar and without one; and with no title bar of Qt's, as under a compositor that draws the
# frame itself, the window is its controls' size, with no padding below the line box.
# last REQUEST: the last two arguments of the program's last such request, as "W H".
last() {
    grep -E "^\[[0-9. ]+\] +-> xdg_(toplevel|surface)@[0-9]+\.$1\(" "$WORK/protocol.txt" | tail -n 1 \
        | sed -E 's/.*\((.*)\)/\1/; s/.*, ([0-9]+), ([0-9]+)$/\1 \2/; s/^([0-9]+), ([0-9]+)$/\1 \2/'
}
hints() {
    echo "geometry $(last set_window_geometry), least $(last set_min_size), largest $(last set_max_size)"
}
# With no title bar of Qt's: the menu bar, the controls down to the line box's bottom,
# and as much again below it as on its left.
for case in "- 410 700 with Qt's title bar" \
    "QT_WAYLAND_DISABLE_WINDOWDECORATION=1 401 647 with no title bar of Qt's"; do
    read -r setting width height what <<<"$case"
    env ${setting/#-/} ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" WAYLAND_DEBUG=1 \
        QT_QPA_PLATFORM=wayland "$1" >"$WORK/protocol.txt" 2>&1 &
    APP_PID=$!
    expected="geometry $width $height, least $width $height, largest $width $height"
    E2E_TIMEOUT=30 expect_eventually "$what: the size hints equal the geometry" "$expected" hints
    stop_app
done

# In several fresh starts, the first click on ACTOR's third entry, on its text below Qt's
# title bar (30) and the menu bar (17), then Down and Enter copy the fourth.
shown() {
    [ -n "$(toplevel || true)" ]
}
for run in 1 2 3 4 5; do
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=wayland "$1" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    await 30 shown || fail "fresh start $run: no window"
    read -r x y width _ <<<"$(toplevel)"
    # weston takes no notice of the first motion of the pointer.
    xdotool mousemove 0 0
    xdotool mousemove $((x + 3 + 8 + 60)) $((y + 30 + 17 + 32 + 2 + 2 * 13 + 6)) click 1
    # A user's pause, not a wait for anything: keys lost after a click were seen so.
    sleep 1
    keys Down Return
    expect_eventually "fresh start $run: the first click, Down and Enter copy the entry below" \
        "$(line_of ACTOR 3)" wayland_clipboard
    # Each quit is a chance for a hang in closing the connection, which a busy machine
    # shows: by the title bar's close button (8 + 9 pixels from the right edge, as
    # wayland_title.sh places it), which needs no keyboard focus after wl-paste's.
    xdotool mousemove $((x + width - 17)) $((y + 15)) click 1
    expect_exit 0
done
