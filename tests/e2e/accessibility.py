"""What a screen reader hears from the program, over AT-SPI: run by accessibility.sh with
the program up and focused on a private display and accessibility bus.

Usage: accessibility.py BINARY WINDOW-ID
Each step presses keys with xdotool and waits, with a deadline, for the events a screen
reader would get; every call into the program times out after a few seconds, so a hang
fails the test instead of holding it up.
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

BINARY, WINDOW = sys.argv[1], sys.argv[2]
DEADLINE = 10
# Qt 6.4 answers the text queries screen readers use (GetTextAtOffset and its kin), not
# the newer GetStringAtOffset that the bindings would rather have us call.
warnings.filterwarnings("ignore", category=DeprecationWarning)
# A request the program does not answer within this many milliseconds fails.
Atspi.set_timeout(3000, 3000)

failed = False


def check(what, ok, detail=""):
    global failed
    print(("ok: " if ok else "FAIL: ") + what + ("" if ok else f" ({detail})"), flush=True)
    failed = failed or not ok


def expect_eq(what, expected, actual):
    check(what, expected == actual, f"expected {expected!r}, got {actual!r}")


# The catalogue as the program prints it: heading, position, description, line.
CATALOGUE = [line.split("\t") for line in subprocess.run(
    [BINARY, "--list"], capture_output=True, text=True, check=True).stdout.splitlines()]
RED_NOTE = "если вы увидели такой символ \" то  поменяйте его на такой '"


def entries(heading):
    return [row for row in CATALOGUE if row[0] == heading]


# Events as (type, source, detail1), in the order the program sent them.
events = []


def on_event(event):
    events.append((event.type, event.source, event.detail1))


listener = Atspi.EventListener.new(on_event)
for kind in ("focus:", "object:state-changed:checked", "object:text-changed",
             "object:text-caret-moved", "object:selection-changed", "window:activate"):
    listener.register(kind)

context = GLib.MainContext.default()


def pump():
    while context.iteration(False):
        pass


def wait_for(what, condition):
    """Pumps events until condition() holds; returns its value, or fails at the deadline."""
    deadline = time.monotonic() + DEADLINE
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            check(what, False, "not within %d s; events: %s" % (DEADLINE, describe(events)))
            raise SystemExit(1)
        time.sleep(0.02)


def describe(seen):
    return [(kind, source.get_role_name(), source.get_name(), detail) for kind, source, detail in seen]


def keys(*names):
    events.clear()
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def typed(text):
    events.clear()
    subprocess.run(["xdotool", "type", "--delay", "40", "--", text], check=True)


def is_focus(event, role, name):
    kind, source, _ = event
    return kind.startswith("focus") and source.get_role_name() == role and source.get_name() == name


def focus_event(role, name):
    """Waits for the focus to be announced on the object; returns the events before it."""
    def arrived():
        for i, event in enumerate(events):
            if is_focus(event, role, name):
                return events[:i] or [None]
        return None
    before = wait_for(f"focus on {role} {name!r}", arrived)
    return [event for event in before if event]


def find(parent, role, name):
    if parent.get_role_name() == role and parent.get_name() == name:
        return parent
    for i in range(parent.get_child_count()):
        found = find(parent.get_child_at_index(i), role, name)
        if found:
            return found
    return None


def states(accessible):
    return {state.value_nick for state in accessible.get_state_set().get_states()}


desktop = Atspi.get_desktop(0)
app = wait_for("the program on the accessibility bus", lambda: next(
    (desktop.get_child_at_index(i) for i in range(desktop.get_child_count())
     if desktop.get_child_at_index(i).get_name() == "scenarnik"), None))
window = wait_for("its main window", lambda: find(app, "frame", "Сценарник"))
pump()

# The tree: each list named by its category, with every entry a check box named by its
# description, described by its line; the boxes and buttons by their human names, the
# red note heard with the line box alone.
for heading in ("ACTOR", "CAR", "РАЗНОЕ"):
    shown = entries(heading)
    found = find(window, "list", "Команды " + heading)
    check(f"list {heading}", found is not None)
    if found is None:
        continue
    expect_eq(f"{heading}: entries", len(shown), found.get_child_count())
    for position in (0, len(shown) - 1):
        entry = found.get_child_at_index(position)
        expect_eq(f"{heading} {position}: role", "check box", entry.get_role_name())
        expect_eq(f"{heading} {position}: name", shown[position][2], entry.get_name())
        expect_eq(f"{heading} {position}: description", shown[position][3], entry.get_description())
        check(f"{heading} {position}: not ticked", "checked" not in states(entry))
for role, name in (("text", "Строка скрипта"), ("text", "X"), ("text", "Y"), ("text", "Z"),
                   ("push button", "применить"), ("push button", "копировать")):
    check(f"{role} {name!r}", find(window, role, name) is not None)
line_box = find(window, "text", "Строка скрипта")
expect_eq("the red note describes the line box", RED_NOTE, line_box.get_description())
expect_eq("the red note does not describe копировать", "",
          find(window, "push button", "копировать").get_description())

# Moving into the ACTOR list: the entry is heard with its line, which the line box shows.
actor = find(window, "list", "Команды ACTOR")
first = actor.get_child_at_index(0)
keys("Down")
focus_event("check box", entries("ACTOR")[0][2])
wait_for("the line box says what it now holds", lambda: any(
    kind == "object:text-changed:insert" and source.get_name() == "Строка скрипта"
    for kind, source, _ in events))
expect_eq("the line box holds the entry's line", entries("ACTOR")[0][3],
          Atspi.Text.get_text(line_box, 0, -1))


def checked_event(entry, value):
    return lambda: any(kind == "object:state-changed:checked" and source.get_name() == entry
                       and detail == value for kind, source, detail in events)


# Ticking is heard, by Space and by the entry's toggle action alike.
keys("space")
wait_for("Space ticks: a checked state change", checked_event(first.get_name(), 1))
check("the entry says it is ticked", "checked" in states(first))
keys("space")
wait_for("Space again clears", checked_event(first.get_name(), 0))
check("the entry says it is clear", "checked" not in states(first))
names = [Atspi.Action.get_action_name(first, i) for i in range(Atspi.Action.get_n_actions(first))]
check("the entry has a toggle action", "Toggle" in names, names)
events.clear()
Atspi.Action.do_action(first, names.index("Toggle"))
wait_for("the toggle action ticks", checked_event(first.get_name(), 1))
check("ticked by its action", "checked" in states(first))
events.clear()
Atspi.Action.do_action(first, names.index("Toggle"))
wait_for("the toggle action clears", checked_event(first.get_name(), 0))

# Tab to the line box, End, Ctrl+Left: the screen reader then asks for the text around
# the caret, and at the end of the text Qt's own answer never came.
keys("Tab")
focus_event("text", "Строка скрипта")
keys("End")
count = Atspi.Text.get_character_count(line_box)
wait_for("End puts the caret at the end", lambda: Atspi.Text.get_caret_offset(line_box) == count)
keys("ctrl+Left")
last_word = entries("ACTOR")[0][3].rsplit(" ", 1)[1]
wait_for("Ctrl+Left puts the caret on the last word",
         lambda: Atspi.Text.get_caret_offset(line_box) == count - len(last_word))
boundaries = [Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START,
              Atspi.TextBoundaryType.WORD_END, Atspi.TextBoundaryType.SENTENCE_START,
              Atspi.TextBoundaryType.SENTENCE_END, Atspi.TextBoundaryType.LINE_START,
              Atspi.TextBoundaryType.LINE_END]
queries = [Atspi.Text.get_text_before_offset, Atspi.Text.get_text_at_offset,
           Atspi.Text.get_text_after_offset]
answers = {}
for offset in (count - len(last_word), count, count + 1):
    for boundary in boundaries:
        for query in queries:
            try:
                answers[offset, boundary, query.__name__] = query(line_box, offset, boundary).content
            except GLib.Error as error:
                check(f"{query.__name__}({offset}, {boundary.value_nick})", False, error.message)
check("every text query at and past the end answered", len(answers) == 3 * 7 * 3)
expect_eq("the word at the caret", last_word,
          answers[count - len(last_word), Atspi.TextBoundaryType.WORD_START, "get_text_at_offset"])
expect_eq("no word at the end", "", answers[count, Atspi.TextBoundaryType.WORD_START, "get_text_at_offset"])
expect_eq("the line at the end is the whole line", entries("ACTOR")[0][3],
          answers[count, Atspi.TextBoundaryType.LINE_START, "get_text_at_offset"])
expect_eq("nothing after the end", "", answers[count, Atspi.TextBoundaryType.CHAR, "get_text_after_offset"])
expect_eq("nothing past the end", "", answers[count + 1, Atspi.TextBoundaryType.WORD_START, "get_text_at_offset"])

# Tab on to an empty coordinate box: announced as the line box was, with no caret move
# ahead of its focus. The lists, then "копировать", then X.
keys("Tab", "Tab", "Tab", "Tab")
before = focus_event("text", "X")
moves = [event for event in before if event[0] == "object:text-caret-moved" and event[1].get_name() == "X"]
check("no caret move before X has the focus", not moves, describe(moves))
expect_eq("X is empty", 0, Atspi.Text.get_character_count(find(window, "text", "X")))

# The About dialog, announced as it opens, says the name, version and address.
keys("F1")
about = wait_for("About announced", lambda: next(
    (source for kind, source, _ in events
     if kind == "window:activate" and source.get_name() == "О программе..."), None))
description = about.get_description()
for part in ("Сценарник", "2.0", "@"):
    check(f"About says {part!r}", part in description, description)
keys("Return")
focus_event("text", "X")

# The find dialog: while the query box keeps the focus no result is announced as
# focused; after a pick the picked entry is.
keys("ctrl+f")
focus_event("text", "Что найти")
typed("wai")
keys("Down", "Up", "t")
wait_for("the query box says what was typed", lambda: any(
    kind == "object:text-changed:insert" and source.get_name() == "Что найти"
    for kind, source, _ in events))
stray = [event for event in events if event[0].startswith("focus")]
check("no result announced as focused while typing", not stray, describe(stray))
picked = subprocess.run([BINARY, "--find", "wait"], capture_output=True, text=True,
                        check=True).stdout.splitlines()[0].split("\t")
keys("Return")
focus_event("check box", picked[2])
# Space ticks the entry: once that is heard, every focus event before it is in.
subprocess.run(["xdotool", "key", "space"], check=True)
wait_for("Space on the picked entry", checked_event(picked[2], 1))
last = [event for event in events if event[0].startswith("focus")][-1]
check("the picked entry is the last one announced", is_focus(last, "check box", picked[2]),
      describe([last]))
keys("space")
wait_for("and clears it again", checked_event(picked[2], 0))

sys.exit(1 if failed else 0)
