#pragma once

#include "WindowPlacement.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the program says and returns when its command line means it should not start.
struct EarlyExit {
    int Code;
    QString Output;
    QString Error;
};

// Reads the arguments that follow the program's name. --help, --version, --list, --find
// and --snippets (one of them) answer at once; Qt's own options (-platform NAME,
// -style=NAME and the like) are let through for QApplication, each with its value; "--"
// ends the options, and so, but for a "--" still to come, does --find. Only --find and
// --snippets take operands, the words and the format (and folder); anything else is a
// usage error. Nothing means the window should open.
std::optional<EarlyExit> HandleCommandLine(const QStringList &arguments);

// What -geometry (or -qwindowgeometry) says, read as X11 programs read it; nothing when
// the value is no geometry. The size it may give is left aside: the window's is fixed.
std::optional<WindowGeometry> ReadGeometry(const QString &value);

// The last -geometry of a command line HandleCommandLine let through.
std::optional<WindowGeometry> GeometryArgument(const QStringList &arguments);

// argv less -geometry and -qwindowgeometry with their values, ended by a null, for
// QApplication: Qt would place the window itself, and under a window manager misplace it.
std::vector<char *> WithoutGeometry(int argc, char **argv);

// One argument as the command line's grammar reads it: Qt's options with one dash or two,
// the value of one that takes it being the next argument whatever that looks like; the
// program's own options (--help, --find...); operands; and after "--" (which is not
// listed) or --find operands only.
struct ReadArgument {
    enum class Kind { Operand, Program, Qt, MissingValue, Unknown };
    Kind What;
    QString Given;
    // A Qt option's name with one dash, as Qt's tables write it.
    QString Name;
    // The value of a Qt option that takes one.
    std::optional<QString> Value;
    // Where the argument stands in the list read.
    qsizetype At;
};

// The one walk of the command line's grammar; the rest of the program reads its result.
std::vector<ReadArgument> ReadArguments(const QStringList &arguments);

// The value the last of Qt's options named `wanted` gives; a null string when none does.
QString LastQtValue(const std::vector<ReadArgument> &read, QLatin1StringView wanted);

QStringList ArgumentsAfterProgramName(int argc, const char *const *argv);

// Writes the texts to standard output and standard error and gives back the exit code.
int WriteAnswer(const EarlyExit &early);
