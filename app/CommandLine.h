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

// Reads the arguments that follow the program's name. --help and --version answer at
// once; Qt's own options (-platform NAME, -style=NAME and the like) are let through
// for QApplication, each with its value; anything else is a usage error. Nothing
// means the window should open.
std::optional<EarlyExit> HandleCommandLine(const QStringList &arguments);

QStringList ArgumentsAfterProgramName(int argc, const char *const *argv);

// Writes the texts to standard output and standard error and gives back the exit code.
int Deliver(const EarlyExit &early);
