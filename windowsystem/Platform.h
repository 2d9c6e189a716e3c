#pragma once

// Which window system Qt's platform plugin talks to. Qt names Wayland's plugins
// "wayland", "wayland-egl" and the like, all Wayland to the program; "offscreen" is
// neither, though it offers Qt's X11 interface.
namespace windowsystem {

bool IsWayland();
bool IsX11();

} // namespace windowsystem
