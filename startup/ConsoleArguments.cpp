#include "ConsoleArguments.h"

#include "CommandLine.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

bool GoesSomewhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE
        && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool IsConsole(DWORD which)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

} // namespace

ParentConsole::ParentConsole()
{
    bool output = GoesSomewhere(STD_OUTPUT_HANDLE);
    bool error = GoesSomewhere(STD_ERROR_HANDLE);
    bool console = IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE);
    // Started from Explorer or a shortcut there is no parent console, and nothing to do.
    if ((!output || !error) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!output)
            output = std::freopen("CONOUT$", "w", stdout) != nullptr;
        if (!error)
            error = std::freopen("CONOUT$", "w", stderr) != nullptr;
        console = true;
    }
    // The texts go out as they are, UTF-8 with bare line feeds as everywhere else: in
    // text mode the C library would read them in its own "C" locale on a console.
    if (output)
        _setmode(_fileno(stdout), _O_BINARY);
    if (error)
        _setmode(_fileno(stderr), _O_BINARY);
    // A console shows UTF-8 right only in that code page, and only if no letter is split
    // between two writes, as the C library's unbuffered writes to a console would.
    if (console) {
        SavedCodePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 14);
        std::setvbuf(stderr, nullptr, _IOFBF, 1 << 14);
    }
}

ParentConsole::~ParentConsole()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (SavedCodePage != 0)
        SetConsoleOutputCP(SavedCodePage);
}

QStringList TypedArguments(int, char **)
{
    QStringList arguments;
    int count = 0;
    if (wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.append(QString::fromWCharArray(argv[i]));
        LocalFree(argv);
    }
    return arguments;
}

#else

QStringList TypedArguments(int argc, char **argv)
{
    return ArgumentsAfterProgramName(argc, argv);
}

ParentConsole::ParentConsole() = default;
ParentConsole::~ParentConsole() = default;

#endif
