/*
 * Starts the built program as a child process and checks what a shell would see: exit code,
 * standard output and standard error. Most tests go through runScenarnik(), which sets up an
 * environment with no display, waits with a time limit and collects the result in a Run. Tests
 * that need special descriptors, another user, an open input or a program that keeps running drive
 * QProcess themselves. Answers that come without a display show that the program replied before it
 * tried to open a window.
 */
#include "BuildInfo.h"
#include "CatalogueText.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// No display of any kind: a command line that reached QApplication could not start.
QProcessEnvironment withoutDisplay()
{
    // The rest of the system environment is kept, so that the program still finds its libraries
    // and plugins as it would in a shell.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto name : {"DISPLAY"_L1, "WAYLAND_DISPLAY"_L1, "QT_QPA_PLATFORM"_L1})
        environment.remove(name);
    return environment;
}

// What one finished child left behind. If Finished is false the child was killed at the time
// limit, and Status and Code then describe the killing, so tests check Finished first.
struct Run {
    bool Finished;
    QProcess::ExitStatus Status;
    int Code;
    QString Output;
    QString Error;
    // The undecoded output, for comparisons that must hold byte for byte.
    QByteArray OutputBytes;
};

// Each variable given is set on top of withoutDisplay(); an empty value removes it.
Run runScenarnik(const QStringList &arguments, const QMap<QString, QString> &variables = {})
{
    QProcessEnvironment environment = withoutDisplay();
    for (auto variable = variables.begin(); variable != variables.end(); ++variable) {
        // Lets a table row use QString() for "not set", since a variable set to nothing is not the
        // same as one that is absent.
        if (variable.value().isEmpty())
            environment.remove(variable.key());
        else
            environment.insert(variable.key(), variable.value());
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SCENARNIK_BINARY), arguments);
    const bool finished = process.waitForFinished(30000);
    // A child that hangs is killed and then waited for, so it is gone before the QProcess is
    // destroyed and its exit status can be read.
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    // Reading drains the buffer, so the bytes are read once and used for both Output and
    // OutputBytes.
    const QByteArray output = process.readAllStandardOutput();
    return {finished, process.exitStatus(), process.exitCode(), QString::fromUtf8(output),
            QString::fromUtf8(process.readAllStandardError()), output};
}

// An X display number no server listens on, by file or abstract socket.
QString unusedDisplay()
{
    // The kernel's list of Unix sockets also shows abstract ones, which have no file. Where it
    // can't be opened the list is empty and the check for a file below decides alone.
    QFile sockets(u"/proc/net/unix"_s);
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    int number = 4093;
    // The newline ends the path, so a listener on X40930 doesn't count as one on X4093. The number
    // grows until neither the list nor the file system has it.
    while (listening.contains("/tmp/.X11-unix/X" + QByteArray::number(number) + '\n')
           || QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)))
        ++number;
    return u":%1"_s.arg(number);
}

} // namespace

// The slots work as table and test in pairs, as Qt Test matches them by the _data suffix; those
// without a table run once.
class TestCommandLineBinary : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void rejectsWithoutDisplay_data();
    void rejectsWithoutDisplay();
    void listIsTheCatalogueByteForByte();
    void findExitsAsGrepDoes_data();
    void findExitsAsGrepDoes();
    void noWindowSystemOneLineAndStatus1_data();
    void noWindowSystemOneLineAndStatus1();
    void qtOptionsReachQt();
    void writeErrors_data();
    void writeErrors();
    void snippetFolderWithoutPermission();
    void lspServesWithoutDisplay_data();
    void lspServesWithoutDisplay();
};

// The second column is the beginning of standard output. For --list and --find it holds the group
// and number of the first row.
void TestCommandLineBinary::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outputStart");

    QTest::newRow("--help") << QStringList{u"--help"_s} << u"Использование: scenarnik"_s;
    QTest::newRow("-h") << QStringList{u"-h"_s} << u"Использование: scenarnik"_s;
    QTest::newRow("--version") << QStringList{u"--version"_s} << u"scenarnik " SCENARNIK_VERSION "\n"_s;
    QTest::newRow("after a Qt option")
        << QStringList{u"-style"_s, u"fusion"_s, u"--version"_s} << u"scenarnik " SCENARNIK_VERSION "\n"_s;
    QTest::newRow("--list") << QStringList{u"--list"_s} << u"ACTOR\t0\t"_s;
    QTest::newRow("--find") << QStringList{u"--find"_s, u"0x00A1"_s} << u"ACTOR\t6\t"_s;
}

void TestCommandLineBinary::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outputStart);

    // Finished and Status come first because the rest means little after a timeout or a crash. The
    // error text is compared before the code, so a failure shows the program's own message.
    const Run run = runScenarnik(arguments);
    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Code, 0);
    QVERIFY2(run.Output.startsWith(outputStart), qPrintable(run.Output));
    QVERIFY(run.Output.endsWith(u'\n'));
}

// Every row is a usage error: exit code 2, nothing on standard output and one line on standard
// error.
void TestCommandLineBinary::rejectsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{u"--verbose"_s};
    QTest::newRow("positional") << QStringList{u"mission.txt"_s};
    QTest::newRow("missing value") << QStringList{u"-platform"_s};
    QTest::newRow("--find without words") << QStringList{u"--find"_s};
    QTest::newRow("--list and an operand") << QStringList{u"--list"_s, u"extra"_s};
    QTest::newRow("two answers") << QStringList{u"--list"_s, u"--version"_s};
    QTest::newRow("-reverse") << QStringList{u"-reverse"_s};
    // Qt would warn of the empty name on its own line first.
    QTest::newRow("an empty folder") << QStringList{u"--snippets"_s, u"yasnippet"_s, u""_s};
    // Two requests for snippets in different formats can't both be met, so neither is carried out.
    QTest::newRow("two formats")
        << QStringList{u"--snippets"_s, u"vscode"_s, u"--snippets"_s, u"ultisnips"_s};
}

void TestCommandLineBinary::rejectsWithoutDisplay()
{
    QFETCH(QStringList, arguments);

    const Run run = runScenarnik(arguments);
    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.Code, 2);
    QCOMPARE(run.Output, QString());
    QVERIFY2(run.Error.startsWith("scenarnik: "_L1), qPrintable(run.Error));
    QVERIFY2(run.Error.contains("--help"_L1), qPrintable(run.Error));
    QVERIFY2(run.Error.count(u'\n') == 1 && run.Error.endsWith(u'\n'), qPrintable(run.Error));
}

void TestCommandLineBinary::listIsTheCatalogueByteForByte()
{
    // Whatever the locale: the rows are UTF-8 for the tools that read them.
    const Run run = runScenarnik({u"--list"_s}, {{u"LC_ALL"_s, u"C"_s}, {u"LANG"_s, u"C"_s}});
    QVERIFY(run.Finished);
    QCOMPARE(run.Code, 0);
    QCOMPARE(run.Error, QString());
    // Compares raw bytes, because decoding first would turn different broken sequences into the
    // same replacement character.
    QCOMPARE(run.OutputBytes, catalogueRows());
}

// The codes are 0 for a match and 1 for none; "rows" is the number of lines printed.
void TestCommandLineBinary::findExitsAsGrepDoes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rows");

    // The misspelt word still finds two rows, as many as the correct spelling further down.
    QTest::newRow("found") << QStringList{u"--find"_s, u"вертолот"_s} << 0 << 2;
    QTest::newRow("two words") << QStringList{u"--find"_s, u"маркер"_s, u"над"_s} << 0 << 5;
    QTest::newRow("nothing") << QStringList{u"--find"_s, u"zzz"_s} << 1 << 0;
    QTest::newRow("after the end of options") << QStringList{u"--find"_s, u"--"_s, u"вертолет"_s} << 0 << 2;
    QTest::newRow("an option as a word") << QStringList{u"--find"_s, u"--"_s, u"--list"_s} << 1 << 0;
    QTest::newRow("a negative number") << QStringList{u"--find"_s, u"-1"_s} << 0 << 1;
    QTest::newRow("a negative fraction") << QStringList{u"--find"_s, u"-3.8"_s} << 0 << 2;
}

void TestCommandLineBinary::findExitsAsGrepDoes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(int, rows);

    // The words are partly Cyrillic; a fixed UTF-8 locale keeps the result from depending on the
    // locale of the machine.
    const Run run = runScenarnik(arguments, {{u"LC_ALL"_s, u"C.UTF-8"_s}});
    QVERIFY(run.Finished);
    QCOMPARE(run.Status, QProcess::NormalExit);
    QCOMPARE(run.Code, code);
    QCOMPARE(run.Error, QString());
    QCOMPARE(run.Output.count(u'\n'), rows);
    // A row has four fields and so three tabs: two rows make six, and no match makes none.
    QCOMPARE(run.Output.count(u'\t'), rows * 3);
}

void TestCommandLineBinary::noWindowSystemOneLineAndStatus1_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("named");

    const QString unused = unusedDisplay();
    // mid(1) drops the colon before the number is raised by one, so ":4093" gives ":4094". It has
    // to differ from DISPLAY, so that the message shows which of the two was tried.
    const QString other = u":%1"_s.arg(unused.mid(1).toInt() + 1);
    QTest::newRow("no display") << QStringList{} << QString() << QString()
                                << QStringList{u"DISPLAY не задана"_s, u"-display"_s};
    QTest::newRow("DISPLAY nobody serves")
        << QStringList{} << unused << QString()
        << QStringList{u"«%1»"_s.arg(unused), u"DISPLAY=%1"_s.arg(unused)};
    QTest::newRow("-display nobody serves")
        << QStringList{u"-display"_s, other} << unused << QString()
        << QStringList{u"«%1» (из -display)"_s.arg(other)};
    QTest::newRow("-display nobody serves, no DISPLAY")
        << QStringList{u"-display"_s, other} << QString() << QString()
        << QStringList{u"«%1» (из -display)"_s.arg(other)};
    QTest::newRow("-platform that does not exist")
        << QStringList{u"-platform"_s, u"nosuch"_s} << unused << QString()
        << QStringList{u"«nosuch»"_s, u"-platform"_s};
    QTest::newRow("QT_QPA_PLATFORM that does not exist")
        << QStringList{} << unused << u"nosuch"_s << QStringList{u"«nosuch»"_s, u"QT_QPA_PLATFORM"_s};
}

// Qt would abort here, dump core and advise reinstalling; the program says what it tried.
// This also shows that the environment of the other tests has no display, so their
// answers came from before QApplication.
void TestCommandLineBinary::noWindowSystemOneLineAndStatus1()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QStringList, named);

    // An empty display or platform removes its variable, which is how the "no display" row gets a
    // bare environment.
    const Run run = runScenarnik(arguments, {{u"DISPLAY"_s, display}, {u"QT_QPA_PLATFORM"_s, platform}});
    // If a window did open, the program would keep running until the time limit, so a timeout here
    // means it started after all.
    QVERIFY2(run.Finished, "the window opened without a window system");
    QCOMPARE(run.Status, QProcess::NormalExit);
    // Failing to reach a window system is code 1, apart from the 2 for a wrong command line.
    QCOMPARE(run.Code, 1);
    QCOMPARE(run.Output, QString());
    QVERIFY2(run.Error.startsWith("scenarnik: "_L1), qPrintable(run.Error));
    QVERIFY2(run.Error.count(u'\n') == 1 && run.Error.endsWith(u'\n'), qPrintable(run.Error));
    for (const QString &part : named)
        QVERIFY2(run.Error.contains(part), qPrintable(part + u" not in "_s + run.Error));
}

// With Qt's own options the program gets past its command line and QApplication takes
// them: -platform offscreen lets the window open with no display, where it keeps running.
void TestCommandLineBinary::qtOptionsReachQt()
{
    // runScenarnik() doesn't fit here: success means that the program does not end.
    QProcess process;
    QProcessEnvironment environment = withoutDisplay();
    // Makes Qt log its platform plugin loading to standard error, which gives the last check a
    // text to look for.
    environment.insert(u"QT_LOGGING_RULES"_s, u"qt.qpa.plugin.debug=true"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SCENARNIK_BINARY),
                  {u"-platform"_s, u"offscreen"_s, u"--style=fusion"_s, u"-nograb"_s,
                   u"-qwindowtitle"_s, u"T"_s});
    QVERIFY(process.waitForStarted());
    // Two seconds without an exit count as running. Standard error is read before the kill, so it
    // holds what the program wrote by itself.
    const bool finished = process.waitForFinished(2000);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(!finished, qPrintable(u"exit code %1: %2"_s.arg(process.exitCode()).arg(error)));
    QVERIFY2(!error.contains("scenarnik:"_L1), qPrintable(error));
    // What the platform says while it starts is held back only until it has started.
    QVERIFY2(error.contains("qt.qpa.plugin: "_L1), qPrintable(error));
}

// "output" is a path, or a label from which writeErrors() picks the set-up. A code of -1 means
// that the exit code is not checked.
void TestCommandLineBinary::writeErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    // On Linux each write to this device fails as if the disk were full.
    const QString full = u"/dev/full"_s;
    const QString closed = u"a closed descriptor"_s;
    const QString pipe = u"a pipe its reader closed"_s;
    const QString noSpace = u"scenarnik: ответ не записан: на диске нет места\n"_s;
    QTest::newRow("--list, full disk") << QStringList{u"--list"_s} << full << 2 << noSpace;
    QTest::newRow("--find, full disk") << QStringList{u"--find"_s, u"wait"_s} << full << 2 << noSpace;
    // With nothing to print no write is tried, so the full device goes unnoticed and the code
    // stays 1.
    QTest::newRow("--find, nothing found, full disk")
        << QStringList{u"--find"_s, u"zzz"_s} << full << 1 << QString();
    QTest::newRow("--version, closed") << QStringList{u"--version"_s} << closed << 2
                                       << u"scenarnik: ответ не записан: стандартный вывод закрыт\n"_s;
    QTest::newRow("--help, closed") << QStringList{u"--help"_s} << closed << 2
                                    << u"scenarnik: ответ не записан: стандартный вывод закрыт\n"_s;
    // Nothing to write: the usage error is all there is to say.
    QTest::newRow("usage error, closed") << QStringList{u"--nosuch"_s} << closed << 2
                                         << u"scenarnik: неизвестный параметр «--nosuch». Справка: scenarnik --help\n"_s;
    QTest::newRow("--list, closed pipe") << QStringList{u"--list"_s} << pipe << -1 << QString();
}

// Where the answer could not go, the status says so and standard error says why, in one
// line; a reader that left early is no failure.
void TestCommandLineBinary::writeErrors()
{
#ifdef Q_OS_UNIX
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, code);
    QFETCH(QString, error);

    // -1 marks ends that were never opened, so the clean-up below closes a descriptor only if
    // pipe() made one.
    int ends[2] = {-1, -1};
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    if (output.startsWith(u'/')) {
        process.setStandardOutputFile(output);
    } else if (output.contains("closed descriptor"_L1)) {
        // The modifier runs in the child between fork and exec, so the test's own standard output
        // stays open.
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    } else {
        // The read end is closed before the child starts, so its first write finds a pipe without
        // a reader.
        QVERIFY(::pipe(ends) == 0);
        ::close(ends[0]);
        process.setChildProcessModifier([&ends] { ::dup2(ends[1], STDOUT_FILENO); });
    }
    process.start(QStringLiteral(SCENARNIK_BINARY), arguments);
    const bool finished = process.waitForFinished(30000);
    // Comes before the checks, because a failing QVERIFY returns at once and would leave the
    // descriptor open.
    if (ends[1] >= 0)
        ::close(ends[1]);
    QVERIFY(finished);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), error);
    // Closed by its reader, the pipe ends the program by SIGPIPE, as it ends any filter.
    if (code >= 0) {
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), code);
    }
#else
    QSKIP("Standard output is set up through POSIX descriptors here");
#endif
}

// The one reason root never meets, so as root the program runs as nobody; either way
// standard error holds the one line and nothing of Qt's.
void TestCommandLineBinary::snippetFolderWithoutPermission()
{
#ifdef Q_OS_UNIX
    QTemporaryDir temporary;
    // Takes away write permission but leaves reading and entering to everyone. A QTemporaryDir
    // starts out open to its owner alone, so another user could not even enter it.
    QVERIFY(QFile::setPermissions(temporary.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString folder = temporary.filePath(u"text-mode"_s);
    QStringList command{QStringLiteral(SCENARNIK_BINARY), u"--snippets"_s, u"yasnippet"_s, folder};
    // Root may write in spite of the mode bits. setpriv changes user and group and drops root's
    // extra groups before it runs the program.
    if (::geteuid() == 0)
        command = QStringList{u"setpriv"_s, u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s} + command;
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    // start() takes the list by reference, so it sees the arguments with the program name already
    // taken off, whichever argument is evaluated first.
    process.start(command.takeFirst(), command);
    QVERIFY2(process.waitForFinished(30000), qPrintable(process.errorString()));
    // The message names both the folder that was asked for and the parent that refuses the write.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             u"scenarnik: не удалось создать папку «%1»: нет прав на запись в папку «%2»\n"_s.arg(
                 folder, temporary.path()));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(!QFileInfo::exists(folder));
#else
    QSKIP("Folder permissions are POSIX ones in this test");
#endif
}

namespace {

// Puts a message body into the frame the language server protocol uses. The length counts bytes,
// not characters: "{}" becomes "Content-Length: 2\r\n\r\n{}".
QByteArray framed(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// "inputEnds" says whether the input is closed after writing, and "answers" is what the output
// must end with.
void TestCommandLineBinary::lspServesWithoutDisplay_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("inputEnds");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("answers");

    const QByteArray initialize = framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})");
    const QByteArray shutdown = framed(R"({"jsonrpc":"2.0","id":"s","method":"shutdown"})");
    // A notification without an id, so it gets no answer. Its exit code depends on whether
    // shutdown came before it.
    const QByteArray exit = framed(R"({"jsonrpc":"2.0","method":"exit"})");
    // The expected answer, not to be mixed up with the request "shutdown" above. It returns the id
    // as the string it was, and the order of its keys matters because bytes are compared.
    const QByteArray shutDown = framed(R"({"id":"s","jsonrpc":"2.0","result":null})");
    // Exit ends the server while its input is still open.
    QTest::newRow("shutdown, then exit") << initialize + shutdown + exit << false << 0 << shutDown;
    QTest::newRow("exit without shutdown") << initialize + exit << false << 1 << QByteArray();
    QTest::newRow("the input ends after shutdown") << initialize + shutdown << true << 0 << shutDown;
    QTest::newRow("the input ends") << initialize << true << 1 << QByteArray();
    // The length is more than 32 bits can hold, and one byte of the body has arrived. The server
    // has to give up with code 1 and not wait for the rest.
    QTest::newRow("a huge Content-Length, the body still coming")
        << QByteArray("Content-Length: 5000000000\r\n\r\n{") << false << 1 << QByteArray();
}

void TestCommandLineBinary::lspServesWithoutDisplay()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, inputEnds);
    QFETCH(int, code);
    QFETCH(QByteArray, answers);

    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QStringLiteral(SCENARNIK_BINARY), {u"--lsp"_s});
    QVERIFY(process.waitForStarted());
    process.write(input);
    // In the other rows the input stays open, so the server has to end by itself and can't rely on
    // the end of input.
    if (inputEnds)
        process.closeWriteChannel();
    const bool finished = process.waitForFinished(30000);
    if (!finished) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY(finished);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), code);
    // An answer to each request, the last as the row expects it, byte for byte.
    const QByteArray output = process.readAllStandardOutput();
    // Requests have an id and notifications don't, so counting ids gives the number of answers
    // due: two for initialize, shutdown and exit, none for the huge length.
    QCOMPARE(output.count("Content-Length: "), input.count("\"id\":"));
    // An empty expectation matches any output, so in those rows the count above is the check on
    // the answers.
    QVERIFY2(output.endsWith(answers), output.constData());
}

// No GUI application is created in the test itself, so it can run on a machine without a display,
// like the program it starts.
QTEST_GUILESS_MAIN(TestCommandLineBinary)
#include "test_commandline_binary.moc"
