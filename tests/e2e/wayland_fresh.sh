#!/usr/bin/env bash
# Fresh starts of the program on weston in Xvfb. What the compositor is told of the
# window's size, read from the protocol itself (WAYLAND_DEBUG): the least and largest size
# equal the window's geometry, with Qt's title bar and without one; and with no title bar
# of Qt's, as under a compositor that draws the frame itself, the window is its controls'
# size, with no padding below the line box. Then, in several fresh starts, the first click
# on an entry and Down move the pick, and Enter copies the entry below.
source "$(dirname "$0")/lib.sh"

WESTON_PID=
stop_weston() {
    if [ -n "$WESTON_PID" ]; then
        kill "$WESTON_PID" 2>/dev/null || true
        wait "$WESTON_PID" 2>/dev/null || true
    fi
    WESTON_PID=
}
trap 'stop_program; stop_weston; cleanup' EXIT

XVFB_SCREEN=1280x1024x24 start_display
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=scenarnik-test
printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$WORK/weston.ini"
weston --backend=x11-backend.so --use-pixman --debug --config="$WORK/weston.ini" --width=1024 --height=768 \
    --socket="$WAYLAND_DISPLAY" --log="$WORK/weston.log" >"$WORK/weston-out.log" 2>&1 &
WESTON_PID=$!
await 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"

stop_app() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

# last REQUEST: the arguments of the program's last such request, as "W H" (the last two).
last() {
    grep -E "^\[[0-9. ]+\] +-> xdg_(toplevel|surface)@[0-9]+\.$1\(" "$WORK/protocol.txt" | tail -n 1 \
        | sed -E 's/.*\((.*)\)/\1/; s/.*, ([0-9]+), ([0-9]+)$/\1 \2/; s/^([0-9]+), ([0-9]+)$/\1 \2/'
}
hints() {
    echo "geometry $(last set_window_geometry), least $(last set_min_size), largest $(last set_max_size)"
}

# Size of the window as designed, with Qt's title bar; of its controls (the menu bar, the
# controls down to the line box's bottom, and as much again below it as on its left)
# without one.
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

# toplevel: "X Y" of the main window as weston draws it, if shown.
toplevel() {
    timeout 5 weston-debug scene-graph 2>/dev/null | awk '
        /role xdg_toplevel/ && /top-level window .Сценарник. / { found = 1; next }
        found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3; exit }' || true
}
shown() {
    [ -n "$(toplevel)" ]
}
wayland_clipboard() {
    timeout 5 wl-paste --no-newline
}
# ACTOR's third entry: the list's top left corner below Qt's title bar (30) and the menu
# bar (17), then two 13-pixel rows, on the text right of the box.
third_and_fourth=$("$1" --list | awk -F '\t' '$1 == "ACTOR" && ($2 == 2 || $2 == 3) { print $4 }')
fourth=${third_and_fourth#*$'\n'}
for run in 1 2 3 4; do
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" QT_QPA_PLATFORM=wayland "$1" >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    await 30 shown || fail "no window"
    read -r x y <<<"$(toplevel)"
    # weston takes no notice of the first motion of the pointer.
    xdotool mousemove 0 0
    xdotool mousemove $((x + 3 + 8 + 60)) $((y + 30 + 17 + 32 + 2 + 2 * 13 + 6)) click 1
    # A user's pause, not a wait for anything: keys lost after a click were seen so.
    sleep 1
    keys Down Return
    expect_eventually "fresh start $run: the first click, Down and Enter copy the entry below" \
        "$fourth" wayland_clipboard
    stop_app
done
