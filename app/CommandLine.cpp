#include "CommandLine.h"

#include "BuildInfo.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

struct QtOption {
    QLatin1StringView Name;
    bool TakesValue;
};

// The options Qt 6 takes out of the command line itself: QGuiApplication's,
// QApplication's and those of the X11 platform. Qt accepts each with one dash or two.
constexpr QtOption QtOptions[] = {
    {"-platform"_L1, true},
    {"-platformpluginpath"_L1, true},
    {"-platformtheme"_L1, true},
    {"-plugin"_L1, true},
    {"-qmljsdebugger"_L1, true},
    {"-qwindowgeometry"_L1, true},
    {"-qwindowicon"_L1, true},
    {"-qwindowtitle"_L1, true},
    {"-reverse"_L1, false},
    {"-session"_L1, true},
    {"-style"_L1, true},
    {"-stylesheet"_L1, true},
    {"-widgetcount"_L1, false},
    {"-display"_L1, true},
    {"-geometry"_L1, true},
    {"-title"_L1, true},
    {"-icon"_L1, true},
    {"-name"_L1, true},
    {"-visual"_L1, true},
    {"-nograb"_L1, false},
    {"-dograb"_L1, false},
};

// Those Qt also takes as a single argument, the value after an equals sign.
constexpr QLatin1StringView QtJoinedOptions[] = {
    "-style="_L1,
    "-stylesheet="_L1,
    "-qmljsdebugger="_L1,
};

const QtOption *FindQtOption(const QString &name)
{
    for (const QtOption &option : QtOptions) {
        if (name == option.Name)
            return &option;
    }
    return nullptr;
}

bool IsJoinedQtOption(const QString &name)
{
    for (QLatin1StringView prefix : QtJoinedOptions) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

EarlyExit Misuse(const QString &problem)
{
    return {2, {}, u"scenarnik: %1. Справка: scenarnik --help\n"_s.arg(problem)};
}

QString HelpText()
{
    return u"Использование: scenarnik [ПАРАМЕТР]...\n"
           u"Справочник команд для сценариев миссий: готовые строки на каждую команду.\n"
           u"\n"
           u"  -h, --help     показать эту справку и выйти\n"
           u"      --version  показать версию и выйти\n"
           u"\n"
           u"Действуют и стандартные параметры Qt, например -platform ИМЯ, -display ЭКРАН,\n"
           u"-style СТИЛЬ, -geometry ШxВ+X+Y, -reverse.\n"_s;
}

} // namespace

std::optional<EarlyExit> HandleCommandLine(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == "--help"_L1 || argument == "-h"_L1)
            return EarlyExit{0, HelpText(), {}};
        if (argument == "--version"_L1)
            return EarlyExit{0, u"scenarnik " SCENARNIK_VERSION "\n"_s, {}};
        if (argument == "--"_L1) {
            if (i + 1 < arguments.size())
                return Misuse(u"лишний аргумент «%1»"_s.arg(arguments[i + 1]));
            break;
        }
        if (argument.size() < 2 || !argument.startsWith(u'-'))
            return Misuse(u"лишний аргумент «%1»"_s.arg(argument));

        const QString name = argument.startsWith("--"_L1) ? argument.mid(1) : argument;
        if (IsJoinedQtOption(name))
            continue;
        const QtOption *option = FindQtOption(name);
        if (!option)
            return Misuse(u"неизвестный параметр «%1»"_s.arg(argument));
        if (option->TakesValue) {
            // Qt takes the next argument as the value whatever it looks like, even --help.
            if (++i == arguments.size())
                return Misuse(u"параметру «%1» нужно значение"_s.arg(argument));
        }
    }
    return std::nullopt;
}

QStringList ArgumentsAfterProgramName(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int Deliver(const EarlyExit &early)
{
    const QByteArray output = early.Output.toUtf8();
    const QByteArray error = early.Error.toUtf8();
    std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout);
    std::fwrite(error.constData(), 1, static_cast<std::size_t>(error.size()), stderr);
    return early.Code;
}
