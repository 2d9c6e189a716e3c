#pragma once

#include <QStringList>

// Where Windows differs at start-up, and nothing elsewhere.

// The arguments after the program's name as typed. On Windows they are read wide from the
// system: main's argv has them in the ANSI code page, which loses every letter outside it,
// Cyrillic in a Western Windows.
QStringList TypedArguments(int argc, char **argv);

// A program built for the Windows GUI subsystem starts without a console, so --help and
// --version would print into nothing when typed in cmd or PowerShell. While one of these
// lives, standard output and standard error that have nowhere to go write to the console
// of the program that started this one, if it has one, in UTF-8. Output redirected to a
// file or a pipe stays where it was sent. Elsewhere they are where the shell sent them, and
// this does nothing.
class ParentConsole {
public:
    ParentConsole();
    ~ParentConsole();

    ParentConsole(const ParentConsole &) = delete;
    ParentConsole &operator=(const ParentConsole &) = delete;

private:
    // The console's own code page, given back on leaving: the console is the user's.
    unsigned SavedCodePage = 0;
};
