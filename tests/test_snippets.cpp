/*
 * Checks the catalogue's exports for three editors and the command line that asks for them. The
 * Visual Studio Code text is parsed as JSON and each body read back by expandVsCode, which must
 * yield the catalogue line again; the UltiSnips text is checked by its headers; the yasnippet
 * export is written to real folders, among them full, read-only and blocked ones. Failing runs
 * mostly go through expectFailure, and in several tests contents or a folder listing then shows
 * that nothing was added or altered. Functions ending in _data supply the rows for the test of the
 * same name.
 */
#include "CommandLine.h"
#include "Snippets.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <map>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

using Stops = QList<QPair<int, qsizetype>>;

// A body read as Visual Studio Code's snippet grammar reads it, kept to what these files
// may hold: text, where a backslash escapes $, } and \ and is kept before anything else,
// and tab stops ${N:TEXT}. Anything else a $ could begin (a variable, $N, a choice, a
// nested stop) or an unescaped } is an error, since the line must be taken literally.
struct VsCodeExpansion {
    QString Text;
    Stops Placed; // each stop's number and where its text begins in Text
    // Empty when the whole body was read; otherwise Text and Placed hold only what came before the
    // error.
    QString Error;
};

// Reads the body once from left to right, each branch moving i past what it took. For \$c ${1:X}
// the escape gives "$", then "c " follows, and the stop is placed at 3, making the text "$c X".
VsCodeExpansion expandVsCode(const QString &body)
{
    // \G ties the match to the offset given to match(), so a stop further on cannot stand in for a
    // bad $ here. The text of a stop may be empty but holds no $, } or backslash, which rules out
    // nesting and escapes.
    static const QRegularExpression stop(u"\\G\\$\\{([0-9]+):([^$}\\\\]*)\\}"_s);
    VsCodeExpansion expansion;
    for (qsizetype i = 0; i < body.size();) {
        const QChar c = body[i];
        if (c == u'\\' && i + 1 < body.size() && u"$}\\"_s.contains(body[i + 1])) {
            expansion.Text += body[i + 1];
            i += 2;
        } else if (c == u'$') {
            const QRegularExpressionMatch match = stop.match(body, i);
            if (!match.hasMatch()) {
                expansion.Error = u"a $ that is no tab stop at %1"_s.arg(i);
                return expansion;
            }
            // Taken before the stop's text is added, so the size is the offset at which that text
            // will begin.
            expansion.Placed.append({match.captured(1).toInt(), expansion.Text.size()});
            expansion.Text += match.captured(2);
            i += match.capturedLength();
        } else if (c == u'}') {
            expansion.Error = u"an unescaped } at %1"_s.arg(i);
            return expansion;
        } else {
            // A backslash before any other character, or at the end of the body, also comes here
            // and stays in the text.
            expansion.Text += c;
            ++i;
        }
    }
    return expansion;
}

// Text that is not JSON leaves an empty object after the warning, so the callers fail when they
// look for a name in it.
QJsonObject vsCodeFile(std::span<const catalogue::Category> categories)
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(snippets::VsCodeSnippets(categories).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// Lines that hold what one editor or another would read as its syntax.
constexpr std::array<catalogue::CatalogueEntry, 7> TrickyEntries{{
    {"Переменная и \"кавычки\".", "0001: set $PLAYER_ACTOR to \"A  B\" "},
    {"Чужие поля.", "0002: ${1:x} $0 $TM_FILENAME ${VISUAL} $"},
    {"Скобки и черты.", "0003: a\\b \\$c {d} }e{ \\\\"},
    {"Код.", "0004: `!p snip.rv = 1` `echo hi` `(kill-emacs)`"},
    {"Буквы в словах.", "0005: XYZ X.X $X Xavier Z Y X"},
    {"Точка.", "0006: @18 = create_car #PCJ at X Y Z"},
    {"Строки заголовка.", "0007: # -- endsnippet"},
}};
// The heading and an entry's place in TrickyEntries, counted from 0, form the names that
// vsCodeTabStops_data looks up, so moving an entry changes them.
constexpr std::array<catalogue::Category, 1> Tricky{{{"ОСОБЫЕ", TrickyEntries}}};

// A small file system of the test's own, a tmpfs mounted with `options` for as long as
// this lives. Only root may mount one, and a container may forbid even root to: then
// WhyNot says why there is none.
class SmallDisk {
public:
    explicit SmallDisk(const QString &options)
    {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            WhyNot = u"mounting a tmpfs takes root"_s;
            return;
        }
        QProcess mount;
        mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, options, u"scenarnik-test"_s, Place.path()});
        // waitForFinished() is also false when the program could not be started, so a machine
        // without mount skips the tests instead of failing them.
        Mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!Mounted)
            WhyNot = u"mount could not mount a tmpfs: "_s + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()
                     + mount.errorString();
#else
        Q_UNUSED(options);
        WhyNot = u"a tmpfs is Linux's"_s;
#endif
    }

    ~SmallDisk()
    {
        // Runs before the member Place is destroyed: the folder cannot be removed while something
        // is mounted on it.
        if (Mounted)
            QProcess::execute(u"umount"_s, {Place.path()});
    }

    QString path() const { return Place.path(); }

    // To be checked before path() is used: without a mount the path is a plain temporary folder
    // with no size limit.
    bool Mounted = false;
    QString WhyNot;

private:
    QTemporaryDir Place;
};

// Every file under the folder, by its path there, with its bytes.
std::map<QString, QByteArray> contents(const QString &folder)
{
    std::map<QString, QByteArray> found;
    const QDir dir(folder);
    // Lists the folder's direct entries only; System adds links to nowhere, and Hidden the names
    // that begin with a dot.
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        // A subfolder cannot be read as a file, so it shows up as "(unreadable)" instead of being
        // dropped, and a left-over folder is noticed.
        found[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return found;
}

// A failure told as the command line tells it: status 2, one line naming `named`.
void expectFailure(const QStringList &arguments, const QStringList &named)
{
    // A failed check in here leaves only this function: the test is marked as failed, but its
    // caller goes on with the next statement.
    const std::optional<EarlyExit> early = HandleCommandLine(arguments);
    QVERIFY(early);
    QCOMPARE(early->Code, 2);
    QCOMPARE(early->Output, QString());
    QVERIFY2(early->Error.startsWith("scenarnik: "_L1) && early->Error.count(u'\n') == 1
                 && early->Error.endsWith(u'\n'),
             qPrintable(early->Error));
    for (const QString &part : named)
        QVERIFY2(early->Error.contains(part), qPrintable(part + u" not in "_s + early->Error));
}

} // namespace

class TestSnippets : public QObject {
    Q_OBJECT

private slots:
    void commandWord_data();
    void commandWord();
    void vsCodeFileFollowsTheGrammar_data();
    void vsCodeFileFollowsTheGrammar();
    void vsCodeTabStops_data();
    void vsCodeTabStops();
    void ultiSnipsHeaders();
    void yasnippetFolder();
    void yasnippetFolderNotOurs();
    void yasnippetFolderUnmade();
    void yasnippetFolderOnAFullDisk();
    void yasnippetFolderFullAfterAnEarlierRun();
    void yasnippetFolderLinkToNowhere();
    void yasnippetFolderReadOnly();
    void yasnippetFolderWithoutPermission();
    void commandLine_data();
    void commandLine();
};

// The word is expected after the opcode and, where a result is stored, after the variable and its
// "=". Operands are not words: "$37 = $37" and a line that begins with a string give an empty one.
void TestSnippets::commandWord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("word");

    QTest::newRow("a name") << u"07FE: set_actor $PLAYER_ACTOR fighting_style_to  5  6"_s << u"set_actor"_s;
    QTest::newRow("words apart") << u"00A1: put actor $PLAYER_ACTOR at X Y Z"_s << u"put"_s;
    QTest::newRow("no space after the colon") << u"00DF:actor $PLAYER_ACTOR driving"_s << u"actor"_s;
    QTest::newRow("two spaces after the colon") << u"07A8:  toggle_military_zones 0"_s
                                                << u"toggle_military_zones"_s;
    QTest::newRow("a result given to a variable") << u"0376: @18 = create random actor X Y Z"_s
                                                  << u"create"_s;
    QTest::newRow("a result given to a global") << u"02E3: $s = car $my_car speed"_s << u"car"_s;
    QTest::newRow("an assignment") << u"0007: $37 = $37"_s << QString();
    QTest::newRow("arithmetic") << u"0011: $a *= 1.2"_s << QString();
    QTest::newRow("a comparison") << u"0038: $ONMISSION == 0"_s << QString();
    QTest::newRow("operands only") << u"0683: $car1 $car2  0.0 -4.6  .65  15.0  0.0  0.0"_s << QString();
    QTest::newRow("a string first") << u"08D4: \"my_table\" [x] [y] [width] 1 1 1 1 $my"_s << QString();
    QTest::newRow("nothing after the opcode") << u"0001:"_s << QString();
}

void TestSnippets::commandWord()
{
    QFETCH(QString, line);
    QFETCH(QString, word);
    QCOMPARE(snippets::CommandWord(line), word);
}

void TestSnippets::vsCodeFileFollowsTheGrammar_data()
{
    QTest::addColumn<bool>("tricky");
    QTest::newRow("the catalogue") << false;
    QTest::newRow("tricky lines") << true;
}

// Each entry once, under a unique name, in the window's order; each body gives the line
// back exactly, a tab stop for each of X, Y and Z, numbered by its letter.
void TestSnippets::vsCodeFileFollowsTheGrammar()
{
    QFETCH(bool, tricky);
    const std::span<const catalogue::Category> categories =
        tricky ? std::span<const catalogue::Category>(Tricky) : catalogue::Categories();
    // The raw text is kept beside the parsed file because QJsonObject sorts its keys and so loses
    // the order of the entries.
    const QString text = snippets::VsCodeSnippets(categories);
    const QJsonObject file = vsCodeFile(categories);

    qsizetype count = 0;
    qsizetype lastAt = -1;
    for (const catalogue::Category &category : categories) {
        for (std::size_t position = 0; position < category.Entries.size(); ++position, ++count) {
            const QString line = QString::fromUtf8(category.Entries[position].Line);
            const QString description = QString::fromUtf8(category.Entries[position].Description);
            const QString name = u"%1 %2: %3"_s.arg(QString::fromUtf8(category.Heading))
                                     .arg(position)
                                     .arg(description);
            QVERIFY2(file.contains(name), qPrintable(name));
            // The name as JSON writes it: a one-element array such as ["a \"b\""] without its
            // brackets, so that quotes in a description are escaped as in the file.
            const qsizetype at = text.indexOf(QString::fromUtf8(QJsonDocument(QJsonArray{name}).toJson(
                                                  QJsonDocument::Compact))
                                                  .mid(1)
                                                  .chopped(1));
            // Also fails for a name not found: -1 is not greater than the starting -1.
            QVERIFY2(at > lastAt, qPrintable(name));
            lastAt = at;

            const QJsonObject snippet = file[name].toObject();
            QCOMPARE(snippet[u"scope"_s].toString(), u"plaintext"_s);
            QCOMPARE(snippet[u"description"_s].toString(), description);
            const QJsonArray prefix = snippet[u"prefix"_s].toArray();
            QCOMPARE(prefix.first().toString(), QString::fromUtf8(catalogue::OpcodeOf(line.toUtf8().toStdString())));
            const QString word = snippets::CommandWord(line);
            // The opcode comes first, and the command word is a second prefix if the line has one:
            // two for "07FE: set_actor ...", one for "0007: $37 = $37".
            QCOMPARE(prefix.size(), word.isEmpty() ? 1 : 2);
            if (!word.isEmpty())
                QCOMPARE(prefix.last().toString(), word);

            const VsCodeExpansion expansion = expandVsCode(snippet[u"body"_s].toString());
            QVERIFY2(expansion.Error.isEmpty(), qPrintable(name + u": "_s + expansion.Error));
            QCOMPARE(expansion.Text, line);
            for (const auto &[number, where] : expansion.Placed) {
                QVERIFY2(number >= 1 && number <= 3, qPrintable(name));
                // W is the letter before X, so stops 1, 2 and 3 give X, Y and Z. The offset holds
                // for line too, since the text was just found equal to it.
                QCOMPARE(line.mid(where, 1), QString(QChar(u'W' + number)));
            }
        }
    }
    // Two entries with one name would share a key and leave the object smaller than the count.
    QCOMPARE(file.size(), count);
}

// Where the stops stand in the tricky lines, and in those of the catalogue that have them
// amid other text.
void TestSnippets::vsCodeTabStops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Stops>("stops");

    QTest::newRow("no letter as a word") << u"ОСОБЫЕ 1: Чужие поля."_s << Stops{};
    // X first stands alone at 28, after XYZ, X.X, $X and Xavier. The single Z at 24 and Y at 26
    // get no stop, because they are looked for only after the X.
    QTest::newRow("letters in words and names") << u"ОСОБЫЕ 4: Буквы в словах."_s << Stops{{1, 28}};
    // Counted from 0, "0006: @18 = create_car #PCJ at " takes up 31 characters, so X is at 31, and
    // Y and Z follow at steps of two.
    QTest::newRow("a point") << u"ОСОБЫЕ 5: Точка."_s << Stops{{1, 31}, {2, 33}, {3, 35}};
    QTest::newRow("a point amid doubled spaces")
        << u"CAR 28: машина стоит в точке X.X Y.Y Z.Z с радиусом 4.0  4.0  4.0."_s
        << Stops{{1, 42}, {2, 44}, {3, 46}};
}

void TestSnippets::vsCodeTabStops()
{
    QFETCH(QString, name);
    QFETCH(Stops, stops);

    QJsonObject file = vsCodeFile(Tricky);
    // The tricky entries are searched first and the catalogue only when the name is not among
    // them.
    if (!file.contains(name))
        file = vsCodeFile(catalogue::Categories());
    QVERIFY2(file.contains(name), qPrintable(name));
    const VsCodeExpansion expansion = expandVsCode(file[name].toObject()[u"body"_s].toString());
    QVERIFY2(expansion.Error.isEmpty(), qPrintable(expansion.Error));
    QCOMPARE(expansion.Placed, stops);
}

// UltiSnips takes the description from between the header's last two double quotes.
void TestSnippets::ultiSnipsHeaders()
{
    const QStringList lines = snippets::UltiSnipsSnippets().split(u'\n');
    static const QRegularExpression header(u"^snippet ([0-9A-F]{4}) \"([^\"]+)\"$"_s);
    QStringList descriptions;
    for (const QString &line : lines) {
        if (!line.startsWith("snippet "_L1))
            continue;
        const QRegularExpressionMatch match = header.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        descriptions.append(match.captured(2));
    }
    // Each header needs its closing line. Only lines that are exactly "endsnippet" count, so the
    // word inside a longer line adds nothing.
    QCOMPARE(descriptions.size(), lines.count(u"endsnippet"_s));
    // Quoted words are expected in « », as a double quote inside would end the description early.
    QVERIFY(descriptions.contains(u"Проигрывает «анимацию телефона»."_s));
    QVERIFY(descriptions.contains(u"сделать машину «покрашиваемой»/«непокр.»"_s));
}

void TestSnippets::yasnippetFolder()
{
    QTemporaryDir temporary;
    const QString folder = temporary.filePath(u"snippets/text-mode"_s);
    QCOMPARE(snippets::WriteYasnippetFolder(folder), std::nullopt);

    const std::vector<snippets::SnippetFile> files = snippets::YasnippetFiles();
    QStringList names;
    for (const snippets::SnippetFile &file : files)
        names.append(file.Name);
    QStringList written = QDir(folder).entryList(QDir::Files);
    QCOMPARE(written.size(), names.size());
    // Both lists are sorted the same way, as entryList() uses an order of its own.
    written.sort();
    names.sort();
    QCOMPARE(written, names);
    // A second entry with the opcode of an earlier one gets a name of its own.
    QVERIFY(names.contains(u"0187"_s) && names.contains(u"0187-2"_s));

    QFile file(QDir(folder).filePath(u"0376"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is pinned, including the order of the header and the lack of a line end after
    // the body, so a change of format shows up here.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             u"# -*- mode: snippet; coding: utf-8 -*-\n"
             u"# contributor: scenarnik --snippets yasnippet\n"
             u"# name: Создаёт случайного игрока в координатах X.X Y.Y Z.Z.\n"
             u"# key: 0376\n"
             u"# group: ACTOR\n"
             u"# uuid: ACTOR 7\n"
             u"# --\n"
             u"0376: @18 = create random actor ${1:X} ${2:Y} ${3:Z}"_s);
    file.close();

    // Its own files it writes again; the same request twice is one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Leaves a cut-off file under a name the run writes. The first two header lines quoted above
    // take 85 characters with their line ends, so, if the first file opens the same way, 100
    // characters keep both, and the run must still take the file for its own.
    file.write(snippets::YasnippetFiles().front().Text.left(100).toUtf8());
    file.close();
    const std::optional<EarlyExit> again = HandleCommandLine(
        {u"--snippets"_s, u"yasnippet"_s, folder, u"--snippets"_s, u"yasnippet"_s, folder});
    QVERIFY(again);
    QCOMPARE(again->Error, QString());
    QCOMPARE(again->Code, 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The last stop is back only if the cut file was written again to its end.
    QVERIFY(file.readAll().endsWith("${3:Z}"));
}

// A file of the user's own with a name it would write stops it before it writes anything.
void TestSnippets::yasnippetFolderNotOurs()
{
    QTemporaryDir temporary;
    const QString folder = temporary.path();
    // Looks like a snippet for the same key but lacks the contributor line of the exported file.
    const QByteArray own = "# -*- mode: snippet -*-\n# name: мой\n# key: 0376\n# --\nмой текст\n";
    QFile file(QDir(folder).filePath(u"0376"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(own);
    file.close();
    QVERIFY(QDir(folder).mkdir(u"07FE"_s));

    const std::optional<EarlyExit> early =
        HandleCommandLine({u"--snippets"_s, u"yasnippet"_s, folder});
    QVERIFY(early);
    QCOMPARE(early->Code, 2);
    QCOMPARE(early->Output, QString());
    QVERIFY2(early->Error.startsWith("scenarnik: "_L1) && early->Error.count(u'\n') == 1
                 && early->Error.endsWith(u'\n'),
             qPrintable(early->Error));
    // The user's file and the folder 07FE are both in the way and either may be met first, so
    // naming one of them is enough.
    QVERIFY2(early->Error.contains(QDir::toNativeSeparators(file.fileName()))
                 || early->Error.contains(QDir::toNativeSeparators(QDir(folder).filePath(u"07FE"_s))),
             qPrintable(early->Error));
    // Exactly the two entries from before: no other snippet was written ahead of the refusal.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{u"0376"_s, u"07FE"_s}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), own);
}

void TestSnippets::yasnippetFolderUnmade()
{
    QTemporaryDir temporary;
    QFile plain(temporary.filePath(u"plain"_s));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The path goes through a plain file, so no folder can be made there; the message must name
    // both the folder asked for and the file in the way.
    const QString folder = temporary.filePath(u"plain/text-mode"_s);

    expectFailure({u"--snippets"_s, u"yasnippet"_s, folder},
                  {QDir::toNativeSeparators(folder),
                   u"«%1» — файл, а не папка"_s.arg(QDir::toNativeSeparators(plain.fileName()))});
}

// Nothing of a run that could not write every file stays behind: no file, whole or
// empty, and not the folders it made.
void TestSnippets::yasnippetFolderOnAFullDisk()
{
    // The test relies on the whole export not fitting into this size.
    SmallDisk disk(u"size=40k"_s);
    if (!disk.Mounted)
        QSKIP(qPrintable(disk.WhyNot));
    // First a folder that exists, then one two levels deep that the run would have to make. Both
    // use one disk, so the second pass also needs the first to have left it empty.
    for (const QString &folder : {disk.path(), disk.path() + u"/snippets/text-mode"_s}) {
        expectFailure({u"--snippets"_s, u"yasnippet"_s, folder}, {u": на диске нет места"_s});
        QCOMPARE(contents(disk.path()), (std::map<QString, QByteArray>{}));
    }
}

// The files of an earlier whole run stay as they were, and nothing is added beside them.
void TestSnippets::yasnippetFolderFullAfterAnEarlierRun()
{
    SmallDisk disk(u"size=1m"_s);
    if (!disk.Mounted)
        QSKIP(qPrintable(disk.WhyNot));
    QCOMPARE(snippets::WriteYasnippetFolder(disk.path()), std::nullopt);
    QFile earlier(QDir(disk.path()).filePath(u"0376"_s));
    // The added line makes the file differ from what a run would write, so even a complete rewrite
    // would show in the comparison.
    QVERIFY(earlier.open(QIODevice::Append));
    earlier.write("\n# from an earlier version");
    earlier.close();
    QFile filler(QDir(disk.path()).filePath(u"filler"_s));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    // QFile buffers its writes, so a full disk may show only at flush(); the loop ends at the
    // first of the two that fails.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    const std::map<QString, QByteArray> before = contents(disk.path());
    QCOMPARE(before.size(), snippets::YasnippetFiles().size() + 1);

    expectFailure({u"--snippets"_s, u"yasnippet"_s, disk.path()}, {u": на диске нет места"_s});
    QVERIFY(contents(disk.path()) == before);
}

// A name taken by a link to nowhere stops the run before it writes anything.
void TestSnippets::yasnippetFolderLinkToNowhere()
{
#ifdef Q_OS_UNIX
    QTemporaryDir temporary;
    // The last name in the list: a run that looked at each name only as it came to write it would
    // have left the earlier files behind.
    const QString link = temporary.filePath(snippets::YasnippetFiles().back().Name);
    QVERIFY(QFile::link(u"/nonexistent/x"_s, link));
    expectFailure({u"--snippets"_s, u"yasnippet"_s, temporary.path()},
                  {u"«%1» — ссылка на «/nonexistent/x», которого нет"_s.arg(link), u"ничего не записано"_s});
    // System is needed for the listing to hold a link whose target does not exist.
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QFileInfo(link).fileName()});
#else
    QSKIP("Qt makes a shortcut, not a symbolic link, here");
#endif
}

void TestSnippets::yasnippetFolderReadOnly()
{
    SmallDisk disk(u"size=1m,ro"_s);
    if (!disk.Mounted)
        QSKIP(qPrintable(disk.WhyNot));
    // The first folder exists, so writing into it has to fail; the second has yet to be made.
    for (const QString &folder : {disk.path(), disk.path() + u"/text-mode"_s})
        expectFailure({u"--snippets"_s, u"yasnippet"_s, folder}, {u": файловая система только для чтения"_s});
}

void TestSnippets::yasnippetFolderWithoutPermission()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        QSKIP("root writes whatever a folder's permissions say; test_commandline_binary runs this as nobody");
    QTemporaryDir temporary;
    // Readable and searchable but not writable, so making text-mode inside it is refused.
    QVERIFY(QFile::setPermissions(temporary.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QString folder = temporary.filePath(u"text-mode"_s);
    expectFailure({u"--snippets"_s, u"yasnippet"_s, folder},
                  {u"нет прав на запись в папку «%1»"_s.arg(temporary.path())});
    // Reached even when a check in expectFailure() failed, as that returns only from itself; the
    // folder gets its write permission back before it is removed.
    QVERIFY(QFile::setPermissions(temporary.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
#else
    QSKIP("Folder permissions are POSIX ones in this test");
#endif
}

// Rows with code 0 leave named empty and expect the export as output; rows with code 2 expect one
// line of error that contains named.
void TestSnippets::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // For a usage error, what its message names.
    QTest::addColumn<QString>("named");

    QTest::newRow("vscode") << QStringList{u"--snippets"_s, u"vscode"_s} << 0 << QString();
    QTest::newRow("ultisnips, format first") << QStringList{u"ultisnips"_s, u"--snippets"_s} << 0 << QString();
    // The option -platform and its value must not be taken for a format.
    QTest::newRow("after Qt options")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--snippets"_s, u"vscode"_s} << 0 << QString();
    QTest::newRow("no format") << QStringList{u"--snippets"_s} << 2 << u"«--snippets»"_s;
    QTest::newRow("unknown format") << QStringList{u"--snippets"_s, u"sublime"_s} << 2 << u"«sublime»"_s;
    QTest::newRow("case matters") << QStringList{u"--snippets"_s, u"VSCode"_s} << 2 << u"«VSCode»"_s;
    QTest::newRow("no folder") << QStringList{u"--snippets"_s, u"yasnippet"_s} << 2 << u"«yasnippet»"_s;
    QTest::newRow("a folder for standard output")
        << QStringList{u"--snippets"_s, u"vscode"_s, u"dir"_s} << 2 << u"«dir»"_s;
    QTest::newRow("two folders")
        << QStringList{u"--snippets"_s, u"yasnippet"_s, u"one"_s, u"two"_s} << 2 << u"«two»"_s;
    // An empty name is no folder: Qt would only warn and make nothing.
    QTest::newRow("an empty folder name")
        << QStringList{u"--snippets"_s, u"yasnippet"_s, u""_s} << 2 << u"«yasnippet»"_s;
    // Given twice, the same request is one request.
    QTest::newRow("vscode twice")
        << QStringList{u"--snippets"_s, u"vscode"_s, u"--snippets"_s, u"vscode"_s} << 0 << QString();
    QTest::newRow("ultisnips twice, the format first")
        << QStringList{u"ultisnips"_s, u"--snippets"_s, u"--snippets"_s, u"ultisnips"_s} << 0 << QString();
    // Requests that differ are refused, and the message quotes both in the order given.
    QTest::newRow("two formats")
        << QStringList{u"--snippets"_s, u"vscode"_s, u"--snippets"_s, u"ultisnips"_s} << 2
        << u"«--snippets vscode» и «--snippets ultisnips»"_s;
    QTest::newRow("the format once, then none")
        << QStringList{u"--snippets"_s, u"vscode"_s, u"--snippets"_s} << 2
        << u"«--snippets vscode» и «--snippets»"_s;
    QTest::newRow("yasnippet twice, two folders")
        << QStringList{u"--snippets"_s, u"yasnippet"_s, u"one"_s, u"--snippets"_s, u"yasnippet"_s, u"two"_s}
        << 2 << u"«--snippets yasnippet one» и «--snippets yasnippet two»"_s;
    QTest::newRow("with --list") << QStringList{u"--snippets"_s, u"vscode"_s, u"--list"_s} << 2
                                 << u"«--snippets» и «--list»"_s;
    // The joined form is not accepted, and the message names the argument whole.
    QTest::newRow("--snippets=vscode") << QStringList{u"--snippets=vscode"_s} << 2
                                       << u"«--snippets=vscode»"_s;
}

void TestSnippets::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, named);

    const std::optional<EarlyExit> early = HandleCommandLine(arguments);
    QVERIFY(early);
    QCOMPARE(early->Code, code);
    if (code == 0) {
        // Each successful row asks for just one format, so vscode among the arguments settles
        // which text to expect.
        QCOMPARE(early->Output, arguments.contains(u"vscode"_s) ? snippets::VsCodeSnippets()
                                                               : snippets::UltiSnipsSnippets());
        QCOMPARE(early->Error, QString());
        return;
    }
    QCOMPARE(early->Output, QString());
    QVERIFY2(early->Error.startsWith("scenarnik: "_L1) && early->Error.endsWith(u'\n')
                 && early->Error.count(u'\n') == 1 && early->Error.contains(named),
             qPrintable(early->Error));
}

// Creates a QCoreApplication and no GUI one, so the tests need no display.
QTEST_GUILESS_MAIN(TestSnippets)
#include "test_snippets.moc"
