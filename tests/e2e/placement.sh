#!/usr/bin/env bash
# The window is whole on the screen: at 454,119 wherever its 410 × 700 fit in the work
# area, else moved as little as needed; where the work area is shorter, the window is
# shorter (screen_fit.sh), and its top-left corner stays on the screen where even that is
# impossible. No window manager: what Qt asks for is where the window is.
# Then, under a window manager, -geometry puts the window's frame where it says.
source "$(dirname "$0")/lib.sh"
setup_e2e

# window_geometry: "X,Y WIDTHxHEIGHT" of the main window, in device pixels.
window_geometry() {
    xdotool getwindowgeometry --shell "$WINDOW" \
        | awk -F= '{ v[$1] = $2 } END { print v["X"] "," v["Y"] " " v["WIDTH"] "x" v["HEIGHT"] }'
}

# Screen, work area ("-": the whole screen; else x,y,width,height as a panel leaves it),
# QT_SCALE_FACTOR, expected place and size in device pixels, and what the case is.
# At scale 1.5 the window is 615 × 1050 device pixels, its place scaled alike.
cases=(
    "1920x1080 -                1   454,119 410x700   full HD: where it always stood"
    "864x819   -                1   454,119 410x700   a screen it exactly fits"
    "1024x768  -                1   454,68  410x700   1024 × 768: moved up to the bottom edge"
    "1366x768  0,0,1366,728     1   454,28  410x700   laptop with a bottom panel: moved up above it"
    "1920x1080 0,150,1920,930   1   454,150 410x700   a tall top panel: moved down below it"
    "640x1080  -                1   230,119 410x700   narrow: moved left to the right edge"
    "400x300   -                1   0,0     410x525   smaller than the window: as short as its lists let it, top-left corner kept"
    "1920x1080 -                1.5 681,30  615x1050  full HD at scale 1.5: moved up to the bottom edge"
    "1366x768  -                1.5 681,0   615x788   1366 × 768 at scale 1.5: as short as its lists let it, top edge kept"
)
for case in "${cases[@]}"; do
    read -r screen area scale place size what <<<"$case"
    XVFB_SCREEN=${screen}x24 start_display
    [ "$area" == - ] || xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
    QT_SCALE_FACTOR=$scale run_program "$1"
    expect_eventually "$what" "$place $size" window_geometry
    stop_program
done

# Geometry, expected frame, and what the case is, on a 1024 × 768 screen.
cases=(
    "300x200+100+50 100,50   410x700   a size and a place: the place, the size kept"
    "+0+0           0,0      410x700   the top-left corner"
    "-0-0           614,68   410x700   the bottom-right corner"
    "-10+30         604,30   410x700   from the right edge"
)
for case in "${cases[@]}"; do
    read -r geometry place size what <<<"$case"
    XVFB_SCREEN=1024x768x24 start_display
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    await "$E2E_TIMEOUT" window_manager_running || fail "openbox did not start"
    run_program "$1" -geometry "$geometry"
    expect_eventually "under a window manager, -geometry $geometry: $what" "$place $size" frame_geometry
    stop_program
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
done
