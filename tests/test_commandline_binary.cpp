#include "BuildInfo.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// No display of any kind: a command line that reached QApplication could not start.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto name : {"DISPLAY"_L1, "WAYLAND_DISPLAY"_L1, "QT_QPA_PLATFORM"_L1})
        environment.remove(name);
    return environment;
}

struct Run {
    bool Finished;
    QProcess::ExitStatus Status;
    int Code;
    QString Output;
    QString Error;
};

Run RunScenarnik(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(QStringLiteral(SCENARNIK_BINARY), arguments);
    const bool finished = process.waitForFinished(30000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    return {finished, process.exitStatus(), process.exitCode(),
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCommandLineBinary : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void rejectsWithoutDisplay_data();
    void rejectsWithoutDisplay();
    void windowNeedsDisplay();
    void qtOptionsReachQt();
};

void TestCommandLineBinary::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outputStart");

    QTest::newRow("--help") << QStringList{u"--help"_s} << u"Использование: scenarnik"_s;
    QTest::newRow("-h") << QStringList{u"-h"_s} << u"Использование: scenarnik"_s;
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"scenarnik " SCENARNIK_VERSION "\n"_s;
    QTest::newRow("after a Qt option")
        << QStringList{u"-style"_s, u"fusion"_s, u"--version"_s} << u"scenarnik " SCENARNIK_VERSION "\n"_s;
}

void TestCommandLineBinary::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outputStart);

    const Run run = RunScenarnik(arguments);
    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Code, 0);
    QVERIFY2(run.Output.startsWith(outputStart), qPrintable(run.Output));
    QVERIFY(run.Output.endsWith(u'\n'));
}

void TestCommandLineBinary::rejectsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{u"--verbose"_s};
    QTest::newRow("positional") << QStringList{u"mission.txt"_s};
    QTest::newRow("missing value") << QStringList{u"-platform"_s};
}

void TestCommandLineBinary::rejectsWithoutDisplay()
{
    QFETCH(QStringList, arguments);

    const Run run = RunScenarnik(arguments);
    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.Code, 2);
    QCOMPARE(run.Output, QString());
    QVERIFY2(run.Error.startsWith("scenarnik: "_L1), qPrintable(run.Error));
    QVERIFY2(run.Error.contains("--help"_L1), qPrintable(run.Error));
    QVERIFY2(run.Error.count(u'\n') == 1 && run.Error.endsWith(u'\n'), qPrintable(run.Error));
}

// Shows that the environment above really has no display, so the answers above came
// from before QApplication.
void TestCommandLineBinary::windowNeedsDisplay()
{
    const Run run = RunScenarnik({});
    QVERIFY2(run.Finished, "the window opened without a display");
    QVERIFY2(run.Status == QProcess::CrashExit || run.Code != 0, qPrintable(run.Error));
}

// With Qt's own options the program gets past its command line and QApplication takes
// them: -platform offscreen lets the window open with no display, where it keeps running.
void TestCommandLineBinary::qtOptionsReachQt()
{
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(QStringLiteral(SCENARNIK_BINARY),
                  {u"-platform"_s, u"offscreen"_s, u"--style=fusion"_s, u"-reverse"_s,
                   u"-qwindowtitle"_s, u"T"_s});
    QVERIFY(process.waitForStarted());
    const bool finished = process.waitForFinished(2000);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(!finished, qPrintable(u"exit code %1: %2"_s.arg(process.exitCode()).arg(error)));
    QVERIFY2(!error.contains("scenarnik:"_L1), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestCommandLineBinary)
#include "test_commandline_binary.moc"
