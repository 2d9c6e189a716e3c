/*
 * Speaks the Language Server Protocol for scripts, offering hovers and completions from the
 * catalogue. Session::Feed cuts the incoming bytes into messages, Receive sorts each into a
 * request, which gets an answer, or a notification, which gets none, and the answers go back
 * joined in order. Initialize must come first, since it settles the position encoding, Markdown
 * and snippet support that later answers use. The open and change notifications keep the text of
 * each document in Documents, and Hover and Completion read it there. Exit, once set, stops the
 * loop in Feed.
 */
#include "Server.h"

#include "BuildInfo.h"
#include "Catalogue.h"
#include "Finder.h"
#include "Snippets.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <vector>

using namespace Qt::StringLiterals;

namespace lsp {

namespace {

enum ErrorCode {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    ServerNotInitialized = -32002,
};

// Takes the object by value and adds the version field, so callers give just what differs between
// an answer and an error.
QByteArray Message(QJsonObject message)
{
    message.insert("jsonrpc"_L1, "2.0"_L1);
    return Framed(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QByteArray Answer(const QJsonValue &id, const QJsonValue &result)
{
    return Message({{"id"_L1, id}, {"result"_L1, result}});
}

QByteArray Error(const QJsonValue &id, int code, const QString &text)
{
    return Message({{"id"_L1, id}, {"error"_L1, QJsonObject{{"code"_L1, code}, {"message"_L1, text}}}});
}

// An entry as the server shows it, its texts made once.
struct Entry {
    QString Name; // the list and number, as --list counts them: "ACTOR 6"
    QString Description;
    QString Line;
    QString Opcode; // empty where the line starts with none
    QString Word;   // the command word, empty where there is none
};

// Built on the first call and constant from then on, so Hover and Completion may hold pointers
// into it. The order, list by list and row by row, is what EntryIndex counts on.
const std::vector<Entry> &Entries()
{
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> made;
        for (const catalogue::Category &category : catalogue::Categories()) {
            for (std::size_t position = 0; position < category.Entries.size(); ++position) {
                const QString line = QString::fromUtf8(category.Entries[position].Line);
                made.push_back({u"%1 %2"_s.arg(QString::fromUtf8(category.Heading)).arg(position),
                                QString::fromUtf8(category.Entries[position].Description), line,
                                QString::fromUtf8(catalogue::OpcodeOf(category.Entries[position].Line)),
                                snippets::CommandWord(line)});
            }
        }
        return made;
    }();
    return entries;
}

// Turns a list and row into an index in Entries() by adding the sizes of the lists before it: if
// the first list has 10 entries, list 1, row 2 is entry 12.
std::size_t EntryIndex(const catalogue::EntryId &entry)
{
    std::size_t index = entry.Row;
    const auto categories = catalogue::Categories();
    for (std::size_t category = 0; category < entry.List; ++category)
        index += categories[category].Entries.size();
    return index;
}

// Where a line ends: before its CR, LF or CR LF, or at the end of the text.
qsizetype LineEnd(const QString &text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return end;
}

// Indexes into the whole text, in UTF-16 code units; End stands before the line break.
struct LineSpan {
    qsizetype Start;
    qsizetype End;
};

std::optional<LineSpan> LineAt(const QString &text, qint64 line)
{
    qsizetype start = 0;
    for (qint64 i = 0; i < line; ++i) {
        const qsizetype end = LineEnd(text, start);
        if (end == text.size())
            return std::nullopt;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return LineSpan{start, LineEnd(text, start)};
}

// The code units of one character at i, and what it counts in the encoding.
std::pair<qsizetype, qint64> CharacterAt(const QString &text, qsizetype i, Encoding encoding)
{
    const char16_t c = text[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype units = pair ? 2 : 1;
    if (encoding == Encoding::Utf16)
        return {units, units};
    // UTF-8 lengths: a surrogate pair takes 4 bytes, a Latin letter 1, a Russian one 2, and the
    // rest of the 16-bit range 3.
    return {units, pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3};
}

// The index in the text of a column of the line, counted in the encoding; a column past
// the line's end is its end, one inside a character the character's start.
qsizetype IndexOf(const QString &text, LineSpan line, qint64 column, Encoding encoding)
{
    qsizetype i = line.Start;
    qint64 counted = 0;
    while (i < line.End) {
        const auto [units, count] = CharacterAt(text, i, encoding);
        // Stops before a character that would pass the column. In "яb" counted in UTF-8, column 1
        // falls inside "я" and gives index 0, while column 2 gives index 1.
        if (counted + count > column)
            break;
        counted += count;
        i += units;
    }
    return i;
}

// The reverse of IndexOf. The index has to lie in the line and at the start of a character, as
// those from IndexOf do; inside a surrogate pair the whole pair would be counted.
qint64 ColumnOf(const QString &text, LineSpan line, qsizetype index, Encoding encoding)
{
    qint64 column = 0;
    for (qsizetype i = line.Start; i < index;) {
        const auto [units, count] = CharacterAt(text, i, encoding);
        column += count;
        i += units;
    }
    return column;
}

struct Position {
    qint64 Line = 0;
    qint64 Character = 0;
};

std::optional<Position> ReadPosition(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    // A field that is missing, not a number or not whole reads as -1, and is refused together with
    // real negatives.
    const qint64 line = object.value("line"_L1).toInteger(-1);
    const qint64 character = object.value("character"_L1).toInteger(-1);
    if (line < 0 || character < 0)
        return std::nullopt;
    return Position{line, character};
}

QJsonObject WritePosition(qint64 line, qint64 character)
{
    return {{"line"_L1, line}, {"character"_L1, character}};
}

// A missing field at any level gives an empty string rather than a failure.
QString UriOf(const QJsonObject &params)
{
    return params.value("textDocument"_L1).toObject().value("uri"_L1).toString();
}

// A plain text in Markdown: a backslash before what could start markup, so that a
// description shows as written.
QString MarkdownText(const QString &text)
{
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The second set starts markup just at the beginning of a line, so it is escaped in first
        // place alone: "-a-b*" becomes "\-a-b\*".
        if (u"\\`*_[]<>&|~#"_s.contains(text[i]) || (i == 0 && u"+-="_s.contains(text[i])))
            escaped += u'\\';
        escaped += text[i];
    }
    return escaped;
}

// A code block that no run of backticks in the line can close early.
QString MarkdownCode(const QString &line)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : line) {
        run = c == u'`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // The fence is one backtick longer than the longest run in the line, and at least three: a run
    // of 3 gets a fence of 4.
    const QString fence(std::max<qsizetype>(3, longest + 1), u'`');
    return fence + u"text\n"_s + line + u'\n' + fence;
}

QString HoverText(const std::vector<const Entry *> &shown, bool markdown)
{
    QStringList parts;
    for (const Entry *entry : shown) {
        // The three texts go to a single arg() call, which fills the places in one pass. Chained
        // calls would also replace a "%1" that stands in a description or a script line.
        if (markdown)
            parts.append(u"**%1**: %2\n\n%3"_s.arg(entry->Name, MarkdownText(entry->Description),
                                                    MarkdownCode(entry->Line)));
        else
            parts.append(u"%1: %2\n%3"_s.arg(entry->Name, entry->Description, entry->Line));
    }
    return parts.join(markdown ? u"\n\n---\n\n"_s : u"\n\n"_s);
}

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool HasCyrillic(QStringView text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

// The start of the words before the cursor that a completion replaces: the word the cursor
// ends, and when it is Russian, the Russian words before it too, as one query for the find.
qsizetype TypedStart(const QString &text, LineSpan line, qsizetype cursor)
{
    qsizetype start = cursor;
    while (start > line.Start && IsWordCharacter(text[start - 1]))
        --start;
    // Also returns when no word ends at the cursor, as after a space: start is then the cursor
    // itself and the typed text is empty.
    if (!HasCyrillic(QStringView(text).sliced(start, cursor - start)))
        return start;
    // Each round takes in one more word to the left. With the cursor after "взять деньги", start
    // goes from 6 to 0 and the whole phrase is the query; in "0AF1 взять" the word before is not
    // Russian, so start stays at 5. Punctuation ends the walk too, and so does the start of the
    // line.
    for (;;) {
        qsizetype gap = start;
        while (gap > line.Start && text[gap - 1].isSpace())
            --gap;
        qsizetype word = gap;
        while (word > line.Start && IsWordCharacter(text[word - 1]))
            --word;
        if (gap == start || word == gap || !HasCyrillic(QStringView(text).sliced(word, gap - word)))
            return start;
        start = word;
    }
}

// What an editor that filters by the typed text compares: the key as it was typed so far.
QString TypedKey(const QString &key, const QString &typed)
{
    // Expects the key to begin with the typed text in some case: "wai" and "WAIT" give "waiT",
    // which an editor that minds case still matches.
    return typed + key.mid(typed.size());
}

} // namespace

// One piece of input may complete several messages or none, so this goes on until the reader wants
// more. After an exit, messages still in the reader stay unread.
QByteArray Session::Feed(QByteArrayView bytes)
{
    QByteArray out;
    Reader.Append(bytes);
    QByteArray body;
    while (!Exit) {
        const MessageReader::Result result = Reader.Next(body);
        if (result == MessageReader::Result::NeedMore)
            break;
        if (result == MessageReader::Result::Broken) {
            // Without a readable header there is no telling where the next message starts, so the
            // session ends with a failure code.
            Exit = 1;
            break;
        }
        out += Receive(body);
    }
    return out;
}

QByteArray Session::Receive(const QByteArray &body)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return Error(QJsonValue::Null, ParseError, u"not JSON: %1"_s.arg(parsed.errorString()));
    // An array, JSON-RPC's batch, gives an empty object here and is refused below as an invalid
    // request.
    const QJsonObject message = document.object();
    const QJsonValue method = message.value("method"_L1);
    const QJsonValue id = message.value("id"_L1);
    // The presence of an id, not its value, makes a message a request; an id of null is therefore
    // refused rather than taken for a notification.
    const bool request = message.contains("id"_L1);
    if (request && !method.isString() && (message.contains("result"_L1) || message.contains("error"_L1)))
        return {}; // an answer, and the server asks the client nothing
    // The error repeats the id when it is a number or a string, so that the client can match it,
    // and carries null otherwise.
    if (!document.isObject() || !method.isString() || (request && !id.isDouble() && !id.isString()))
        return Error(id.isDouble() || id.isString() ? id : QJsonValue::Null, InvalidRequest,
                     u"not a request or notification of JSON-RPC 2.0"_s);
    const QJsonObject params = message.value("params"_L1).toObject();
    if (request)
        return Request(method.toString(), id, params);
    Notification(method.toString(), params);
    return {};
}

QByteArray Session::Request(const QString &method, const QJsonValue &id, const QJsonObject &params)
{
    // The checks run in order: initialize is looked at before the state, then everything is
    // refused until it has come, and after shutdown everything is refused again.
    if (method == "initialize"_L1) {
        if (Initialized)
            return Error(id, InvalidRequest, u"initialize comes once"_s);
        return Answer(id, Initialize(params));
    }
    if (!Initialized)
        return Error(id, ServerNotInitialized, u"initialize comes first"_s);
    if (ShutDown)
        return Error(id, InvalidRequest, u"the server is shut down: only exit is taken"_s);
    // Hover and Completion fill `error` when their parameters can't be used. Finding nothing is no
    // error: it comes back as a null or an empty list. Shutdown leaves the result at null.
    QString error;
    QJsonValue result;
    if (method == "shutdown"_L1)
        ShutDown = true;
    else if (method == "textDocument/hover"_L1)
        result = Hover(params, error);
    else if (method == "textDocument/completion"_L1)
        result = Completion(params, error);
    else
        return Error(id, MethodNotFound, u"no method %1"_s.arg(method));
    if (!error.isEmpty())
        return Error(id, InvalidParams, error);
    return Answer(id, result);
}

void Session::Notification(const QString &method, const QJsonObject &params)
{
    // Taken in any state, even before initialize. The exit code is 0 just when a shutdown came
    // first.
    if (method == "exit"_L1) {
        Exit = ShutDown ? 0 : 1;
        return;
    }
    // A notification has no answer, so one that comes at the wrong time is dropped without a word.
    if (!Initialized || ShutDown)
        return;
    const QString uri = UriOf(params);
    if (method == "textDocument/didOpen"_L1)
        Documents.insert(uri, params.value("textDocument"_L1).toObject().value("text"_L1).toString());
    else if (method == "textDocument/didChange"_L1)
        Change(params);
    else if (method == "textDocument/didClose"_L1)
        Documents.remove(uri);
}

QJsonValue Session::Initialize(const QJsonObject &params)
{
    Initialized = true;
    // Fields the client leaves out read as empty objects, so each feature falls back to its plain
    // form: UTF-16 columns, plain text and no snippets.
    const QJsonObject capabilities = params.value("capabilities"_L1).toObject();
    const QJsonObject text = capabilities.value("textDocument"_L1).toObject();
    // The documents come as UTF-8: counting in it costs the client and the server least.
    const QJsonArray encodings =
        capabilities.value("general"_L1).toObject().value("positionEncodings"_L1).toArray();
    Positions = encodings.contains("utf-8"_L1) ? Encoding::Utf8 : Encoding::Utf16;
    Markdown = text.value("hover"_L1).toObject().value("contentFormat"_L1).toArray().contains("markdown"_L1);
    Snippets = text.value("completion"_L1).toObject().value("completionItem"_L1).toObject()
                   .value("snippetSupport"_L1).toBool();
    return QJsonObject{
        {"capabilities"_L1,
         QJsonObject{
             {"positionEncoding"_L1, Positions == Encoding::Utf8 ? "utf-8"_L1 : "utf-16"_L1},
             {"textDocumentSync"_L1, QJsonObject{{"openClose"_L1, true}, {"change"_L1, 2}}},
             {"hoverProvider"_L1, true},
             {"completionProvider"_L1, QJsonObject{{"resolveProvider"_L1, false}}},
         }},
        {"serverInfo"_L1,
         QJsonObject{{"name"_L1, SCENARNIK_COMMAND ""_L1}, {"version"_L1, SCENARNIK_VERSION ""_L1}}},
    };
}

void Session::Change(const QJsonObject &params)
{
    // Changes to a document that is not open are ignored, as there is no text to apply them to.
    const auto document = Documents.find(UriOf(params));
    if (document == Documents.end())
        return;
    QString &text = *document;
    // A position past the end of a line is its end, past the last line the text's end.
    const auto indexOf = [&](const QJsonValue &value) -> std::optional<qsizetype> {
        const std::optional<Position> position = ReadPosition(value);
        if (!position)
            return std::nullopt;
        const std::optional<LineSpan> line = LineAt(text, position->Line);
        return line ? IndexOf(text, *line, position->Character, Positions) : text.size();
    };
    // Each change counts its positions in the text the one before it left, so they are applied in
    // turn and indexOf reads the text anew each time. Working out all the ranges first would
    // misplace the later ones.
    for (const QJsonValue &change : params.value("contentChanges"_L1).toArray()) {
        const QJsonObject object = change.toObject();
        const QString replacement = object.value("text"_L1).toString();
        // A change without a range carries the whole new text.
        if (!object.contains("range"_L1)) {
            text = replacement;
            continue;
        }
        const QJsonObject range = object.value("range"_L1).toObject();
        std::optional<qsizetype> from = indexOf(range.value("start"_L1));
        std::optional<qsizetype> to = indexOf(range.value("end"_L1));
        if (!from || !to)
            continue;
        // A reversed range is turned round, as the length given to replace() must not be negative.
        if (*to < *from)
            std::swap(from, to);
        text.replace(*from, *to - *from, replacement);
    }
}

QJsonValue Session::Hover(const QJsonObject &params, QString &error) const
{
    // The character has to be valid but is not used further: a hover anywhere on a line is about
    // the opcode that starts it.
    const std::optional<Position> position = ReadPosition(params.value("position"_L1));
    if (!position) {
        error = u"a hover needs a position"_s;
        return {};
    }
    const auto document = Documents.constFind(UriOf(params));
    if (document == Documents.constEnd())
        return QJsonValue::Null;
    const std::optional<LineSpan> line = LineAt(*document, position->Line);
    if (!line)
        return QJsonValue::Null;
    qsizetype start = line->Start;
    while (start < line->End && document->at(start).isSpace())
        ++start;
    qsizetype end = start;
    while (end < line->End && !document->at(end).isSpace())
        ++end;
    QStringView opcode = QStringView(*document).sliced(start, end - start);
    // A colon right after the first word is not part of the opcode, so "0001:" is looked up as
    // "0001".
    if (opcode.endsWith(u':'))
        opcode.chop(1);
    std::vector<const Entry *> shown;
    for (const Entry &entry : Entries()) {
        // Entries without an opcode hold an empty one, so on a blank line they would all match but
        // for the first test. Several entries may share an opcode, and all of them are shown.
        if (!opcode.isEmpty() && entry.Opcode.compare(opcode, Qt::CaseInsensitive) == 0)
            shown.push_back(&entry);
    }
    if (shown.empty())
        return QJsonValue::Null;
    return QJsonObject{{"contents"_L1, QJsonObject{{"kind"_L1, Markdown ? "markdown"_L1 : "plaintext"_L1},
                                                   {"value"_L1, HoverText(shown, Markdown)}}}};
}

QJsonValue Session::Completion(const QJsonObject &params, QString &error) const
{
    const std::optional<Position> position = ReadPosition(params.value("position"_L1));
    if (!position) {
        error = u"a completion needs a position"_s;
        return {};
    }
    // The answer whenever there is nothing to offer: an unknown document, a line past the end or
    // no word before the cursor.
    QJsonObject list{{"isIncomplete"_L1, false}, {"items"_L1, QJsonArray()}};
    const auto document = Documents.constFind(UriOf(params));
    if (document == Documents.constEnd())
        return list;
    const QString &text = *document;
    const std::optional<LineSpan> line = LineAt(text, position->Line);
    if (!line)
        return list;
    const qsizetype cursor = IndexOf(text, *line, position->Character, Positions);
    const qsizetype start = TypedStart(text, *line, cursor);
    const QString typed = text.sliced(start, cursor - start);
    if (typed.isEmpty())
        return list;
    // What an accepted item replaces: the typed words alone, in the columns the client counts.
    const QJsonObject range{
        {"start"_L1, WritePosition(position->Line, ColumnOf(text, *line, start, Positions))},
        {"end"_L1, WritePosition(position->Line, ColumnOf(text, *line, cursor, Positions))}};

    // Each entry found, best first, with the text an editor filters it by.
    std::vector<std::pair<const Entry *, QString>> found;
    const std::vector<Entry> &entries = Entries();
    const bool russian = HasCyrillic(typed);
    if (russian) {
        // The find may match entries that don't contain the typed words as written. Giving the
        // typed text itself as the filter keeps the editor from hiding them.
        for (const finder::Found &one : finder::CatalogueIndex().Find(typed))
            found.emplace_back(&entries[EntryIndex(one.Where)], typed);
    } else {
        for (const Entry &entry : entries) {
            // The opcode is tried first and the command word just when it fails, so an entry that
            // both would match is listed once. These stay in catalogue order.
            if (!entry.Opcode.isEmpty() && entry.Opcode.startsWith(typed, Qt::CaseInsensitive))
                found.emplace_back(&entry, TypedKey(entry.Opcode, typed));
            else if (!entry.Word.isEmpty() && entry.Word.startsWith(typed, Qt::CaseInsensitive))
                found.emplace_back(&entry, TypedKey(entry.Word, typed));
        }
    }
    QJsonArray items;
    for (const auto &[entry, filter] : found) {
        // Editors sort by sortText as a string, so the position is padded with zeros: "0009" comes
        // before "0010", where "9" would come after "10". A client without snippet support gets
        // the line as plain text.
        items.append(QJsonObject{
            {"label"_L1, entry->Line},
            {"detail"_L1, entry->Description},
            {"documentation"_L1, entry->Name},
            {"kind"_L1, Snippets ? 15 : 1},
            {"filterText"_L1, filter},
            {"sortText"_L1, u"%1"_s.arg(static_cast<qlonglong>(items.size()), 4, 10, QChar(u'0'))},
            {"insertTextFormat"_L1, Snippets ? 2 : 1},
            {"textEdit"_L1, QJsonObject{{"range"_L1, range},
                                        {"newText"_L1, Snippets ? snippets::VsCodeBody(entry->Line)
                                                                : entry->Line}}},
        });
    }
    // The find ranks by all the words: another word typed may change the list.
    list.insert("isIncomplete"_L1, russian);
    list.insert("items"_L1, items);
    return list;
}

} // namespace lsp
