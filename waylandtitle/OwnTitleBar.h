#pragma once

// Where Qt's Wayland platform draws the title bars itself, has it draw the program's own
// (TitleBar.cpp), which offers no maximize button, instead of Qt's. Only when the running
// Qt is the one the title bar was built against, whose private classes it derives from,
// when the title bar is found beside the program, and when the user has chosen no other
// (QT_WAYLAND_DECORATION); otherwise Qt's own stays. Call before QApplication exists.
void PreferOwnTitleBar();
