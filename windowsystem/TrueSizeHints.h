#pragma once

class QWidget;

// Qt 6.4 tells a Wayland compositor the client area of a fixed-size window as its least
// and largest size, leaving out the title bar it draws itself, while the window's
// geometry includes it: compositors that follow the hints take the window for smaller
// than it is. Each time Qt may have told its own, the compositor is told the size the
// window has, title bar included. Elsewhere nothing is done.
void KeepSizeHintsTrue(QWidget *window);

// Qt 6.4's Wayland platform can hang forever as it closes the connection on a busy machine:
// one of its two event threads may quit with a read of the connection prepared and never
// finished, and the other then waits in libwayland for that read while Qt waits for it.
// Its teardown tells the compositor nothing that the connection's end does not, and hands
// the clipboard to nobody, so on Wayland this sends what is still buffered and ends the
// process with `status` there; elsewhere it returns, and Qt ends as usual (on X11 handing
// the clipboard to a clipboard manager).
void ExitBeforeWaylandTeardown(int status);

// Qt 6.4's Wayland platform can abort the program as it hides a window on a busy machine:
// the window's pending frame callback may be destroyed twice, once as the window hides and
// once by the thread that receives it. Closing the main window always ends the program, so
// on Wayland it ends as the close arrives, before anything is hidden, as
// ExitBeforeWaylandTeardown ends it; elsewhere nothing is done.
void ExitAtCloseOnWayland(QWidget *window);
