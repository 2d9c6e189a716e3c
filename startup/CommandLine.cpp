/*
 * Sorts the arguments into operands, the program's own options and Qt's, and answers those that
 * need no window. ReadArguments does the sorting for HandleCommandLine, GeometryArgument and
 * WithoutGeometry, so all three agree on which argument is an option and which is its value.
 * HandleCommandLine settles on one mode, gathers its operands and returns an EarlyExit with the
 * exit code and the texts for the two output streams, or nothing when the window is wanted.
 * WriteAnswer prints such an EarlyExit and may still change its code.
 */
#include "CommandLine.h"

#include "BuildInfo.h"
#include "Catalogue.h"
#include "Finder.h"
#include "Server.h"
#include "Snippets.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Name is spelled with one dash, the form QtOptionName produces; TakesValue makes ReadArguments
// consume the argument that follows.
struct QtOption {
    QLatin1StringView Name;
    bool TakesValue;
};

// The options Qt 6 takes out of the command line itself: QGuiApplication's,
// QApplication's and those of the X11 platform. Qt accepts each with one dash or two.
// Not -reverse: it would mirror the fixed layout and put the Russian texts' full stops in
// front. -geometry and -qwindowgeometry the program reads itself (GeometryArgument).
constexpr QtOption QtOptions[] = {
    {"-platform"_L1, true},
    {"-platformpluginpath"_L1, true},
    {"-platformtheme"_L1, true},
    {"-plugin"_L1, true},
    {"-qmljsdebugger"_L1, true},
    {"-qwindowgeometry"_L1, true},
    {"-qwindowicon"_L1, true},
    {"-qwindowtitle"_L1, true},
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

// An argument as the tables name it: Qt takes "--style" for "-style".
QString QtOptionName(const QString &argument)
{
    return argument.startsWith("--"_L1) ? argument.mid(1) : argument;
}

// The result points into the constant table and is null for a name it lacks. The comparison is
// exact, so "-style=fusion" is not found here but by IsJoinedQtOption.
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

bool IsGeometryOption(const QString &name)
{
    return name == "-geometry"_L1 || name == "-qwindowgeometry"_L1;
}

// The last match wins. An option in the joined form has no Value and one lacking its value is of
// another Kind, so neither overrides an earlier value; with no match the result is an empty
// string.
template <typename Wanted>
QString LastQtValue(const std::vector<ReadArgument> &read, Wanted wanted)
{
    QString value;
    for (const ReadArgument &argument : read) {
        if (argument.What == ReadArgument::Kind::Qt && argument.Value && wanted(argument.Name))
            value = *argument.Value;
    }
    return value;
}

// Exit code 2 keeps a wrong call apart from the 1 that Find returns when nothing matched.
EarlyExit Misuse(const QString &problem)
{
    return {2, {}, SCENARNIK_COMMAND u": %1. Справка: " SCENARNIK_COMMAND u" --help\n"_s.arg(problem)};
}

QString HelpText()
{
    // The examples cut field 4 because Row writes the script line fourth; a change to the order
    // there must be made here too.
    return u"Использование: " SCENARNIK_COMMAND u" [ПАРАМЕТР]...\n"
           u"Справочник команд для сценариев миссий: готовые строки на каждую команду.\n"
           u"\n"
           u"  -h, --help         показать эту справку и выйти\n"
           u"      --version      показать версию и выйти\n"
           u"      --list         вывести все команды в порядке окна, по одной в строке:\n"
           u"                     СПИСОК<TAB>НОМЕР<TAB>ОПИСАНИЕ<TAB>СТРОКА (номер с 0)\n"
           u"      --find СЛОВО...  вывести в том же виде то, что находит поиск окна;\n"
           u"                     все аргументы после --find — слова поиска, и те, что\n"
           u"                     начаты с «-» (-1, -3.8, --list); код выхода 0 — найдено,\n"
           u"                     1 — ничего не найдено, 2 — ошибка в параметрах\n"
           u"      --snippets ФОРМАТ  вывести все команды сниппетами редактора: vscode\n"
           u"                     (Visual Studio Code) или ultisnips (Vim, Neovim); сниппет\n"
           u"                     раскрывается по коду команды, X Y Z в нём — поля для Tab\n"
           u"      --snippets yasnippet ПАПКА\n"
           u"                     записать сниппеты для Emacs (yasnippet), по файлу на\n"
           u"                     каждый, в ПАПКУ режима: ~/.emacs.d/snippets/text-mode\n"
           u"      --lsp          работать языковым сервером (Language Server Protocol)\n"
           u"                     на стандартных вводе и выводе: подсказка по коду\n"
           u"                     команды и дополнение строк для редакторов\n"
           u"\n"
           u"Примеры:\n"
           u"  " SCENARNIK_COMMAND u" --list | fzf | cut -f4      выбрать строку в fzf\n"
           u"  " SCENARNIK_COMMAND u" --find вертолет | cut -f4   строки команд про вертолёт\n"
           u"\n"
           u"Действуют и стандартные параметры Qt, например -platform ИМЯ, -display ЭКРАН,\n"
           u"-style СТИЛЬ, -geometry +X+Y (место окна; размер у окна постоянный).\n"_s;
}

// One entry as --list and --find print it: fields apart by tabs, texts as they are.
QString Row(const catalogue::Category &category, std::size_t position)
{
    const catalogue::CatalogueEntry &entry = category.Entries[position];
    // The number is the entry's index within its own category, so it starts again from 0 under
    // each heading.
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
    // Joining makes two arguments and one quoted argument the same query. Words of white space
    // only are a misuse with code 2, not a search without matches.
    const QString query = words.join(u' ');
    if (query.simplified().isEmpty())
        return Misuse(u"параметру «--find» нужны слова для поиска"_s);
    QString rows;
    const auto categories = catalogue::Categories();
    // Each match carries the indexes of its category and entry, and rows keep the order the finder
    // returned them in.
    const std::vector<finder::Found> found = finder::CatalogueIndex().Find(query);
    for (const finder::Found &one : found)
        rows += Row(categories[one.Where.List], one.Where.Row);
    return {found.empty() ? 1 : 0, rows, {}};
}

// Only yasnippet, one file per snippet, takes a folder; the others write to standard output.
EarlyExit Snippets(const QStringList &operands)
{
    // The checks run from the format to the folder to surplus operands, so the message names the
    // first thing wrong. The operands are indexed only after their count is known.
    const QString formats = u"vscode, ultisnips или yasnippet"_s;
    if (operands.isEmpty())
        return Misuse(u"параметру «--snippets» нужен формат: %1"_s.arg(formats));
    const std::optional<snippets::Format> format = snippets::FormatNamed(operands.front());
    if (!format)
        return Misuse(u"неизвестный формат сниппетов «%1», нужен %2"_s.arg(operands.front(), formats));
    const bool toFolder = *format == snippets::Format::Yasnippet;
    if (toFolder && (operands.size() < 2 || operands[1].isEmpty()))
        return Misuse(u"формату «yasnippet» нужна папка: " SCENARNIK_COMMAND u" --snippets yasnippet ПАПКА"_s);
    // The count wanted is also the index of the first surplus operand: "vscode a b" wants 1, so
    // operands[1], "a", is named.
    if (const qsizetype wanted = toFolder ? 2 : 1; operands.size() > wanted)
        return Misuse(u"лишний аргумент «%1»"_s.arg(operands[wanted]));
    switch (*format) {
    case snippets::Format::VsCode:
        return {0, snippets::VsCodeSnippets(), {}};
    case snippets::Format::UltiSnips:
        return {0, snippets::UltiSnipsSnippets(), {}};
    case snippets::Format::Yasnippet:
        break;
    }
    // The problem comes without the program's name, which is added here. It is no misuse of the
    // options, so the hint at --help is left out, though the code is 2 as well.
    if (const std::optional<QString> problem = snippets::WriteYasnippetFolder(operands[1]))
        return {2, {}, SCENARNIK_COMMAND u": %1\n"_s.arg(*problem)};
    return {0, {}, {}};
}

// Why standard output took no more, in the program's language.
QString WriteFailure(int error)
{
    switch (error) {
    case ENOSPC:
        return u"на диске нет места"_s;
    case EBADF:
        return u"стандартный вывод закрыт"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Window doubles as "no mode given": ModeOf returns it for an argument that is none of the
// program's options, and HandleCommandLine starts from it.
enum class Mode { Window, Help, Version, List, Find, Snippets, Lsp };

Mode ModeOf(const QString &argument)
{
    if (argument == "--help"_L1 || argument == "-h"_L1)
        return Mode::Help;
    if (argument == "--version"_L1)
        return Mode::Version;
    if (argument == "--list"_L1)
        return Mode::List;
    if (argument == "--find"_L1)
        return Mode::Find;
    if (argument == "--snippets"_L1)
        return Mode::Snippets;
    if (argument == "--lsp"_L1)
        return Mode::Lsp;
    return Mode::Window;
}

} // namespace

std::optional<WindowGeometry> ReadGeometry(const QString &value)
{
    // Without -geometry the value is empty: the pattern is compiled only when one is given.
    if (value.isEmpty() || value == "="_L1)
        return std::nullopt;
    // [=][WIDTHxHEIGHT][{+-}X{+-}Y], as X11 programs take it.
    static const QRegularExpression pattern(
        u"^=?(?:([0-9]+)[xX]([0-9]+))?(?:([+-])([0-9]+)([+-])([0-9]+))?$"_s);
    // Both parts of the pattern are optional, so "800x600" matches and gives a geometry without
    // Place; the size is checked for form but not kept.
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    WindowGeometry geometry;
    if (match.hasCaptured(3)) {
        bool xFits = false;
        bool yFits = false;
        // The signs are kept apart from the numbers because "-0" and "+0" would be the same int.
        // "+10-20" gives 10 and 20 with the flags false and true.
        geometry.Place = EdgeOffsets{match.captured(4).toInt(&xFits), match.captured(6).toInt(&yFits),
                                     match.captured(3) == "-"_L1, match.captured(5) == "-"_L1};
        // Digits beyond the range of int pass the pattern but fail here, so "+99999999999+0" is
        // refused as a whole.
        if (!xFits || !yFits)
            return std::nullopt;
    }
    return geometry;
}

// Expects the arguments without the program's name; At is an index into that list. The order of
// the tests matters: "--" first, then operands, the program's options, and Qt's last.
std::vector<ReadArgument> ReadArguments(const QStringList &arguments)
{
    std::vector<ReadArgument> read;
    bool optionsEnded = false;
    // After --find every argument is a word to find ("-1", "--list"), but "--" still ends
    // the options.
    bool wordsOnly = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!optionsEnded && argument == "--"_L1) {
            optionsEnded = true;
            continue;
        }
        // An empty argument and a lone "-" are operands, not unknown options.
        if (optionsEnded || wordsOnly || argument.size() < 2 || !argument.startsWith(u'-')) {
            read.push_back({ReadArgument::Kind::Operand, argument, {}, std::nullopt, i});
            continue;
        }
        if (const Mode mode = ModeOf(argument); mode != Mode::Window) {
            read.push_back({ReadArgument::Kind::Program, argument, argument, std::nullopt, i});
            // Once set, this stays set, since later arguments end in the operand branch above.
            // "--find --list" therefore gives the option --find and the operand "--list", and a
            // second --find is a word too.
            wordsOnly = mode == Mode::Find;
            continue;
        }
        const QString name = QtOptionName(argument);
        // The joined form is tested before the table because its value sits in the same argument:
        // nothing more is consumed, and Name holds the whole "-style=fusion".
        if (IsJoinedQtOption(name)) {
            read.push_back({ReadArgument::Kind::Qt, argument, name, std::nullopt, i});
            continue;
        }
        const QtOption *option = FindQtOption(name);
        if (!option) {
            read.push_back({ReadArgument::Kind::Unknown, argument, name, std::nullopt, i});
            continue;
        }
        // At is taken before the index moves on to the value, so a value, when there is one,
        // stands at At + 1; WithoutGeometry relies on that.
        ReadArgument qt{ReadArgument::Kind::Qt, argument, name, std::nullopt, i};
        // Qt takes the next argument as the value whatever it looks like, even --help.
        if (option->TakesValue) {
            if (i + 1 < arguments.size())
                qt.Value = arguments[++i];
            else
                qt.What = ReadArgument::Kind::MissingValue;
        }
        read.push_back(qt);
    }
    return read;
}

QString LastQtValue(const std::vector<ReadArgument> &read, QLatin1StringView wanted)
{
    // The lambda does not convert to QLatin1StringView, so this calls the template above and not
    // itself. The wanted name must have one dash, as Name has.
    return LastQtValue(read, [wanted](const QString &name) { return name == wanted; });
}

// Nothing is returned only when no mode and no operand was given and no argument was faulty. The
// first problem in the order of the arguments ends the reading.
std::optional<EarlyExit> HandleCommandLine(const QStringList &arguments)
{
    Mode mode = Mode::Window;
    QString modeArgument;
    // The operands after each time the mode is given; those before the first go with it.
    std::vector<QStringList> given(1);
    for (const ReadArgument &argument : ReadArguments(arguments)) {
        switch (argument.What) {
        case ReadArgument::Kind::Operand:
            given.back().append(argument.Given);
            break;
        case ReadArgument::Kind::Program: {
            const Mode named = ModeOf(argument.Given);
            // Repeating one mode is allowed, as in "--list --list"; two different modes are
            // refused.
            if (mode != Mode::Window && named != mode)
                return Misuse(u"«%1» и «%2» вместе не даются"_s.arg(modeArgument, argument.Given));
            // The first mode opens no new list, so operands before it stay in the same list as
            // those after it.
            if (mode != Mode::Window)
                given.emplace_back();
            mode = named;
            modeArgument = argument.Given;
            break;
        }
        case ReadArgument::Kind::Unknown:
            return Misuse(u"неизвестный параметр «%1»"_s.arg(argument.Given));
        case ReadArgument::Kind::MissingValue:
            return Misuse(u"параметру «%1» нужно значение"_s.arg(argument.Given));
        case ReadArgument::Kind::Qt:
            // Each geometry value is checked, not just the last one that GeometryArgument will
            // use. An empty value is refused as well, because ReadGeometry gives nothing for it.
            if (argument.Value && IsGeometryOption(argument.Name) && !ReadGeometry(*argument.Value))
                return Misuse(u"«%1» — не место окна вида +X+Y (или ШxВ+X+Y)"_s.arg(*argument.Value));
            break;
        }
    }

    // --snippets given again is the same request only with the same operands: a second
    // format or folder is another request, not a part of the first.
    QStringList operands = given.front();
    // The list starts with one element, so stepping past the first is valid. "--snippets vscode
    // --snippets vscode" compares equal and runs once, while "--snippets vscode --snippets
    // ultisnips" is refused.
    for (auto again = std::next(given.begin()); again != given.end(); ++again) {
        if (mode != Mode::Snippets) {
            operands += *again;
        } else if (*again != given.front()) {
            return Misuse(u"«%1» и «%2» вместе не даются"_s.arg(
                (QStringList{modeArgument} + given.front()).join(u' '),
                (QStringList{modeArgument} + *again).join(u' ')));
        }
    }
    // Only --find and --snippets take operands: the words, the format and its folder.
    if (mode == Mode::Find)
        return Find(operands);
    if (mode == Mode::Snippets)
        return Snippets(operands);
    // From here on operands are an error in each remaining mode, the window included.
    if (!operands.isEmpty())
        return Misuse(u"лишний аргумент «%1»"_s.arg(operands.front()));
    switch (mode) {
    case Mode::Help:
        return EarlyExit{0, HelpText(), {}};
    case Mode::Version:
        return EarlyExit{0, QStringLiteral(SCENARNIK_COMMAND " " SCENARNIK_VERSION "\n"), {}};
    case Mode::List:
        return List();
    case Mode::Lsp:
        // The server runs inside this call, and the EarlyExit is made only once Serve has returned
        // its exit code.
        return EarlyExit{lsp::Serve(), {}, {}};
    // Find and Snippets have returned above; they are listed so that the switch names each Mode
    // without a default.
    case Mode::Find:
    case Mode::Snippets:
    case Mode::Window:
        break;
    }
    return std::nullopt;
}

std::optional<WindowGeometry> GeometryArgument(const QStringList &arguments)
{
    // The two geometry options count as one, so the later wins whichever name it has. With
    // neither, the value is empty and ReadGeometry returns nothing.
    return ReadGeometry(LastQtValue(ReadArguments(arguments), IsGeometryOption));
}

// The result holds argv's own pointers, so argv's strings must outlive it. For "prog -geometry
// +1+2 -style x" the option has At 0, entries 1 and 2 are dropped, and "prog -style x" remains. An
// operand has an empty Name, so a "-geometry" after "--" or --find stays.
std::vector<char *> WithoutGeometry(int argc, char **argv)
{
    std::vector<bool> dropped(static_cast<std::size_t>(argc), false);
    for (const ReadArgument &argument : ReadArguments(ArgumentsAfterProgramName(argc, argv))) {
        if (!IsGeometryOption(argument.Name))
            continue;
        // argv counts the program's name first.
        const auto at = static_cast<std::size_t>(argument.At) + 1;
        dropped[at] = true;
        // A Value exists only when an argument followed the option, so the index is within argc.
        // An option at the very end without a value is dropped alone.
        if (argument.Value)
            dropped[at + 1] = true;
    }
    std::vector<char *> kept;
    for (int i = 0; i < argc; ++i) {
        if (!dropped[static_cast<std::size_t>(i)])
            kept.push_back(argv[i]);
    }
    // argv ends with a null pointer by convention, so the number of arguments is the size of the
    // result less one.
    kept.push_back(nullptr);
    return kept;
}

QStringList ArgumentsAfterProgramName(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A full disk or a closed output loses the answer: that is a failure, said as grep says
// it. A reader that closed the pipe has all it wanted (`| head`): no complaint.
int WriteAnswer(const EarlyExit &early)
{
    const QByteArray output = early.Output.toUtf8();
    QByteArray error = early.Error.toUtf8();
    int code = early.Code;
    // Cleared so that the value read below comes from these writes and not from an earlier call.
    errno = 0;
    // The flush belongs to the test: output may sit in the buffer after fwrite, and a full disk
    // shows only when it is written out. An empty answer passes, so a misuse keeps its own code.
    const bool written =
        std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout)
            == static_cast<std::size_t>(output.size())
        && std::fflush(stdout) == 0;
    // Saved at once, because later calls may change errno.
    const int failure = errno;
    if (!written && failure != EPIPE) {
        // The failure is added after the answer's own error text, and its code 2 replaces the
        // earlier one, even a 0.
        error += SCENARNIK_COMMAND u": ответ не записан: %1\n"_s.arg(WriteFailure(failure)).toUtf8();
        code = 2;
    }
    std::fwrite(error.constData(), 1, static_cast<std::size_t>(error.size()), stderr);
    return code;
}
