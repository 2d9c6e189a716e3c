#pragma once

class QWidget;

// Keeps a window of fixed size out of the maximized and full-screen states, whoever asks
// for them: a title bar's button, a key of the desktop, the compositor itself. The window
// is handed back in its normal state at once, as it was.
void KeepNormalState(QWidget *window);
