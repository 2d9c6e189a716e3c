#include "BuildInfo.h"
#include "CommandLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Outcome { Start, Help, Version, Misuse };

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void helpText();
    void misuseNamesTheArgument_data();
    void misuseNamesTheArgument();
};

void TestCommandLine::outcome_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("expected");

    QTest::newRow("nothing") << QStringList{} << Outcome::Start;
    QTest::newRow("--help") << QStringList{u"--help"_s} << Outcome::Help;
    QTest::newRow("-h") << QStringList{u"-h"_s} << Outcome::Help;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Outcome::Version;
    QTest::newRow("first answer wins") << QStringList{u"--version"_s, u"--help"_s} << Outcome::Version;
    QTest::newRow("help after Qt options")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"-reverse"_s, u"--help"_s} << Outcome::Help;
    QTest::newRow("end of options") << QStringList{u"--"_s} << Outcome::Start;

    QTest::newRow("-platform NAME") << QStringList{u"-platform"_s, u"offscreen"_s} << Outcome::Start;
    QTest::newRow("--platform NAME") << QStringList{u"--platform"_s, u"offscreen"_s} << Outcome::Start;
    QTest::newRow("platform with plugin options")
        << QStringList{u"-platform"_s, u"xcb:nocompositing"_s} << Outcome::Start;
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
    QTest::newRow("style, spelt both ways")
        << QStringList{u"-style"_s, u"fusion"_s, u"--style=windows"_s, u"-stylesheet=a.qss"_s,
                       u"--stylesheet"_s, u"b.qss"_s}
        << Outcome::Start;
    QTest::newRow("flags")
        << QStringList{u"-reverse"_s, u"--widgetcount"_s, u"-session"_s, u"id_key"_s}
        << Outcome::Start;
    QTest::newRow("qml debugger")
        << QStringList{u"-qmljsdebugger=port:1234"_s, u"--qmljsdebugger"_s, u"port:1235"_s}
        << Outcome::Start;
    // Qt reads whatever follows -platform as its value, so this asks for a platform named --help.
    QTest::newRow("value that looks like an option")
        << QStringList{u"-platform"_s, u"--help"_s} << Outcome::Start;

    QTest::newRow("unknown long option") << QStringList{u"--verbose"_s} << Outcome::Misuse;
    QTest::newRow("unknown short option") << QStringList{u"-x"_s} << Outcome::Misuse;
    QTest::newRow("error before help") << QStringList{u"--bogus"_s, u"--help"_s} << Outcome::Misuse;
    QTest::newRow("help with a value") << QStringList{u"--help=all"_s} << Outcome::Misuse;
    QTest::newRow("case matters") << QStringList{u"--Version"_s} << Outcome::Misuse;
    // Qt takes no equals sign after -platform: the window would silently ignore it.
    QTest::newRow("-platform=NAME") << QStringList{u"-platform=offscreen"_s} << Outcome::Misuse;
    QTest::newRow("three dashes") << QStringList{u"---platform"_s, u"xcb"_s} << Outcome::Misuse;
    QTest::newRow("missing value") << QStringList{u"-reverse"_s, u"-platform"_s} << Outcome::Misuse;
    QTest::newRow("positional") << QStringList{u"mission.txt"_s} << Outcome::Misuse;
    QTest::newRow("positional after Qt option")
        << QStringList{u"-style"_s, u"fusion"_s, u"extra"_s} << Outcome::Misuse;
    QTest::newRow("lone dash") << QStringList{u"-"_s} << Outcome::Misuse;
    QTest::newRow("empty") << QStringList{u""_s} << Outcome::Misuse;
    QTest::newRow("after end of options") << QStringList{u"--"_s, u"--help"_s} << Outcome::Misuse;
}

void TestCommandLine::outcome()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, expected);

    const std::optional<EarlyExit> early = HandleCommandLine(arguments);
    switch (expected) {
    case Outcome::Start:
        QVERIFY2(!early, qPrintable(early ? early->Output + early->Error : QString()));
        break;
    case Outcome::Help:
        QVERIFY(early);
        QCOMPARE(early->Code, 0);
        QVERIFY2(early->Output.startsWith(u"Использование: scenarnik"_s), qPrintable(early->Output));
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::Version:
        QVERIFY(early);
        QCOMPARE(early->Code, 0);
        QCOMPARE(early->Output, u"scenarnik " SCENARNIK_VERSION "\n"_s);
        QCOMPARE(early->Error, QString());
        break;
    case Outcome::Misuse:
        QVERIFY(early);
        QCOMPARE(early->Code, 2);
        QCOMPARE(early->Output, QString());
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
    QVERIFY(lines.size() > 2);
    QVERIFY2(!lines[1].isEmpty() && lines[1].endsWith(u'.'), qPrintable(lines[1]));
    QVERIFY(help.endsWith(u'\n'));
    for (const auto option : {"--help"_L1, "--version"_L1, "-platform"_L1})
        QVERIFY2(help.contains(option), option.data());
}

void TestCommandLine::misuseNamesTheArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    QTest::newRow("unknown option") << QStringList{u"-reverse"_s, u"--frobnicate"_s} << u"«--frobnicate»"_s;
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

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
