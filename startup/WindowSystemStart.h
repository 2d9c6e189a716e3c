#pragma once

#include <QStringList>

// Qt aborts, with a core dump and advice to reinstall, when it cannot open the window
// system. While this lives, that abort becomes WindowSystemFailure's line on standard
// error and exit status 1, and the platform's own complaints on the way are held back;
// Opened(), once QApplication exists, lets them through to where they would have gone.
class WindowSystemStart {
public:
    explicit WindowSystemStart(const QStringList &arguments);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart &) = delete;
    WindowSystemStart &operator=(const WindowSystemStart &) = delete;

    void Opened();
};

// What to tell a user whose window system Qt could not open: the display or the
// platform it tried, taken from the arguments or else from DISPLAY and QT_QPA_PLATFORM
// (the values given here), and what to do about it. One line.
QString WindowSystemFailure(const QStringList &arguments, const QString &displayVariable,
                            const QString &platformVariable);
