#!/usr/bin/env bash
# The whole window on scaled and small screens, under openbox with a 40-pixel panel at
# the bottom that keeps its strip out of the work area, and with Xft.dpi giving Qt its
# scale: every control of the main window inside the work area, as the accessibility
# bus places them; a real click on the line box takes typing, and one on "копировать"
# copies it; the About and find dialogs inside the work area. Where the window fits, its
# frame stands exactly where and as large as designed.
source "$(dirname "$0")/lib.sh"
private_buses "$@"
setup_e2e
PANEL=$2
PANEL_HEIGHT=40

start_accessibility_bus

work_area() {
    xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ' '
}

# inside AREA WINDOW: whether the window's frame lies whole inside AREA.
inside() {
    local frame
    frame=$(frame_geometry "$2") || return 1
    IFS=, read -r ax ay aw ah <<<"$1"
    IFS=', x' read -r fx fy fw fh <<<"$frame"
    ((fx >= ax && fy >= ay && fx + fw <= ax + aw && fy + fh <= ay + ah))
}

# expect_dialog KEY TITLE-REGEX CLOSE-KEY AREA: the dialog KEY opens shows inside AREA.
expect_dialog() {
    local dialog
    keys "$1"
    dialog=$(wait_window "$2")
    await "$E2E_TIMEOUT" inside "$4" "$dialog" \
        || fail "$2 at $(frame_geometry "$dialog") is not inside the work area $4"
    echo "ok: $2 inside the work area"
    keys "$3"
    await "$E2E_TIMEOUT" bash -c "! xdotool search --onlyvisible --name '$2' >/dev/null" \
        || fail "$2 did not close"
}

# Screen, Xft.dpi, the scale Qt makes of it, and what the case is.
cases=(
    "1920x1080 144 1.5   full HD at 150 %"
    "1920x1080 168 1.75  full HD at 175 %"
    "1366x768  120 1.25  1366 × 768 at 125 %"
    "800x600   96  1     800 × 600 at 100 %"
    "1280x1024 96  1     1280 × 1024 at 100 %"
)
for case in "${cases[@]}"; do
    read -r screen dpi scale what <<<"$case"
    echo "--- $what"
    XVFB_SCREEN=${screen}x24 start_display
    echo "Xft.dpi: $dpi" | xrdb -merge
    # The panel first: openbox takes in the windows it finds as it starts, whereas one
    # mapped while it starts was seen to leave the work area whole.
    "$PANEL" "$PANEL_HEIGHT" >"$WORK/panel.out" 2>"$WORK/panel.log" &
    OTHERS+=($!)
    await "$E2E_TIMEOUT" grep -q panel "$WORK/panel.out" || fail "the panel did not show"
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    OTHERS+=($!)
    await "$E2E_TIMEOUT" window_manager_running || fail "openbox did not start"
    area="0,0,${screen%x*},$((${screen#*x} - PANEL_HEIGHT))"
    expect_eventually "$what: the panel is out of the work area" "$area" work_area

    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 run_program "$1"
    if [ "$what" == "1280 × 1024 at 100 %" ]; then
        expect_eventually "$what: the window's frame where and as large as designed" \
            "454,119 410x700" frame_geometry
    fi
    await "$E2E_TIMEOUT" inside "$area" "$WINDOW" \
        || fail "$what: the window at $(frame_geometry "$WINDOW") is not inside $area"
    # Debian's Python with its own GObject bindings; nothing of the sanitizer build's.
    centres=$(env -u LD_PRELOAD /usr/bin/python3 "$(dirname "$0")/screen_fit.py" "$scale" "$area") \
        || fail "$what: the controls are not all inside the work area"
    read -r line_x line_y button_x button_y <<<"$(echo $centres)"
    xdotool mousemove "$line_x" "$line_y" click 1
    type_text "fit"
    xdotool mousemove "$button_x" "$button_y" click 1
    expect_eventually "$what: a click on the line box takes typing, one on копировать copies it" \
        "fit" clipboard

    expect_dialog F1 "^О программе" Return "$area"
    expect_dialog ctrl+f "^Поиск" Escape "$area"
    keys alt+x
    expect_exit 0
    stop_program
    stop_others
done
