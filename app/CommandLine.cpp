/*
 * Decides what the program's arguments mean and composes the text to print for them.
 * HandleCommandLine scans them from left to right and returns either an EarlyExit with code,
 * output and error text, or nothing when the window should open. Deliver then writes such a result
 * to the standard streams. One table of Qt options serves both that scan and LastQtValue, so the
 * two agree on which arguments are values of others. WindowSystemFailure relies on LastQtValue to
 * explain a failed start, putting an argument before an environment variable.
 */
#include "CommandLine.h"

#include "BuildInfo.h"
#include "Catalogue.h"
#include "Finder.h"

#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct QtOption {
    // Spelled with one dash; callers drop the first of two dashes before looking a name up.
    QLatin1StringView Name;
    // True when the next argument belongs to this option, so a scan must step over it.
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

// Matches the whole name, case included. The pointer leads into the constant table, so it stays
// valid; null means the name is not in it.
const QtOption *FindQtOption(const QString &name)
{
    for (const QtOption &option : QtOptions) {
        if (name == option.Name)
            return &option;
    }
    return nullptr;
}

// The equals sign is part of each prefix: "-style=x" matches here, while a bare "-style" is left
// to FindQtOption and takes the next argument.
bool IsJoinedQtOption(const QString &name)
{
    for (QLatin1StringView prefix : QtJoinedOptions) {
        if (name.startsWith(prefix))
            return true;
    }
    return false;
}

// Code 2 is the one the help text promises for bad parameters. Output stays empty, so a pipe
// reading standard output gets no error text.
EarlyExit Misuse(const QString &problem)
{
    return {2, {}, u"scenarnik: %1. Справка: scenarnik --help\n"_s.arg(problem)};
}

// The columns and exit codes described here must stay in step with Row, Find and Misuse.
QString HelpText()
{
    return u"Использование: scenarnik [ПАРАМЕТР]...\n"
           u"Справочник команд для сценариев миссий: готовые строки на каждую команду.\n"
           u"\n"
           u"  -h, --help         показать эту справку и выйти\n"
           u"      --version      показать версию и выйти\n"
           u"      --list         вывести все команды в порядке окна, по одной в строке:\n"
           u"                     СПИСОК<TAB>НОМЕР<TAB>ОПИСАНИЕ<TAB>СТРОКА (номер с 0)\n"
           u"      --find СЛОВО...  вывести в том же виде то, что находит поиск окна;\n"
           u"                     все аргументы после --find — слова поиска; код выхода\n"
           u"                     0 — найдено, 1 — ничего не найдено, 2 — ошибка в параметрах\n"
           u"\n"
           u"Примеры:\n"
           u"  scenarnik --list | fzf | cut -f4      выбрать строку в fzf\n"
           u"  scenarnik --find вертолет | cut -f4   строки команд про вертолёт\n"
           u"\n"
           u"Действуют и стандартные параметры Qt, например -platform ИМЯ, -display ЭКРАН,\n"
           u"-style СТИЛЬ, -geometry ШxВ+X+Y, -reverse.\n"_s;
}

// One entry as --list and --find print it: fields apart by tabs, texts as they are.
QString Row(const catalogue::Category &category, std::size_t position)
{
    // The position is not checked here; the caller must keep it below the number of entries.
    const catalogue::CatalogueEntry &entry = category.Entries[position];
    return QString::fromUtf8(category.Heading) + u'\t' + QString::number(position) + u'\t'
           + QString::fromUtf8(entry.Description) + u'\t' + QString::fromUtf8(entry.Line) + u'\n';
}

EarlyExit List()
{
    QString rows;
    for (const catalogue::Category &category : catalogue::Categories())
        for (std::size_t position = 0; position < category.Entries.size(); ++position)
            rows += Row(category, position);
    return {0, rows, {}};
}

// Exits as grep does: 0 when something matched, 1 when nothing did.
EarlyExit Find(const QStringList &words)
{
    // Joining with spaces makes two separate words and one quoted pair the same query.
    const QString query = words.join(u' ');
    // A quoted blank counts as no words at all, just like a "--find" with nothing after it.
    if (query.simplified().isEmpty())
        return Misuse(u"параметру «--find» нужны слова для поиска"_s);
    QString rows;
    const auto categories = catalogue::Categories();
    const std::vector<finder::Found> found = finder::CatalogueIndex().Find(query);
    for (const finder::Found &one : found)
        rows += Row(categories[one.Where.Category], one.Where.Position);
    return {found.empty() ? 1 : 0, rows, {}};
}

// The value the last of Qt's options called name (with one dash or two) gives; a null
// string when none does.
QString LastQtValue(const QStringList &arguments, QLatin1StringView name)
{
    QString value;
    // Stops before the last argument, since an option standing there has no value to give.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const QString given = argument.startsWith("--"_L1) ? argument.mid(1) : argument;
        const QtOption *option = FindQtOption(given);
        if (!option || !option->TakesValue)
            continue;
        // No early return: a later occurrence overwrites an earlier one.
        if (given == name)
            value = arguments[i + 1];
        // Steps over the value so it is not read as an option: in "-title -display -platform xcb",
        // "-display" is only the title, and the scan goes on at "-platform".
        ++i;
    }
    return value;
}

} // namespace

// The first argument that settles the matter wins: "--version --bogus" prints the version,
// "--bogus --version" is an error.
std::optional<EarlyExit> HandleCommandLine(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == "--help"_L1 || argument == "-h"_L1)
            return EarlyExit{0, HelpText(), {}};
        if (argument == "--version"_L1)
            return EarlyExit{0, u"scenarnik " SCENARNIK_VERSION "\n"_s, {}};
        if (argument == "--list"_L1)
            return List();
        // Takes the rest of the line unread, so "--find --help" searches for "--help".
        if (argument == "--find"_L1)
            return Find(arguments.sliced(i + 1));
        // Ends the options; as the program takes no plain arguments, anything after it is an
        // error.
        if (argument == "--"_L1) {
            if (i + 1 < arguments.size())
                return Misuse(u"лишний аргумент «%1»"_s.arg(arguments[i + 1]));
            break;
        }
        // Catches plain words, an empty argument and a lone dash.
        if (argument.size() < 2 || !argument.startsWith(u'-'))
            return Misuse(u"лишний аргумент «%1»"_s.arg(argument));

        // Turns "--style" into "-style" for the lookups; messages still quote the argument as
        // typed.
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

// Starts at 1 to leave out the program's name, so index 0 of the result is the first real
// argument.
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

// An argument outranks its variable, and the message names the source so that the user knows which
// to change.
QString WindowSystemFailure(const QStringList &arguments, const QString &displayVariable,
                            const QString &platformVariable)
{
    const QString platformArgument = LastQtValue(arguments, "-platform"_L1);
    const bool fromArgument = !platformArgument.isNull();
    const QString platforms = fromArgument ? platformArgument : platformVariable;
    // Qt tries each of a list apart by semicolons; each may carry options after a colon.
    bool onX = platforms.isEmpty();
    // One "xcb" in the list is enough: "wayland;xcb:opt" splits into "wayland" and "xcb:opt",
    // whose part before the colon matches. With no platform named, X is assumed.
    for (const QString &platform : platforms.split(u';'))
        onX = onX || platform.section(u':', 0, 0) == "xcb"_L1;
    if (!onX) {
        return fromArgument
                   ? u"scenarnik: платформа Qt «%1» из -platform недоступна. "
                     u"Укажите другую, например -platform xcb.\n"_s.arg(platforms)
                   : u"scenarnik: платформа Qt «%1» из QT_QPA_PLATFORM недоступна. "
                     u"Укажите другую, например QT_QPA_PLATFORM=xcb.\n"_s.arg(platforms);
    }

    const QString displayArgument = LastQtValue(arguments, "-display"_L1);
    const QString tried = displayArgument.isNull() ? displayVariable : displayArgument;
    // Reported even when "-display" overrides it: "-display :5" with DISPLAY=:0 names «:5» as the
    // screen tried and adds DISPLAY=:0 in brackets.
    const QString variable =
        displayVariable.isEmpty() ? u"DISPLAY не задана"_s : u"DISPLAY=%1"_s.arg(displayVariable);
    if (tried.isEmpty()) {
        return u"scenarnik: экран не указан (%1). Запустите программу в графическом сеансе "
               u"или укажите экран: scenarnik -display :0\n"_s.arg(variable);
    }
    return u"scenarnik: нет связи с экраном «%1» (%2). Запустите программу в графическом "
           u"сеансе или укажите работающий экран: scenarnik -display :0\n"_s.arg(tried, variable);
}
