#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program says and returns when its command line means it should not start.
struct EarlyExit {
    int Code;
    QString Output;
    QString Error;
};

// Reads the arguments that follow the program's name. --help, --version, --list and
// --find answer at once; Qt's own options (-platform NAME, -style=NAME and the like) are
// let through for QApplication, each with its value; anything else is a usage error.
// Nothing means the window should open.
std::optional<EarlyExit> HandleCommandLine(const QStringList &arguments);

QStringList ArgumentsAfterProgramName(int argc, const char *const *argv);

// Writes the texts to standard output and standard error and gives back the exit code.
int Deliver(const EarlyExit &early);

// What to tell a user whose window system Qt could not open: the display or the
// platform it tried, taken from the arguments or else from DISPLAY and QT_QPA_PLATFORM
// (the values given here), and what to do about it. One line.
QString WindowSystemFailure(const QStringList &arguments, const QString &displayVariable,
                            const QString &platformVariable);
