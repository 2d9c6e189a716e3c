#!/usr/bin/env python3
# Prints "WINDOW SECONDS" the first time anything is drawn into each top-level X window,
# SECONDS since the epoch when the X server's notice of it arrived, one line each, until
# killed. The server tells of each drawing (the DAMAGE extension): nothing polls, and a
# program under test is timed to the first frame it put on the screen whoever drew it,
# Qt on Linux or Wine.
import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
damage = ctypes.CDLL("libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
CREATE_NOTIFY = 16
DESTROY_NOTIFY = 17
REPORT_NON_EMPTY = 3

# A window may be gone before its watch is set up, or take no drawing at all (InputOnly):
# the server's error then concerns nobody.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ErrorHandler(lambda display, error: 0)
x11.XSetErrorHandler(ignore_errors)

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("first_damage: cannot open the display")
event_base = ctypes.c_int()
error_base = ctypes.c_int()
if not damage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
    sys.exit("first_damage: the X server has no DAMAGE extension")
damage_notify = event_base.value
x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
x11.XSync(display, 0)
print("ready", flush=True)

# XEvent is a union of 24 longs; a window's id is at the same offset in both events read.
event = (ctypes.c_long * 24)()
WINDOW_FIELD = 5   # XCreateWindowEvent.window, XDestroyWindowEvent.window
DRAWABLE_FIELD = 4  # XDamageNotifyEvent.drawable
reported = set()
while True:
    x11.XNextEvent(display, event)
    kind = event[0] & 0xffffffff
    if kind == CREATE_NOTIFY:
        # Watched from its creation: it can be drawn into only once mapped, and by then
        # the watch is in place.
        damage.XDamageCreate(display, event[WINDOW_FIELD], REPORT_NON_EMPTY)
        x11.XFlush(display)
    elif kind == DESTROY_NOTIFY:
        # The server may give its id to the next program's window.
        reported.discard(event[WINDOW_FIELD])
    elif kind == damage_notify:
        window = event[DRAWABLE_FIELD]
        if window not in reported:
            reported.add(window)
            print(window, f"{time.time():.6f}", flush=True)
