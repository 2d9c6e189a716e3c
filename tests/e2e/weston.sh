# Helpers for the tests that run the program as a native Wayland client of Debian's
# weston, on weston's X11 backend inside Xvfb so that xdotool's keys and clicks reach it
# as a seat's. Source it after lib.sh and its setup_e2e.

WESTON_PID=
stop_weston() {
    if [ -n "$WESTON_PID" ]; then
        kill "$WESTON_PID" 2>/dev/null || true
        wait "$WESTON_PID" 2>/dev/null || true
    fi
    WESTON_PID=
}
add_cleanup 'stop_program; stop_weston'

# start_weston XVFB_SCREEN [OPTION...]: Xvfb with that screen, and weston on it with a
# 1024 × 768 output, or as weston's OPTIONs say.
start_weston() {
    XVFB_SCREEN=$1 start_display
    shift
    export XDG_RUNTIME_DIR=$WORK/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=scenarnik-test
    # No screen lock while the test waits, and no on-screen keyboard, which would take the
    # keys xdotool sends; the output smaller than the X screen, so that pointer positions
    # on it are the compositor's own.
    printf '[core]\nidle-time=0\n[input-method]\npath=\n' >"$WORK/weston.ini"
    weston --backend=x11-backend.so --use-pixman --debug --config="$WORK/weston.ini" \
        --width=1024 --height=768 "$@" \
        --socket="$WAYLAND_DISPLAY" --log="$WORK/weston.log" >"$WORK/weston-out.log" 2>&1 &
    WESTON_PID=$!
    await 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"
    # weston's X11 window opens under X's pointer. Until its first repaint weston cannot
    # place a pointer that enters (it is put at 0,0 and the next motion is lost), and it
    # follows X's pointer by relative motion only, so the two would stay apart and clicks
    # land on weston's panel. A screenshot returns only after a repaint; then both
    # pointers are pushed into the corner, where they meet whatever happened before.
    local shot=$WORK/first-repaint
    mkdir "$shot"
    (cd "$shot" && timeout 30 weston-screenshooter) || fail "weston shows nothing"
    rm -r "$shot"
    xdotool mousemove 0 0 mousemove 600 400
}

# stop_app: ends the program and leaves weston running.
stop_app() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

# toplevel: "X Y WIDTH HEIGHT" of the program's main window as weston draws it, if shown.
toplevel() {
    timeout 5 weston-debug scene-graph 2>/dev/null | awk '
        /role xdg_toplevel/ && /top-level window .Сценарник. / { found = 1; next }
        found && /position:/ {
            gsub(/[(),>-]/, " ")
            print $2, $3, $4 - $2, $5 - $3
            exit
        }'
}

# surface_id: weston's number for the main window's surface, which a new surface changes.
surface_id() {
    timeout 5 weston-debug scene-graph 2>/dev/null | sed -n \
        "s/.*role xdg_toplevel, PID [0-9]*, surface ID \([0-9]*\), top-level window 'Сценарник' .*/\1/p"
}

# remapped BEFORE: whether the main window shows on another surface than BEFORE.
remapped() {
    local now
    now=$(surface_id)
    [ -n "$now" ] && [ "$now" != "$1" ]
}

toplevel_size() {
    local place
    place=$(toplevel) || return 0
    [ -n "$place" ] && echo "${place#* * }"
}

# weston_screenshot FILE: the whole output as weston shows it.
weston_screenshot() {
    rm -f "$WORK"/wayland-screenshot-*.png
    (cd "$WORK" && timeout 10 weston-screenshooter) || fail "no screenshot"
    mv "$WORK"/wayland-screenshot-*.png "$1"
}
