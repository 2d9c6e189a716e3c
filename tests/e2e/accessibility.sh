#!/usr/bin/env bash
# What a screen reader gets from the real program over the real accessibility bus: a
# private session bus with at-spi2-core's accessibility bus, the program under Xvfb with
# Qt's AT-SPI bridge on, and accessibility.py listening and asking as a screen reader
# does while xdotool presses the keys.
if [ -z "${SCENARNIK_SESSION_BUS:-}" ]; then
    SCENARNIK_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
setup_e2e
start_display

# The accessibility bus is started on demand; the program must find it running, since
# it asks for it once, as it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >"$WORK/a11y-bus.log" 2>&1 || fail "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 run_program "$1"
# Debian's Python with its own GObject bindings; nothing of the sanitizer build's.
env -u LD_PRELOAD /usr/bin/python3 "$(dirname "$0")/accessibility.py" "$1" "$WINDOW" \
    || fail "accessibility checks"

keys alt+x
expect_exit 0
