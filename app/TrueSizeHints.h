#pragma once

class QWidget;

// Qt 6.4 tells a Wayland compositor the client area of a fixed-size window as its least
// and largest size, leaving out the title bar it draws itself, while the window's
// geometry includes it: compositors that follow the hints take the window for smaller
// than it is. Each time Qt may have told its own, the compositor is told the size the
// window has, title bar included. Elsewhere nothing is done.
void KeepSizeHintsTrue(QWidget *window);
