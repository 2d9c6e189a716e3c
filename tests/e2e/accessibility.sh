#!/usr/bin/env bash
# What a screen reader gets from the real program over the real accessibility bus: a
# private session bus with at-spi2-core's accessibility bus, the program under Xvfb with
# Qt's AT-SPI bridge on, and accessibility.py listening and asking as a screen reader
# does while xdotool presses the keys.
source "$(dirname "$0")/lib.sh"
private_buses "$@"
setup_e2e
start_display

start_accessibility_bus

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 run_program "$1"
# Debian's Python with its own GObject bindings; nothing of the sanitizer build's.
env -u LD_PRELOAD /usr/bin/python3 "$(dirname "$0")/accessibility.py" "$1" "$WINDOW" \
    || fail "accessibility checks"

keys alt+x
expect_exit 0
