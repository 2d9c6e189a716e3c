/*
 * Drives an lsp::Session in memory: each test hands framed JSON-RPC bytes to Feed and checks the
 * bytes that come back, so no process, pipe or socket takes part. Small builders make the requests
 * and notifications, and answers() takes the output apart again with strict checks on length and
 * version. The life cycle tests feed raw reads to a bare session, while the others go through
 * Client, which performs the initialize handshake first and then numbers its requests. Expected
 * catalogue lines come partly from literals and partly from the catalogue and finder themselves,
 * so some rows follow the data when it changes.
 */
#include "Catalogue.h"
#include "Finder.h"
#include "Server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray framed(const QByteArray &body)
{
    // The length counts bytes, not characters, so the body must already be encoded here; a
    // Cyrillic letter counts as two.
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray message(const QJsonObject &object)
{
    QJsonObject withVersion = object;
    withVersion.insert("jsonrpc"_L1, "2.0"_L1);
    return framed(QJsonDocument(withVersion).toJson(QJsonDocument::Compact));
}

QByteArray request(const QJsonValue &id, const QString &method, const QJsonObject &params = {})
{
    // The id is any JSON value, which lets a test send strings as well as numbers and look for the
    // same value in the answer.
    return message({{"id"_L1, id}, {"method"_L1, method}, {"params"_L1, params}});
}

QByteArray notification(const QString &method, const QJsonObject &params = {})
{
    return message({{"method"_L1, method}, {"params"_L1, params}});
}

// What a client offers: position encodings, Markdown hovers, snippets.
QJsonObject capabilities(const QStringList &encodings, bool markdown, bool snippets)
{
    // With no encodings the client still sends an empty positionEncodings array, and completion()
    // then expects utf-16 to be agreed.
    return {{"general"_L1, QJsonObject{{"positionEncodings"_L1, QJsonArray::fromStringList(encodings)}}},
            {"textDocument"_L1,
             QJsonObject{{"hover"_L1, QJsonObject{{"contentFormat"_L1, markdown ? QJsonArray{"markdown"_L1, "plaintext"_L1}
                                                                                : QJsonArray{"plaintext"_L1}}}},
                         {"completion"_L1, QJsonObject{{"completionItem"_L1,
                                                         QJsonObject{{"snippetSupport"_L1, snippets}}}}}}}};
}

// Carries id 1, which is why the life cycle tables expect "1 result object" wherever this message
// succeeds.
const QByteArray initialize = request(1, u"initialize"_s, {{"capabilities"_L1, QJsonObject()}});
const QString uri = u"file:///mission.txt"_s;

QJsonObject position(int line, int character)
{
    return {{"line"_L1, line}, {"character"_L1, character}};
}

QJsonObject at(int line, int character, const QString &document = uri)
{
    // Both numbers count from zero, and the character is counted in the encoding the session
    // agreed on, not always in QString units.
    return {{"textDocument"_L1, QJsonObject{{"uri"_L1, document}}}, {"position"_L1, position(line, character)}};
}

QByteArray open(const QString &text)
{
    return notification(u"textDocument/didOpen"_s,
                        {{"textDocument"_L1, QJsonObject{{"uri"_L1, uri}, {"languageId"_L1, "plaintext"_L1},
                                                         {"version"_L1, 1}, {"text"_L1, text}}}});
}

// The answers in the bytes, read by a framing of the test's own; a length that does not
// match its body, or bytes left over, fail the test.
QList<QJsonObject> answers(QByteArray bytes)
{
    static const QRegularExpression header(u"^Content-Length: ([0-9]+)\r\n\r\n"_s);
    QList<QJsonObject> read;
    while (!bytes.isEmpty()) {
        // Forty bytes are enough: the field name and the blank line take 20, leaving room for 20
        // digits. Latin-1 maps one byte to one character, so capturedLength() below is also a byte
        // count, even if the window reaches into a UTF-8 body.
        const QRegularExpressionMatch match = header.match(QString::fromLatin1(bytes.left(40)));
        if (!match.hasMatch()) {
            qWarning() << "no header at" << bytes.left(60);
            return {};
        }
        const qsizetype length = match.captured(1).toLongLong();
        // mid() gives fewer bytes when the output is cut short, and the size comparison below
        // turns that into a failure.
        const QByteArray body = bytes.mid(match.capturedLength(), length);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (body.size() != length || error.error != QJsonParseError::NoError
            || document.object().value("jsonrpc"_L1) != "2.0"_L1) {
            // An empty list drops even the good answers read before, so a test that expects some
            // answers cannot pass on a half-broken stream.
            qWarning() << "a bad answer:" << body.left(200);
            return {};
        }
        read.append(document.object());
        bytes.remove(0, match.capturedLength() + length);
    }
    return read;
}

// "ID result KIND" or "ID error CODE": what the life cycle decides, short enough for a table.
QStringList summaries(const QByteArray &bytes)
{
    QStringList summary;
    for (const QJsonObject &answer : answers(bytes)) {
        // QJsonDocument writes only arrays and objects, so the id is wrapped in an array and the
        // brackets are cut off again: [1] gives 1 and ["x-1"] gives "x-1" with its quotes. The
        // quotes keep a string id apart from a number in the tables.
        const QString id = QString::fromUtf8(QJsonDocument(QJsonArray{answer.value("id"_L1)})
                                                 .toJson(QJsonDocument::Compact)).mid(1).chopped(1);
        if (answer.contains("error"_L1))
            summary << u"%1 error %2"_s.arg(id).arg(answer.value("error"_L1)["code"_L1].toInt());
        else if (answer.value("result"_L1).isObject())
            summary << id + u" result object"_s;
        else
            summary << u"%1 result %2"_s.arg(id, answer.value("result"_L1).isNull() ? u"null"_s : u"other"_s);
    }
    return summary;
}

// A session that has been initialized with the capabilities given; each call answers one request.
class Client {
public:
    explicit Client(const QJsonObject &offered = capabilities({}, true, true))
    {
        // The handshake uses id 0; ask() increments Id before sending, so its requests start at 1
        // and do not collide with it.
        const QList<QJsonObject> got = answers(Session.Feed(request(0, u"initialize"_s, {{"capabilities"_L1, offered}})));
        // value(0) yields an empty object when no answer was read, so a failed handshake leaves
        // Capabilities empty instead of reading out of bounds.
        Capabilities = got.value(0).value("result"_L1)["capabilities"_L1].toObject();
    }

    // Meant for notifications, which must get no answer. QVERIFY returns from send() only: the
    // failure is recorded, but the calling test goes on to its next line.
    void send(const QByteArray &bytes) { QVERIFY(Session.Feed(bytes).isEmpty()); }

    QJsonValue ask(const QString &method, const QJsonObject &params)
    {
        // QVERIFY needs a function returning void, so a bad answer is reported through the return
        // value. The marker is a string and not null, because null is a valid hover result and
        // tests check for it with isNull().
        const QList<QJsonObject> got = answers(Session.Feed(request(++Id, method, params)));
        if (got.size() != 1 || got[0].value("id"_L1).toInt() != Id || got[0].contains("error"_L1))
            return u"no good answer"_s;
        return got[0].value("result"_L1);
    }

    lsp::Session Session;
    QJsonObject Capabilities;
    int Id = 0;
};

QString hoverText(const QJsonValue &hover)
{
    // Indexing a null or other non-object value gives undefined, so a hover with no result becomes
    // an empty string here.
    return hover["contents"_L1]["value"_L1].toString();
}

QStringList labels(const QJsonValue &list)
{
    QStringList labels;
    for (const QJsonValue &item : list["items"_L1].toArray())
        labels << item["label"_L1].toString();
    return labels;
}

QStringList linesWithOpcode(const QString &opcode)
{
    QStringList lines;
    for (const catalogue::Category &category : catalogue::Categories())
        for (const catalogue::CatalogueEntry &entry : category.Entries)
            if (QString::fromUtf8(entry.Line).startsWith(opcode + u':', Qt::CaseInsensitive))
                lines << QString::fromUtf8(entry.Line);
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests and calls the slot with the _data suffix first to fill
// the table for its partner. Column names and types in the table must match the QFETCH lines of
// the test.
class TestLsp : public QObject {
    Q_OBJECT

private slots:
    void lifeCycleAndFraming_data();
    void lifeCycleAndFraming();
    void hover_data();
    void hover();
    void completion_data();
    void completion();
    void russianWordsGiveTheFind_data();
    void russianWordsGiveTheFind();
    void documentSync();
};

void TestLsp::lifeCycleAndFraming_data()
{
    // Each element of reads is one call to Feed, so a row decides both what is sent and where the
    // stream is cut.
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("exitCode"); // -1: still serving

    const QByteArray hover = request(2, u"textDocument/hover"_s, at(0, 0));
    const QByteArray shutdown = request(3, u"shutdown"_s);
    const QByteArray exit = notification(u"exit"_s);

    // -32002 is the protocol's code for a server not yet initialized. The row below shows that a
    // notification in that state is dropped silently: only the hover after it is answered.
    QTest::newRow("a request before initialize") << QList{hover} << QStringList{u"2 error -32002"_s} << -1;
    QTest::newRow("a notification before initialize")
        << QList{open(u"00A1:"_s) + hover} << QStringList{u"2 error -32002"_s} << -1;
    QTest::newRow("shutdown, then exit")
        << QList{initialize, shutdown, exit} << QStringList{u"1 result object"_s, u"3 result null"_s} << 0;
    QTest::newRow("exit without shutdown") << QList{initialize, exit} << QStringList{u"1 result object"_s} << 1;
    QTest::newRow("exit before initialize") << QList{exit} << QStringList{} << 1;
    // All four messages arrive in a single read, so the session has to stop inside its own buffer
    // once it meets exit; the hover gets not even an error.
    QTest::newRow("nothing read after exit")
        << QList{initialize + shutdown + exit + hover} << QStringList{u"1 result object"_s, u"3 result null"_s} << 0;
    QTest::newRow("a request after shutdown")
        << QList{initialize, shutdown, hover} << QStringList{u"1 result object"_s, u"3 result null"_s, u"2 error -32600"_s}
        << -1;
    QTest::newRow("initialize twice")
        << QList{initialize, initialize} << QStringList{u"1 result object"_s, u"1 error -32600"_s} << -1;

    // The body is 75 bytes long, so the cuts give "Conte", then "nt-Length: 7", then "5" with the
    // first line break, then the rest. A parser that took the number before its line was complete
    // would read a length of 7.
    QTest::newRow("a header split")
        << QList{initialize.left(5), initialize.mid(5, 12), initialize.mid(17, 3), initialize.mid(20)}
        << QStringList{u"1 result object"_s} << -1;
    // The first read ends after the second carriage return, leaving a lone line feed to complete
    // the end of the header.
    QTest::newRow("a header split in its blank line")
        << QList{initialize.left(initialize.indexOf("\r\n\r\n") + 3), initialize.mid(initialize.indexOf("\r\n\r\n") + 3)}
        << QStringList{u"1 result object"_s} << -1;
    QTest::newRow("two messages in one read")
        << QList{initialize + hover} << QStringList{u"1 result object"_s, u"2 result null"_s} << -1;
    // Both cuts fall within the last 30 bytes, inside the body, so the header is known long before
    // the message can be parsed.
    QTest::newRow("a body in several reads")
        << QList{initialize.left(initialize.size() - 30), initialize.right(30).left(10), initialize.right(20)}
        << QStringList{u"1 result object"_s} << -1;
    QList<QByteArray> bytes;
    for (const char c : initialize + hover)
        bytes << QByteArray(1, c);
    QTest::newRow("byte by byte") << bytes << QStringList{u"1 result object"_s, u"2 result null"_s} << -1;
    QTest::newRow("another header field")
        << QList{"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n" + initialize}
        << QStringList{u"1 result object"_s} << -1;

    // The length matches the broken body, so the next message is still found and answered. The id
    // cannot be taken from JSON that does not parse, hence null in the answer.
    QTest::newRow("malformed JSON, then on")
        << QList{framed("{\"jsonrpc\":\"2.0\",\"id\":5,"), initialize}
        << QStringList{u"null error -32700"_s, u"1 result object"_s} << -1;
    QTest::newRow("a body that is no object")
        << QList{framed("[1,2]"), framed("{\"jsonrpc\":\"2.0\"}")} << QStringList{u"null error -32600"_s, u"null error -32600"_s} << -1;
    // The id is readable here and is therefore returned with the error. In the row after next the
    // same message with a result counts as a client's answer and gets no reply.
    QTest::newRow("a request without a method")
        << QList{framed("{\"jsonrpc\":\"2.0\",\"id\":7}")} << QStringList{u"7 error -32600"_s} << -1;
    QTest::newRow("an id that is an object")
        << QList{framed("{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"initialize\"}")} << QStringList{u"null error -32600"_s}
        << -1;
    QTest::newRow("a client's answer is no request")
        << QList{framed("{\"jsonrpc\":\"2.0\",\"id\":7,\"result\":null}")} << QStringList{} << -1;
    // An unknown request must be answered, since the client waits for its id, while the unknown
    // notifications in the next row must stay unanswered.
    QTest::newRow("an unknown request")
        << QList{initialize, request(4, u"textDocument/definition"_s, at(0, 0))}
        << QStringList{u"1 result object"_s, u"4 error -32601"_s} << -1;
    QTest::newRow("an unknown notification, and $/ ones")
        << QList{initialize, notification(u"workspace/didChangeWatchedFiles"_s), notification(u"$/cancelRequest"_s)}
        << QStringList{u"1 result object"_s} << -1;
    QTest::newRow("a hover without a position")
        << QList{initialize, request(4, u"textDocument/hover"_s, {{"textDocument"_L1, QJsonObject{{"uri"_L1, uri}}}})}
        << QStringList{u"1 result object"_s, u"4 error -32602"_s} << -1;

    // An empty string is still an id, so the shutdown is a request and gets its answer.
    QTest::newRow("ids as sent: strings")
        << QList{request(u"x-1"_s, u"initialize"_s), request(u""_s, u"shutdown"_s)}
        << QStringList{u"\"x-1\" result object"_s, u"\"\" result null"_s} << -1;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; an id passed through one would
    // come back ending in 2. The last message shows that 0 counts as an id too, and that a second
    // shutdown is refused.
    QTest::newRow("ids as sent: numbers")
        << QList{framed("{\"jsonrpc\":\"2.0\",\"id\":9007199254740993,\"method\":\"initialize\"}"),
                 framed("{\"jsonrpc\":\"2.0\",\"id\":-4,\"method\":\"shutdown\"}"),
                 framed("{\"jsonrpc\":\"2.0\",\"id\":0,\"method\":\"shutdown\"}")}
        << QStringList{u"9007199254740993 result object"_s, u"-4 result null"_s, u"0 error -32600"_s} << -1;

    // The two methods differ when there is nothing to look at: hover answers null, while
    // completion answers an object. The next row expects the same for a line the document does not
    // have.
    QTest::newRow("a document never opened")
        << QList{initialize, hover, request(4, u"textDocument/completion"_s, at(0, 0))}
        << QStringList{u"1 result object"_s, u"2 result null"_s, u"4 result object"_s} << -1;
    QTest::newRow("a position past the end")
        << QList{initialize, open(u"00A1: put\n"_s), request(4, u"textDocument/hover"_s, at(7, 0)),
                 request(5, u"textDocument/completion"_s, at(7, 3))}
        << QStringList{u"1 result object"_s, u"4 result null"_s, u"5 result object"_s} << -1;

    // From here on the framing itself is broken. With no trustworthy length the start of the next
    // message is unknown, so the session ends with exit code 1, sends nothing and ignores the
    // valid initialize that follows.
    QTest::newRow("a huge Content-Length")
        << QList{QByteArray("Content-Length: 4000000000\r\n\r\n{\"jsonrpc\":"), initialize}
        << QStringList{} << 1;
    // The number does not fit in 64 bits, so the conversion itself fails, unlike the length above,
    // which is a readable number but too large.
    QTest::newRow("a Content-Length past any number")
        << QList{QByteArray("Content-Length: 99999999999999999999999\r\n\r\n")} << QStringList{} << 1;
    QTest::newRow("a header without Content-Length")
        << QList{QByteArray("Content-Type: text\r\n\r\n{}"), initialize} << QStringList{} << 1;
    // No line break ever arrives, so only a limit on the header's size can end the wait; 16 KiB
    // must already be enough to reach it.
    QTest::newRow("a header that never ends")
        << QList{QByteArray(16 * 1024, 'a'), initialize} << QStringList{} << 1;
}

void TestLsp::lifeCycleAndFraming()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, expected);
    QFETCH(int, exitCode);

    lsp::Session session;
    QByteArray out;
    for (const QByteArray &read : reads)
        out += session.Feed(read);
    // The output of the reads is joined before it is compared, so a row fixes the order of the
    // answers but not which read produced them.
    QCOMPARE(summaries(out), expected);
    // ExitCode() holds no value while the session is still serving, and the tables write that as
    // -1.
    QCOMPARE(session.ExitCode().value_or(-1), exitCode);
}

void TestLsp::hover_data()
{
    // Each string in shown must occur somewhere in the hover text; the rest of the text may
    // differ.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("markdown");
    QTest::addColumn<QStringList>("shown"); // empty: the answer is null

    const QString put = u"00A1: put actor $PLAYER_ACTOR at X Y Z"_s;
    QTest::newRow("an opcode line") << u"0001: wait 0 ms\n"_s + put << 1 << true
                                    << QStringList{u"**ACTOR 6**: Перемещает актёра в заданные координаты."_s,
                                                   u"```text\n"_s + put + u"\n```"_s};
    QTest::newRow("indented, in lower case, with other words")
        << u"\t  00a1: put actor $a at 1.0 2.0 3.0"_s << 0 << true << QStringList{u"**ACTOR 6**"_s, put};
    QTest::newRow("plain text where the client takes no Markdown")
        << put << 0 << false
        << QStringList{u"ACTOR 6: Перемещает актёра в заданные координаты.\n"_s + put};
    // The expected lines are taken from the catalogue, so the row needs no change when entries for
    // 0187 are added or removed.
    QTest::newRow("an opcode of several entries") << u"0187: $m = create marker"_s << 0 << true << linesWithOpcode(u"0187"_s);
    QTest::newRow("a line with no opcode") << u"hello 00A1:"_s << 0 << true << QStringList{};
    QTest::newRow("an opcode not in the catalogue") << u"0FFF: something"_s << 0 << true << QStringList{};
    // The neighbouring lines both have a known opcode, so a hover that slipped by one line would
    // show up as a result that is not null.
    QTest::newRow("an empty line") << u"00A1:\n\n00A1:"_s << 1 << true << QStringList{};
    QTest::newRow("CR LF lines") << u"0001: wait\r\n00A1:\r\n"_s << 1 << true << QStringList{put};
}

void TestLsp::hover()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(bool, markdown);
    QFETCH(QStringList, shown);

    // Snippet support is off because it concerns completion only; markdown decides which kind of
    // content is expected below.
    Client client(capabilities({}, markdown, false));
    client.send(open(text));
    // Character 3 lies past the end of the empty line in one row, and a hover there must still be
    // answered normally.
    const QJsonValue hover = client.ask(u"textDocument/hover"_s, at(line, 3));
    if (shown.isEmpty()) {
        QVERIFY2(hover.isNull(), qPrintable(hoverText(hover)));
        return;
    }
    QCOMPARE(hover["contents"_L1]["kind"_L1].toString(), markdown ? u"markdown"_s : u"plaintext"_s);
    for (const QString &part : shown)
        QVERIFY2(hoverText(hover).contains(part), qPrintable(hoverText(hover)));
    if (markdown) { // every entry of the opcode once, each in its code block
        // trimmed() drops the indentation and a carriage return left by CR LF, so "\t  00a1: put"
        // gives 00a1, which linesWithOpcode() matches without regard to case.
        const QString opcode = text.section(u'\n', line, line).trimmed().left(4);
        QCOMPARE(hoverText(hover).count(u"```text"_s), linesWithOpcode(opcode).size());
    }
}

void TestLsp::completion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("character");
    QTest::addColumn<QStringList>("encodings");
    QTest::addColumn<bool>("snippets");
    QTest::addColumn<QString>("label"); // one item the list must hold
    QTest::addColumn<QString>("newText");
    QTest::addColumn<int>("start"); // the replaced range, in the agreed encoding
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filterText");

    const QString put = u"00A1: put actor $PLAYER_ACTOR at X Y Z"_s;
    // In snippet syntax a dollar sign starts a placeholder, so the one in $PLAYER_ACTOR has to be
    // escaped, while X, Y and Z become numbered stops that the user can tab through.
    const QString putSnippet = u"00A1: put actor \\$PLAYER_ACTOR at ${1:X} ${2:Y} ${3:Z}"_s;
    // The filter text keeps the case as typed, 00a1 and not 00A1, and runs on to the full opcode
    // although only 00a stands in the document.
    QTest::newRow("an opcode prefix in lower case")
        << u"00a"_s << 3 << QStringList{} << true << put << putSnippet << 0 << 3 << u"00a"_s << u"00a1"_s;
    QTest::newRow("a whole opcode, no snippets")
        << u"00A1"_s << 4 << QStringList{} << false << put << put << 0 << 4 << u"00A1"_s << u"00A1"_s;
    // Typing a command word still replaces it with the whole line, opcode included. The filter
    // text is the typed word, since the label begins with the opcode and would not match it.
    QTest::newRow("a command word") << u"  PUT"_s << 5 << QStringList{} << true << put << putSnippet << 2 << 5 << u"PUT"_s << u"PUT"_s;
    QTest::newRow("only the word before the cursor")
        << u"00a1 then"_s << 4 << QStringList{} << true << put << putSnippet << 0 << 4 << u"00a1"_s << u"00a1"_s;
    // Six letters and a space are 7 UTF-16 units, so the word spans 7 to 11. In UTF-8 each letter
    // takes two bytes, giving 13 to 17 in the next row, where utf-8 is chosen although utf-32 is
    // listed first.
    QTest::newRow("Cyrillic before the word, UTF-16")
        << u"Привет 00a1"_s << 11 << QStringList{u"utf-16"_s} << true << put << putSnippet << 7 << 11 << u"00a1"_s << u"00a1"_s;
    QTest::newRow("Cyrillic before the word, UTF-8")
        << u"Привет 00a1"_s << 17 << QStringList{u"utf-32"_s, u"utf-8"_s, u"utf-16"_s} << true << put << putSnippet
        << 13 << 17 << u"00a1"_s << u"00a1"_s;
    // The emoji is a surrogate pair, two units in UTF-16 and four bytes in UTF-8; with the space
    // the word starts at 3 here and at 5 in the next row.
    QTest::newRow("a character outside the BMP before the word, UTF-16")
        << u"😀 00a1"_s << 7 << QStringList{} << true << put << putSnippet << 3 << 7 << u"00a1"_s << u"00a1"_s;
    QTest::newRow("a character outside the BMP before the word, UTF-8")
        << u"😀 00a1"_s << 9 << QStringList{u"utf-8"_s} << true << put << putSnippet << 5 << 9 << u"00a1"_s << u"00a1"_s;
    QTest::newRow("a cursor past the line's end is at its end")
        << u"00a1"_s << 40 << QStringList{} << true << put << putSnippet << 0 << 4 << u"00a1"_s << u"00a1"_s;
    // An empty label makes the test stop after the checks common to each item;
    // russianWordsGiveTheFind() covers which entries come. The range starts at 4 because the Latin
    // word is not part of the query.
    QTest::newRow("Russian words") << u"put вертолет"_s << 12 << QStringList{} << false
                                   << QString() << QString() << 4 << 12 << u"вертолет"_s << u"вертолет"_s;
}

void TestLsp::completion()
{
    QFETCH(QString, line);
    QFETCH(int, character);
    QFETCH(QStringList, encodings);
    QFETCH(bool, snippets);
    QFETCH(QString, label);
    QFETCH(QString, newText);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, typed);
    QFETCH(QString, filterText);

    Client client(capabilities(encodings, true, snippets));
    QCOMPARE(client.Capabilities.value("positionEncoding"_L1).toString(),
             encodings.contains(u"utf-8"_s) ? u"utf-8"_s : u"utf-16"_s);
    client.send(open(u"0001: wait 0 ms\n"_s + line + u"\nlast"_s));
    const QJsonValue list = client.ask(u"textDocument/completion"_s, at(1, character));
    const QJsonArray items = list["items"_L1].toArray();
    QVERIFY2(!items.isEmpty(), qPrintable(QJsonDocument(list.toObject()).toJson()));
    for (const QJsonValue &item : items) {
        const QJsonValue range = item["textEdit"_L1]["range"_L1];
        QCOMPARE(range["start"_L1].toObject(), position(1, start));
        QCOMPARE(range["end"_L1].toObject(), position(1, end));
        // The protocol uses 1 for plain text and 2 for a snippet. Sending 2 to a client without
        // support would put the placeholder syntax into its document.
        QCOMPARE(item["insertTextFormat"_L1].toInt(), snippets ? 2 : 1);
        // Editors filter the list against the text in the replaced range, so an item whose filter
        // text did not begin with it could be hidden.
        QVERIFY(item["filterText"_L1].toString().startsWith(typed));
        QVERIFY(!item["detail"_L1].toString().isEmpty());
    }
    if (label.isEmpty())
        return;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const QJsonValue &item) { return item["label"_L1] == label; });
    QVERIFY2(found != items.end(), qPrintable(labels(list).join(u'\n')));
    QCOMPARE((*found)["textEdit"_L1]["newText"_L1].toString(), newText);
    QCOMPARE((*found)["filterText"_L1].toString(), filterText);
    // The opcode or word typed picks the entries: none other comes.
    for (const QString &shown : labels(list))
        QVERIFY2(shown.startsWith(typed.toUpper()) || shown.toUpper().contains(u' ' + typed.toUpper()), qPrintable(shown));
}

void TestLsp::russianWordsGiveTheFind_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("query");
    QTest::newRow("one word") << u"вертолет"_s << u"вертолет"_s;
    QTest::newRow("a typo, forgiven as the window forgives it") << u"вертолот"_s << u"вертолот"_s;
    QTest::newRow("two words, after an opcode") << u"00A1: актёр машин"_s << u"актёр машин"_s;
    // Only the run of Russian words that touches the cursor is searched, so the word before wait
    // plays no part in the query.
    QTest::newRow("a Latin word stops the words") << u"актёр wait машин"_s << u"машин"_s;
}

void TestLsp::russianWordsGiveTheFind()
{
    QFETCH(QString, line);
    QFETCH(QString, query);

    Client client;
    client.send(open(line));
    // The client offers no encodings, so positions are in UTF-16 and QString::size() is the cursor
    // at the end of the line.
    const QJsonValue list = client.ask(u"textDocument/completion"_s, at(0, static_cast<int>(line.size())));
    QStringList expected;
    // The same search is run directly, and the comparison below includes its order, so completion
    // may not sort, drop or repeat what the finder returns.
    for (const finder::Found &one : finder::CatalogueIndex().Find(query))
        expected << QString::fromUtf8(catalogue::Categories()[one.Where.List].Entries[one.Where.Row].Line);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(labels(list), expected);
    // An incomplete list makes the editor ask again as typing goes on, which is needed because the
    // matches depend on the whole query.
    QVERIFY(list["isIncomplete"_L1].toBool());
    for (const QJsonValue &item : list["items"_L1].toArray()) {
        // Each item carries the query itself as filter text, typo included; with the catalogue's
        // spelling the editor would discard forgiven matches.
        QCOMPARE(item["filterText"_L1].toString(), query);
        // For "00A1: актёр машин" this is 17 - 11 = 6, the first character after the opcode and
        // its space.
        QCOMPARE(item["textEdit"_L1]["range"_L1]["start"_L1]["character"_L1].toInt(), line.size() - query.size());
    }
}

void TestLsp::documentSync()
{
    Client client;
    const auto hoverOn = [&](int line) { return hoverText(client.ask(u"textDocument/hover"_s, at(line, 0))); };
    const auto change = [&](const QJsonArray &changes) {
        client.send(notification(u"textDocument/didChange"_s,
                                 {{"textDocument"_L1, QJsonObject{{"uri"_L1, uri}, {"version"_L1, 2}}},
                                  {"contentChanges"_L1, changes}}));
    };
    // Builds a change within one line; an empty text deletes the range, and equal ends insert.
    const auto edit = [](int line, int from, int to, const QString &text) {
        return QJsonObject{{"range"_L1, QJsonObject{{"start"_L1, position(line, from)}, {"end"_L1, position(line, to)}}},
                           {"text"_L1, text}};
    };

    client.send(open(u"Ещё: 0001: wait\n00A1: put"_s));
    QVERIFY(hoverOn(0).isEmpty());
    // Cut "Ещё: " counted in UTF-16, then make line 1 another opcode's, in one change.
    change({edit(0, 0, 5, u""_s), edit(1, 0, 4, u"0187"_s)});
    QVERIFY(hoverOn(0).contains(u"0001: wait"_s));
    QVERIFY(hoverOn(1).contains(u"0187:"_s));
    QVERIFY(!hoverOn(1).contains(u"00A1:"_s));
    // A line break inserted and one taken out.
    change({edit(0, 0, 0, u"00A1: x\n"_s)});
    QVERIFY(hoverOn(0).contains(u"00A1: put actor"_s));
    QVERIFY(hoverOn(2).contains(u"0187:"_s));
    const QJsonObject lineBreakOut{
        {"range"_L1, QJsonObject{{"start"_L1, position(0, 7)}, {"end"_L1, position(1, 0)}}}, {"text"_L1, u""_s}};
    // Changes in one notification apply in turn, each to the result of the one before. The first
    // joins the lines into "00A1: x0001: wait", and the second cuts the first 7 characters of that
    // joined line.
    change({lineBreakOut, edit(0, 0, 7, u""_s)});
    QVERIFY(hoverOn(0).contains(u"0001: wait"_s));
    QVERIFY(hoverOn(1).contains(u"0187:"_s));
    // The whole text.
    change({QJsonObject{{"text"_L1, u"\n00A1:"_s}}});
    QVERIFY(hoverOn(0).isEmpty());
    QVERIFY(hoverOn(1).contains(u"00A1: put actor"_s));
    client.send(notification(u"textDocument/didClose"_s, {{"textDocument"_L1, QJsonObject{{"uri"_L1, uri}}}}));
    // Closing forgets the text, so the line that gave a hover just before now answers null, as for
    // a document that was not opened.
    QVERIFY(client.ask(u"textDocument/hover"_s, at(1, 0)).isNull());
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file
// has to be included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestLsp)
#include "test_lsp.moc"
