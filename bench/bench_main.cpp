/*
 * Times four paths with Qt Test's QBENCHMARK: a catalogue search, a pick in a shown window, the
 * filling-in of coordinates and a language-server request. Qt Test runs a slot once for each row
 * of its data function, and the slot fetches that row's columns by name. Set-up stays outside the
 * QBENCHMARK block, which may repeat its body many times, so only the body is timed. Each slot
 * then checks what the timed code left behind, so a path that yields nothing fails instead of
 * looking fast.
 */
#include "MainWindow.h"
#include "Finder.h"
#include "Placeholders.h"
#include "Server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// Qt Test pairs a slot with its data by name: findPass() gets its rows from findPass_data().
// selection() has no such partner and runs once.
class ScenarnikBench : public QObject {
    Q_OBJECT

private slots:
    void findPass_data();
    void findPass();
    void selection();
    void substitution_data();
    void substitution();
    void lspRequest_data();
    void lspRequest();
};

void ScenarnikBench::findPass_data()
{
    // Column names and types must match the QFETCH lines in findPass(), which look them up at run
    // time.
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("finds");
    QTest::newRow("description word") << QStringLiteral("актёр") << true;
    QTest::newRow("opcode") << QStringLiteral("a1") << true;
    QTest::newRow("opcode as 0x00A1") << QStringLiteral("0x00A1") << true;
    QTest::newRow("two words") << QStringLiteral("set car") << true;
    QTest::newRow("word with a typo") << QStringLiteral("вертолот") << true;
    QTest::newRow("two words with typos") << QStringLiteral("магнт вертолот") << true;
    // Found as typed nowhere, so every word of every description is tried for a typo.
    QTest::newRow("nothing, every word tried") << QStringLiteral("щщщщщщ") << false;
    // An empty query is expected to match something, not nothing.
    QTest::newRow("empty") << QString() << true;
}

// One pass as the dialog runs it on each keystroke; the folding of the catalogue is
// paid once before, as in the program.
void ScenarnikBench::findPass()
{
    QFETCH(QString, query);
    QFETCH(bool, finds);
    const finder::Index &index = finder::CatalogueIndex();
    // The sum runs over all repeats, so its value depends on their number; only zero or not zero
    // means anything.
    std::size_t found = 0;
    QBENCHMARK {
        found += index.Find(query).size();
    }
    QCOMPARE(found > 0, finds);
}

// One pick in a list as the window handles it, up to the line in the line box. Two
// rows take turns, as the same row again would change nothing.
void ScenarnikBench::selection()
{
    MainWindow form;
    form.show();
    // Waiting until the window is exposed keeps its creation and start-up out of the time.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *list = form.findChild<QListWidget *>(QStringLiteral("ActorList"));
    auto *line = form.findChild<QLineEdit *>(QStringLiteral("LineBox"));
    // findChild gives null when no child has that name and type, and the timed block uses the list
    // unchecked.
    QVERIFY(list && line);
    // The first pass goes to row 51, the next back to 7, and so on. Both rows must exist in the
    // list, or the picks would not alternate.
    int row = 7;
    QBENCHMARK {
        row = row == 7 ? 51 : 7;
        list->setCurrentRow(row);
    }
    QVERIFY(!line->text().isEmpty());
}

void ScenarnikBench::substitution_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("typical") << QStringLiteral("0376: @18 = create random actor X Y Z");
    QTest::newRow("names before") << QStringLiteral("00A1: put actor $PLAYER_ACTOR at X Y Z");
    // This line has no capital X, Y or Z at all, while the row before it has a Y inside
    // $PLAYER_ACTOR ahead of the real ones.
    QTest::newRow("longest, nothing to fill") << QStringLiteral(
        "0464: put actor $men into turret on car $b at car offset 0.4 -3.8 1.6 unknown 3 angle 270.0 with weapon 27");
}

void ScenarnikBench::substitution()
{
    QFETCH(QString, line);
    const QString x = QStringLiteral("100.5"), y = QStringLiteral("-20"), z = QStringLiteral("10");
    qsizetype size = 0;
    QBENCHMARK {
        size += scriptline::SubstituteCoordinates(line, x, y, z).size();
    }
    QVERIFY(size > 0);
}

namespace {

// Puts the language server protocol's header before a message. The length counts bytes, not
// characters, which matters for Russian text in UTF-8; a body of "{}" becomes "Content-Length: 2",
// an empty line and the body.
QByteArray framed(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

void ScenarnikBench::lspRequest_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("character");
    QTest::newRow("hover on an opcode line") << QByteArray("hover") << 0 << 2;
    QTest::newRow("hover on an opcode of two entries") << QByteArray("hover") << 1 << 2;
    QTest::newRow("completion, opcode prefix") << QByteArray("completion") << 2 << 3;
    QTest::newRow("completion, command word") << QByteArray("completion") << 3 << 3;
    QTest::newRow("completion, Russian word") << QByteArray("completion") << 4 << 8;
    QTest::newRow("completion, Russian word with a typo") << QByteArray("completion") << 5 << 16;
}

// One request as the server gets it on standard input, read, answered and framed: the
// server's own time, a document of a hundred lines open.
void ScenarnikBench::lspRequest()
{
    QFETCH(QByteArray, method);
    QFETCH(int, line);
    QFETCH(int, character);
    QString text = QStringLiteral("00A1: put actor $PLAYER_ACTOR at 1.0 2.0 3.0\n0187: $m = marker\n"
                                  "00a\nput\nвертолет\nПривет, вертолот\n");
    // The six lines above and these 94 make the hundred.
    for (int i = 0; i < 94; ++i)
        text += QStringLiteral("0001: wait 0 ms\n");
    // The session keeps its state between calls, so the order counts: initialize, then the opening
    // of the document, then requests about it.
    lsp::Session session;
    session.Feed(framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})"));
    // QJsonDocument escapes the line breaks in the text, which plain joining of strings would not.
    session.Feed(framed(QJsonDocument(QJsonObject{
        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {QStringLiteral("method"), QStringLiteral("textDocument/didOpen")},
        {QStringLiteral("params"), QJsonObject{{QStringLiteral("textDocument"),
            QJsonObject{{QStringLiteral("uri"), QStringLiteral("file:///m.txt")}, {QStringLiteral("text"), text}}}}}})
        .toJson(QJsonDocument::Compact)));
    // Nothing put in here needs escaping, so joining is enough. The three closing braces end the
    // position, the params and the message.
    const QByteArray request = framed(R"({"jsonrpc":"2.0","id":1,"method":"textDocument/)" + method
        + R"(","params":{"textDocument":{"uri":"file:///m.txt"},"position":{"line":)" + QByteArray::number(line)
        + R"(,"character":)" + QByteArray::number(character) + "}}}");
    qsizetype answered = 0;
    QBENCHMARK {
        answered += session.Feed(request).size();
    }
    QVERIFY(answered > 0);
}

// Widgets need a QApplication, which this macro creates when the program is built with Qt Widgets.
QTEST_MAIN(ScenarnikBench)
#include "bench_main.moc"
