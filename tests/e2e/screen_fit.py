"""Where the program's controls are on the screen, as its accessibility bus tells a
screen reader: run by screen_fit.sh with the program up on a private display and bus.

Usage: screen_fit.py SCALE LEFT,TOP,WIDTH,HEIGHT
SCALE is the program's device pixels per logical pixel and the rectangle the work area
in device pixels. Qt reports places in logical pixels; they are multiplied by SCALE.
Checks that every control of the main window lies whole inside the work area and the
window, and that each list still shows several rows; prints "X Y" of the line box's and
of "копировать"'s centres in device pixels, one a line, for the clicks that follow.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SCALE = float(sys.argv[1])
LEFT, TOP, WIDTH, HEIGHT = (int(n) for n in sys.argv[2].split(","))
Atspi.set_timeout(3000, 3000)
# Roles that stand for the controls the window lays out; rows of the lists and the parts
# of a scroll bar are the lists' own business.
CONTROLS = {"push button", "text", "list", "label", "panel", "menu bar", "frame"}
# Three rows of 13 pixels behind the two-pixel edge.
LEAST_LIST_HEIGHT = 3 * 13 + 4

failed = False


def check(what, ok, detail=""):
    global failed
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok else f" ({detail})"), file=sys.stderr, flush=True)
    failed = failed or not ok


def window():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application.get_name() != "scenarnik":
            continue
        for j in range(application.get_child_count()):
            child = application.get_child_at_index(j)
            if child.get_name() == "Сценарник":
                return child
    return None


deadline = time.monotonic() + 10
while (main := window()) is None:
    if time.monotonic() > deadline:
        sys.exit("FAIL: no main window on the accessibility bus")
    time.sleep(0.1)


def device(accessible):
    """The accessible's rectangle on the screen, in device pixels: left, top, right, bottom."""
    extents = accessible.get_extents(Atspi.CoordType.SCREEN)
    return (round(extents.x * SCALE), round(extents.y * SCALE),
            round((extents.x + extents.width) * SCALE), round((extents.y + extents.height) * SCALE))


def controls(parent):
    for i in range(parent.get_child_count()):
        child = parent.get_child_at_index(i)
        role = child.get_role_name()
        if role in CONTROLS:
            yield child
        if role not in ("list", "menu bar", "push button", "text"):
            yield from controls(child)


frame = device(main)
area = (LEFT, TOP, LEFT + WIDTH, TOP + HEIGHT)


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1]
            and inner[2] <= outer[2] and inner[3] <= outer[3])


check(f"the window {frame} inside the work area {area}", inside(frame, area))
found = {}
for control in controls(main):
    name = f"{control.get_role_name()} {control.get_name()!r}"
    place = device(control)
    found[(control.get_role_name(), control.get_name())] = control
    check(f"{name} {place} inside the work area and the window",
          inside(place, area) and inside(place, frame))
    if control.get_role_name() == "list":
        height = control.get_extents(Atspi.CoordType.SCREEN).height
        check(f"{name} shows at least three rows", height >= LEAST_LIST_HEIGHT, f"{height} pixels")

RED_NOTE = "если вы увидели такой символ \" то  поменяйте его на такой '"
wanted = [("text", "Строка скрипта"), ("push button", "копировать"), ("label", RED_NOTE),
          ("list", "Команды ACTOR"), ("list", "Команды CAR"), ("list", "Команды РАЗНОЕ")]
for key in wanted:
    check(f"{key[0]} {key[1]!r} found", key in found)
if failed:
    sys.exit(1)
for key in wanted[:2]:
    left, top, right, bottom = device(found[key])
    print((left + right) // 2, (top + bottom) // 2)
