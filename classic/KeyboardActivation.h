#pragma once

class QWidget;

// A key reaches a window only once the window system has given it the keyboard, yet Qt
// may not have made the window active by then: Qt's Wayland platform first waits for a
// round trip to the compositor, and the keys typed right after the click that gave the
// window the keyboard can come before the answer. Shortcuts work only in the active
// window, so their keys (Ctrl+Shift+V, Alt+X) would be lost while plain keys are not.
// Henceforth a key arriving at `window` makes it active first, unless a menu is open or
// another window is modal. Its dialogs have no shortcuts to lose.
void ActivateOnKeys(QWidget *window);
