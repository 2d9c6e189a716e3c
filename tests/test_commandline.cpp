/*
 * Runs the command line handling inside the test process and compares its answers with tables.
 * HandleCommandLine either returns nothing, meaning the window may start, or an EarlyExit with an
 * exit code and the text for each output stream. GeometryArgument, PlaceFromEdges and
 * WithoutGeometry are checked for the geometry options, and WindowSystemFailure for the message
 * shown when no window system can be reached. catalogueRows() is the reference for what --list and
 * --find print. Arguments are passed without the program name, except to WithoutGeometry, which
 * takes a whole argv.
 */
#include "BuildInfo.h"
#include "CatalogueText.h"
#include "CommandLine.h"
#include "WindowSystemStart.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The kinds of answer that outcome() tells apart. Start is an empty result; Help, Version, List
// and Found exit with 0, NothingFound with 1 and Misuse with 2.
enum class Outcome { Start, Help, Version, List, Found, NothingFound, Misuse };

// Whether the text is whole rows of --list, at least one.
bool rowsOfList(const QString &text)
{
    // Empty text fails here, and so does a last row without its newline. From here on the text
    // ends in a newline, which chopped(1) below relies on.
    if (!text.endsWith(u'\n'))
        return false;
    const QStringList rows = QString::fromUtf8(catalogueRows()).split(u'\n');
    // Without chopped(1) the final newline would add an empty row: "a\nb\n" splits into three
    // parts, "a\nb" into two. Order and repeats are not looked at; findPrintsTheDialogsMatches()
    // compares the order.
    for (const QString &row : text.chopped(1).split(u'\n'))
        if (!rows.contains(row))
            return false;
    return true;
}

} // namespace

// Lets a test table carry the enum as a column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Outcome)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void helpText();
    void misuseNamesTheArgument_data();
    void misuseNamesTheArgument();
    void geometry_data();
    void geometry();
    void withoutGeometry();
    void findPrintsTheDialogsMatches_data();
    void findPrintsTheDialogsMatches();
    void windowSystemFailure_data();
    void windowSystemFailure();
};

// Each row gives the arguments as typed after the program name and the kind of answer they must
// get. The exact code and text for each kind are checked in outcome(), so a new row needs nothing
// but an Outcome.
void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("expected");

    QTest::newRow("nothing") << QStringList{} << Outcome::Start;
    QTest::newRow("--help") << QStringList{u"--help"_s} << Outcome::Help;
    QTest::newRow("-h") << QStringList{u"-h"_s} << Outcome::Help;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Outcome::Version;
    // "offscreen" has to be taken as the value of -platform, and -nograb must take none; otherwise
    // a stray operand would turn this into Misuse before --help counts.
    QTest::newRow("help after Qt options")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-nograb"_s, u"--help"_s} << Outcome::Help;
    // One rule for every mode: the same one again is the same request.
    QTest::newRow("help twice") << QStringList{u"-h"_s, u"--help"_s} << Outcome::Help;
    QTest::newRow("--version twice") << QStringList{u"--version"_s, u"--version"_s} << Outcome::Version;
    QTest::newRow("end of options") << QStringList{u"--"_s} << Outcome::Start;

    QTest::newRow("-platform NAME") << QStringList{u"-platform"_s, u"offscreen"_s} << Outcome::Start;
    QTest::newRow("--platform NAME") << QStringList{u"--platform"_s, u"offscreen"_s} << Outcome::Start;
    QTest::newRow("platform with plugin options")
        << QStringList{u"-platform"_s, u"xcb:nocompositing"_s} << Outcome::Start;
    // Options with a value and plain flags are mixed on purpose. If -display did not take ":1", or
    // if -nograb took "-dograb", the rest would be read out of step.
    QTest::newRow("X11 options")
        << QStringList{u"-display"_s, u":1"_s, u"-geometry"_s, u"410x700+0+0"_s, u"-title"_s,
                       u"T"_s, u"-icon"_s, u"i.png"_s, u"-name"_s, u"n"_s, u"-visual"_s, u"0x21"_s,
                       u"-nograb"_s, u"-dograb"_s}
        << Outcome::Start;
    QTest::newRow("window options")
        << QStringList{u"-qwindowgeometry"_s, u"100x100"_s, u"-qwindowtitle"_s, u"T"_s,
                       u"-qwindowicon"_s, u"i.png"_s}
        << Outcome::Start;
    QTest::newRow("plugin options")
        << QStringList{u"-platformpluginpath"_s, u"/p"_s, u"-platformtheme"_s, u"gtk3"_s,
                       u"-plugin"_s, u"evdevtouch"_s}
        << Outcome::Start;
    // A style may be joined with an equals sign or follow as its own argument, with one dash or
    // two. -platform differs: its joined form is among the Misuse rows below.
    QTest::newRow("style, spelt both ways")
        << QStringList{u"-style"_s, u"fusion"_s, u"--style=windows"_s, u"-stylesheet=a.qss"_s,
                       u"--stylesheet"_s, u"b.qss"_s}
        << Outcome::Start;
    // --widgetcount stands alone, while -session takes the next argument, so "id_key" is not an
    // operand.
    QTest::newRow("flags")
        << QStringList{u"--widgetcount"_s, u"-session"_s, u"id_key"_s} << Outcome::Start;
    QTest::newRow("a place") << QStringList{u"-geometry"_s, u"+100+50"_s} << Outcome::Start;
    // The leading equals sign is part of the geometry notation, and a minus measures from the
    // right or bottom edge. geometry_data() works out the resulting points.
    QTest::newRow("a place from the far edges")
        << QStringList{u"--geometry"_s, u"=300x200-0-10"_s} << Outcome::Start;
    QTest::newRow("a size only") << QStringList{u"-qwindowgeometry"_s, u"410x700"_s} << Outcome::Start;
    QTest::newRow("qml debugger")
        << QStringList{u"-qmljsdebugger=port:1234"_s, u"--qmljsdebugger"_s, u"port:1235"_s}
        << Outcome::Start;
    // Qt reads whatever follows -platform as its value, so this asks for a platform named --help.
    QTest::newRow("value that looks like an option")
        << QStringList{u"-platform"_s, u"--help"_s} << Outcome::Start;

    QTest::newRow("--list") << QStringList{u"--list"_s} << Outcome::List;
    QTest::newRow("--list after Qt options")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--list"_s} << Outcome::List;
    QTest::newRow("--list twice") << QStringList{u"--list"_s, u"--list"_s} << Outcome::List;
    QTest::newRow("--find") << QStringList{u"--find"_s, u"a1"_s} << Outcome::Found;
    QTest::newRow("--find after Qt options")
        << QStringList{u"-style"_s, u"fusion"_s, u"--find"_s, u"вертолет"_s} << Outcome::Found;
    QTest::newRow("--find nothing") << QStringList{u"--find"_s, u"zzz"_s} << Outcome::NothingFound;
    // An operand seen before --find is kept and becomes a word to find. The same operand with no
    // --find on the line is Misuse, so it can't be judged until the whole line is read.
    QTest::newRow("words before --find") << QStringList{u"вертолет"_s, u"--find"_s} << Outcome::Found;
    QTest::newRow("--find, end of options") << QStringList{u"--find"_s, u"--"_s, u"вертолет"_s}
                                            << Outcome::Found;
    // After "--" an option is a word to find.
    QTest::newRow("--find -- --list") << QStringList{u"--find"_s, u"--"_s, u"--list"_s}
                                      << Outcome::NothingFound;
    // Here "--" comes first, so --find is itself an operand. No option is left that takes
    // operands, hence Misuse and not a search for "-x".
    QTest::newRow("--find, -- first") << QStringList{u"--"_s, u"-x"_s, u"--find"_s} << Outcome::Misuse;
    // After --find every argument is a word, numbers with a minus too.
    QTest::newRow("--find -1") << QStringList{u"--find"_s, u"-1"_s} << Outcome::Found;
    QTest::newRow("--find -3.8") << QStringList{u"--find"_s, u"-3.8"_s} << Outcome::Found;
    QTest::newRow("--find a word, then -1") << QStringList{u"--find"_s, u"вертолет"_s, u"-1"_s} << Outcome::Found;
    QTest::newRow("--find -- -1") << QStringList{u"--find"_s, u"--"_s, u"-1"_s} << Outcome::Found;
    // After --find this is a word and not the Qt option, so the missing style name is no error;
    // the search just finds nothing.
    QTest::newRow("--find, then a Qt option") << QStringList{u"--find"_s, u"-style"_s} << Outcome::NothingFound;
    // A search without a word to look for is Misuse, code 2, and not NothingFound, code 1. The
    // next two rows hold empty and blank words to the same rule; the no-break space counts as
    // blank.
    QTest::newRow("--find no words") << QStringList{u"--find"_s} << Outcome::Misuse;
    QTest::newRow("--find empty word") << QStringList{u"--find"_s, u""_s} << Outcome::Misuse;
    QTest::newRow("--find white space")
        << QStringList{u"--find"_s, u" \t"_s, u"\u00a0"_s} << Outcome::Misuse;
    QTest::newRow("--find=WORD") << QStringList{u"--find=a1"_s} << Outcome::Misuse;
    QTest::newRow("--list=all") << QStringList{u"--list=all"_s} << Outcome::Misuse;

    // One answer at a time: which would the user have wanted?
    QTest::newRow("--list --version") << QStringList{u"--list"_s, u"--version"_s} << Outcome::Misuse;
    QTest::newRow("--version --help") << QStringList{u"--version"_s, u"--help"_s} << Outcome::Misuse;
    QTest::newRow("--help --list") << QStringList{u"--help"_s, u"--list"_s} << Outcome::Misuse;
    QTest::newRow("--list --find") << QStringList{u"--list"_s, u"--find"_s, u"a1"_s} << Outcome::Misuse;
    // The order decides: --list before --find is two requests and Misuse, but after --find it is a
    // word like any other.
    QTest::newRow("--find --list") << QStringList{u"--find"_s, u"--list"_s} << Outcome::NothingFound;
    // "a1" alone is found, as a row above shows. Adding a second word that matches nothing empties
    // the result, so one matching word is not enough.
    QTest::newRow("--find a word --help")
        << QStringList{u"--find"_s, u"a1"_s, u"--help"_s} << Outcome::NothingFound;
    QTest::newRow("--find twice") << QStringList{u"--find"_s, u"a1"_s, u"--find"_s} << Outcome::NothingFound;
    // Only --find takes operands.
    QTest::newRow("--list and an operand") << QStringList{u"--list"_s, u"extra"_s} << Outcome::Misuse;
    QTest::newRow("an operand and --list") << QStringList{u"extra"_s, u"--list"_s} << Outcome::Misuse;
    QTest::newRow("--list, end of options, operand")
        << QStringList{u"--list"_s, u"--"_s, u"extra"_s} << Outcome::Misuse;
    QTest::newRow("--version and an operand") << QStringList{u"--version"_s, u"x"_s} << Outcome::Misuse;
    QTest::newRow("--help and an operand") << QStringList{u"x"_s, u"--help"_s} << Outcome::Misuse;
    QTest::newRow("--lsp and an operand") << QStringList{u"--lsp"_s, u"--stdio"_s} << Outcome::Misuse;
    QTest::newRow("--lsp --list") << QStringList{u"--lsp"_s, u"--list"_s} << Outcome::Misuse;
    // Mirrored, the window would put its Russian full stops in front.
    QTest::newRow("-reverse") << QStringList{u"-reverse"_s} << Outcome::Misuse;
    QTest::newRow("--reverse") << QStringList{u"--reverse"_s} << Outcome::Misuse;
    QTest::newRow("a geometry that is none") << QStringList{u"-geometry"_s, u"big"_s} << Outcome::Misuse;
    // A place needs both offsets, so "+100" is refused while "+100+50" is accepted.
    QTest::newRow("a geometry with one offset") << QStringList{u"-geometry"_s, u"+100"_s} << Outcome::Misuse;
    QTest::newRow("an empty geometry") << QStringList{u"-geometry"_s, u""_s} << Outcome::Misuse;

    QTest::newRow("unknown long option") << QStringList{u"--verbose"_s} << Outcome::Misuse;
    QTest::newRow("unknown short option") << QStringList{u"-x"_s} << Outcome::Misuse;
    // The whole line is checked before any answer is given, so a wrong option wins over --help
    // whichever comes first.
    QTest::newRow("error before help") << QStringList{u"--bogus"_s, u"--help"_s} << Outcome::Misuse;
    QTest::newRow("error after help") << QStringList{u"--help"_s, u"--bogus"_s} << Outcome::Misuse;
    QTest::newRow("help with a value") << QStringList{u"--help=all"_s} << Outcome::Misuse;
    QTest::newRow("case matters") << QStringList{u"--Version"_s} << Outcome::Misuse;
    // Qt takes no equals sign after -platform: the window would silently ignore it.
    QTest::newRow("-platform=NAME") << QStringList{u"-platform=offscreen"_s} << Outcome::Misuse;
    QTest::newRow("three dashes") << QStringList{u"---platform"_s, u"xcb"_s} << Outcome::Misuse;
    // -nograb must not use up anything here; it is -platform, the last argument, that has no
    // value.
    QTest::newRow("missing value") << QStringList{u"-nograb"_s, u"-platform"_s} << Outcome::Misuse;
    QTest::newRow("positional") << QStringList{u"mission.txt"_s} << Outcome::Misuse;
    QTest::newRow("positional after Qt option")
        << QStringList{u"-style"_s, u"fusion"_s, u"extra"_s} << Outcome::Misuse;
    QTest::newRow("lone dash") << QStringList{u"-"_s} << Outcome::Misuse;
    QTest::newRow("empty") << QStringList{u""_s} << Outcome::Misuse;
    // After "--" this is an operand and no longer a request for help, and an operand with no
    // --find is Misuse.
    QTest::newRow("after end of options") << QStringList{u"--"_s, u"--help"_s} << Outcome::Misuse;
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, expected);

    // An empty result tells the caller to go on and start the window. In the cases below
    // QVERIFY(early) comes first, because it leaves the function on failure and so guards the
    // accesses after it.
    const std::optional<EarlyExit> early = HandleCommandLine(arguments);
    switch (expected) {
    case Outcome::Start:
        // The conditional keeps the message from reading an empty optional, which is the expected
        // state here.
        QVERIFY2(!early, qPrintable(early ? early->Output + early->Error : QString()));
        break;
    case Outcome::Help:
        QVERIFY(early);
        QCOMPARE(early->Code, 0);
        // The start of the text is enough to tell help from the other answers; helpText() looks at
        // the rest.
        QVERIFY2(early->Output.startsWith(u"Использование: scenarnik"_s), qPrintable(early->Output));
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::Version:
        QVERIFY(early);
        QCOMPARE(early->Code, 0);
        QCOMPARE(early->Output, u"scenarnik " SCENARNIK_VERSION "\n"_s);
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::List:
        QVERIFY(early);
        QCOMPARE(early->Code, 0);
        // Compared as UTF-8 bytes with the whole catalogue, so a missing row, another order or a
        // changed space fails.
        QCOMPARE(early->Output.toUtf8(), catalogueRows());
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::Found:
        QVERIFY(early);
        QCOMPARE(early->Code, 0);
        QVERIFY2(rowsOfList(early->Output), qPrintable(early->Output));
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::NothingFound:
        QVERIFY(early);
        // Nothing found is an answer and not an error: both streams stay empty and the code alone
        // tells the caller.
        QCOMPARE(early->Code, 1);
        QCOMPARE(early->Output, QString());
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::Misuse:
        QVERIFY(early);
        QCOMPARE(early->Code, 2);
        QCOMPARE(early->Output, QString());
        // Ending in a newline and holding exactly one means a single line, so an argument can't
        // spread the message over several.
        QVERIFY2(early->Error.endsWith(u'\n') && early->Error.count(u'\n') == 1,
                 qPrintable(early->Error));
        QVERIFY2(early->Error.startsWith("scenarnik: "_L1), qPrintable(early->Error));
        QVERIFY2(early->Error.contains("scenarnik --help"_L1), qPrintable(early->Error));
        break;
    }
}

void TestCommandLine::helpText()
{
    const QString help = HandleCommandLine({u"--help"_s})->Output;
    const QStringList lines = help.split(u'\n');
    // Makes sure that lines[1] exists before it is read. That second line has to be a full
    // sentence.
    QVERIFY(lines.size() > 2);
    QVERIFY2(!lines[1].isEmpty() && lines[1].endsWith(u'.'), qPrintable(lines[1]));
    QVERIFY(help.endsWith(u'\n'));
    for (const auto option : {"--help"_L1, "--version"_L1, "--list"_L1, "--find"_L1, "-platform"_L1})
        QVERIFY2(help.contains(option), option.data());
    // The newline and two spaces in front pin the example to the start of its own indented line.
    // Its cut -f4 fits the rows of --list, whose fourth tab-separated field is the script line.
    QVERIFY(help.contains("\n  scenarnik --list | fzf | cut -f4 "_L1));
    QVERIFY(help.contains("\n  scenarnik --find "_L1));
}

// The second column is the fragment that the error must quote, in «» and spelt as the user typed
// it.
void TestCommandLine::misuseNamesTheArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    // -nograb is accepted, so the message has to name the second argument and not simply the
    // first.
    QTest::newRow("unknown option") << QStringList{u"-nograb"_s, u"--frobnicate"_s} << u"«--frobnicate»"_s;
    QTest::newRow("two answers") << QStringList{u"--list"_s, u"--version"_s} << u"«--list» и «--version»"_s;
    QTest::newRow("operand beside --list") << QStringList{u"--list"_s, u"всё"_s} << u"«всё»"_s;
    // The bad value is named, and not the option it belongs to; for a missing value, below, there
    // is only the option to name.
    QTest::newRow("no geometry") << QStringList{u"-geometry"_s, u"10x"_s} << u"«10x»"_s;
    QTest::newRow("positional") << QStringList{u"миссия.txt"_s} << u"«миссия.txt»"_s;
    QTest::newRow("missing value") << QStringList{u"--style"_s} << u"«--style»"_s;
}

void TestCommandLine::misuseNamesTheArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);

    const std::optional<EarlyExit> early = HandleCommandLine(arguments);
    QVERIFY(early);
    QVERIFY2(early->Error.contains(named), qPrintable(early->Error));
}

// "given" says whether a geometry is on the line at all, "placed" whether it has offsets.
// "expected" is compared when placed is true; in the other rows its QPoint() is a filler.
void TestCommandLine::geometry_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QRect>("screen");
    // Where a window of 410 × 700 goes on that screen.
    QTest::addColumn<QPoint>("expected");

    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("none") << QStringList{} << false << false << screen << QPoint();
    // The 300x200 has no effect on the place: the offsets count from the top left corner, giving
    // (100, 50).
    QTest::newRow("size and place") << QStringList{u"-geometry"_s, u"300x200+100+50"_s} << true
                                    << true << screen << QPoint(100, 50);
    QTest::newRow("place") << QStringList{u"-geometry"_s, u"+0+0"_s} << true << true << screen
                           << QPoint(0, 0);
    // Zero offsets from the far edges put the window in the bottom right corner: 1920 - 410 = 1510
    // and 1080 - 700 = 380.
    QTest::newRow("from the right and bottom")
        << QStringList{u"-geometry"_s, u"-0-0"_s} << true << true << screen << QPoint(1510, 380);
    // The horizontal offset counts from the right, 1920 - 410 - 10 = 1500, and the vertical one
    // from the top, so 20 stays 20.
    QTest::newRow("from the right, top")
        << QStringList{u"-geometry"_s, u"=410x700-10+20"_s} << true << true << screen
        << QPoint(1500, 20);
    // The screen's own origin is added: 1920 + 10 = 1930 across, and 100 + 768 - 700 = 168 down.
    QTest::newRow("a second screen") << QStringList{u"-geometry"_s, u"+10-0"_s} << true << true
                                     << QRect(1920, 100, 1024, 768) << QPoint(1930, 168);
    QTest::newRow("size only") << QStringList{u"-geometry"_s, u"300x200"_s} << true << false
                               << screen << QPoint();
    // -geometry and -qwindowgeometry are two names for one setting, so a later one replaces an
    // earlier one of either name.
    QTest::newRow("the last one")
        << QStringList{u"-geometry"_s, u"+1+1"_s, u"-qwindowgeometry"_s, u"+5+6"_s} << true << true
        << screen << QPoint(5, 6);
    // -title takes the next argument whatever it looks like, so no geometry is given here.
    QTest::newRow("a value, not the option")
        << QStringList{u"-title"_s, u"-geometry"_s} << false << false << screen << QPoint();
}

void TestCommandLine::geometry()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(bool, placed);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);

    // GeometryArgument is tried on lines that HandleCommandLine accepts, so each row must pass
    // that first.
    QVERIFY(!HandleCommandLine(arguments));
    const std::optional<WindowGeometry> geometry = GeometryArgument(arguments);
    QCOMPARE(geometry.has_value(), given);
    if (!given)
        return;
    QCOMPARE(geometry->Place.has_value(), placed);
    // The window size is fixed at 410 × 700 here, not taken from the argument, and the points in
    // the table depend on it.
    if (placed)
        QCOMPARE(PlaceFromEdges(screen, QSize(410, 700), *geometry->Place), expected);
}

// Qt gets the command line without -geometry, which the program reads itself.
void TestCommandLine::withoutGeometry()
{
    // "-geometry +1+2" and "--qwindowgeometry +3+4" must go, each with its value. The "-geometry"
    // after -style is that option's value and has to stay.
    QByteArray arguments[] = {"scenarnik", "-geometry", "+1+2", "-style", "-geometry", "--qwindowgeometry",
                              "+3+4", "-nograb", "-display", ":1"};
    std::vector<char *> argv;
    // The loop goes by reference because argv keeps pointers into these arrays; pointers into
    // copies would dangle after each turn. The arrays outlive every use of the result below.
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    const std::vector<char *> kept = WithoutGeometry(int(argv.size()), argv.data());
    QStringList left;
    // The last element is a null pointer and must not be made into a string.
    for (const char *argument : kept) {
        if (argument)
            left << QString::fromLatin1(argument);
    }
    QCOMPARE(left, (QStringList{u"scenarnik"_s, u"-style"_s, u"-geometry"_s, u"-nograb"_s,
                                u"-display"_s, u":1"_s}));
    // The list ends like a real argv, with a null pointer after the last argument.
    QCOMPARE(kept.back(), nullptr);
}

// Each expected row is a beginning, often just the group and number. The tab after the number
// matters: without it "CAR\t1" would also accept "CAR\t10".
void TestCommandLine::findPrintsTheDialogsMatches_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("rows");

    // The opcode's entries first, in screen order; the trailing space of the line is kept.
    QTest::newRow("opcode")
        << QStringList{u"0x0187"_s}
        << QStringList{u"ACTOR\t49\tПоставить маркер @39 над актёром @67.\t"
                       "0187: @39 = create_marker_above_actor @67"_s,
                       u"CAR\t10\tСоздаёт маркер над машиной.\t"
                       "0187: $marker = create marker above actor $car "_s};
    // The last two rows go back to ACTOR 13 after РАЗНОЕ 12. That is the second group, the looser
    // matches, in screen order again; one merged order would put ACTOR 13 before ACTOR 56.
    QTest::newRow("as typed before forgiven")
        << QStringList{u"радиусе"_s}
        << QStringList{u"ACTOR\t56\t"_s, u"CAR\t1\t"_s, u"CAR\t4\t"_s, u"РАЗНОЕ\t12\t"_s,
                       u"ACTOR\t13\t"_s, u"CAR\t28\t"_s};
    QTest::newRow("words in one argument")
        << QStringList{u"маркер над"_s}
        << QStringList{u"ACTOR\t49\t"_s, u"CAR\t10\t"_s, u"CAR\t43\t"_s, u"РАЗНОЕ\t17\t"_s,
                       u"РАЗНОЕ\t19\t"_s};
    // The same rows as for one argument holding both words, so the shell's quoting makes no
    // difference to the search.
    QTest::newRow("words in two arguments")
        << QStringList{u"маркер"_s, u"над"_s}
        << QStringList{u"ACTOR\t49\t"_s, u"CAR\t10\t"_s, u"CAR\t43\t"_s, u"РАЗНОЕ\t17\t"_s,
                       u"РАЗНОЕ\t19\t"_s};
}

// Each printed row is the entry's row of --list, in the order the find dialog shows them.
void TestCommandLine::findPrintsTheDialogsMatches()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, rows);

    const std::optional<EarlyExit> early = HandleCommandLine(QStringList{u"--find"_s} + words);
    QVERIFY(early);
    QCOMPARE(early->Code, 0);
    QVERIFY2(rowsOfList(early->Output), qPrintable(early->Output));
    const QStringList printed = early->Output.chopped(1).split(u'\n');
    // Extra or missing rows fail here, and the loop below can then index both lists with one
    // counter.
    QCOMPARE(printed.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        QVERIFY2(printed[i].startsWith(rows[i]), qPrintable(printed[i]));
}

// The second and third columns stand for the values of DISPLAY and QT_QPA_PLATFORM, with QString()
// for a variable that is not set. "named" lists fragments that must all be in the message.
void TestCommandLine::windowSystemFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("named");

    const QString runAt = u"scenarnik -display :0"_s;
    QTest::newRow("no display at all")
        << QStringList{} << QString() << QString() << QStringList{u"DISPLAY не задана"_s, runAt};
    QTest::newRow("DISPLAY")
        << QStringList{} << u":5"_s << QString() << QStringList{u"«:5»"_s, u"(DISPLAY=:5)"_s, runAt};
    // The message names where the display came from.
    QTest::newRow("-display before DISPLAY")
        << QStringList{u"-display"_s, u":7"_s} << u":5"_s << QString()
        << QStringList{u"«:7» (из -display)"_s, runAt};
    QTest::newRow("--display, no DISPLAY")
        << QStringList{u"--display"_s, u"host:7.0"_s} << QString() << QString()
        << QStringList{u"«host:7.0» (из -display)"_s};
    // An empty value given by option is told apart from having no display at all, because the cure
    // differs.
    QTest::newRow("an empty -display")
        << QStringList{u"-display"_s, u""_s} << QString() << QString()
        << QStringList{u"экран не указан (-display пуст)"_s};
    QTest::newRow("the last -display")
        << QStringList{u"-display"_s, u":1"_s, u"-nograb"_s, u"-display"_s, u":2"_s} << u":5"_s
        << QString() << QStringList{u"«:2»"_s};
    // -title takes "-display" as its value, so ":9" belongs to no option and the display is still
    // the one from DISPLAY.
    QTest::newRow("a value that looks like -display")
        << QStringList{u"-title"_s, u"-display"_s, u":9"_s} << u":5"_s << QString()
        << QStringList{u"«:5»"_s};
    // What follows the colon is set aside: this is still xcb, so the message is about the display
    // and not the platform.
    QTest::newRow("xcb with options")
        << QStringList{u"-platform"_s, u"xcb:nocompositing"_s} << u":5"_s << QString()
        << QStringList{u"«:5»"_s, runAt};
    QTest::newRow("xcb among the platforms to try")
        << QStringList{} << QString() << u"wayland;xcb"_s << QStringList{u"DISPLAY не задана"_s};

    // For a platform other than xcb the message names the platform, and its advice takes the form
    // the choice was made in: the option here, the variable in the next row.
    QTest::newRow("-platform")
        << QStringList{u"-platform"_s, u"nosuch"_s} << u":5"_s << QString()
        << QStringList{u"«nosuch»"_s, u"-platform xcb"_s};
    QTest::newRow("QT_QPA_PLATFORM")
        << QStringList{} << u":5"_s << u"wayland"_s
        << QStringList{u"«wayland»"_s, u"QT_QPA_PLATFORM=xcb"_s};
    QTest::newRow("-platform before QT_QPA_PLATFORM")
        << QStringList{u"--platform"_s, u"vnc"_s} << QString() << u"xcb"_s
        << QStringList{u"«vnc»"_s, u"-platform xcb"_s};
    QTest::newRow("-platform xcb before QT_QPA_PLATFORM")
        << QStringList{u"-platform"_s, u"xcb"_s} << u":5"_s << u"nosuch"_s << QStringList{u"«:5»"_s};
}

void TestCommandLine::windowSystemFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QStringList, named);

    // The environment values are passed in as arguments, so the result doesn't depend on where the
    // test runs.
    const QString message = WindowSystemFailure(arguments, display, platform);
    QVERIFY2(message.startsWith("scenarnik: "_L1), qPrintable(message));
    QVERIFY2(message.endsWith(u'\n') && message.count(u'\n') == 1, qPrintable(message));
    for (const QString &part : named)
        QVERIFY2(message.contains(part), qPrintable(part + u" not in "_s + message));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
