#pragma once

#include <functional>

class QWidget;

// Calls `changed` once the window manager has set or changed the frame around `window`.
// Qt learns an X11 frame's size without telling the window; elsewhere the frame is
// known as the window is made, and nothing is watched.
void WatchFrame(QWidget *window, std::function<void()> changed);
