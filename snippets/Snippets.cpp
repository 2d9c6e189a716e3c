#include "Snippets.h"

#include "BuildInfo.h"
#include "Catalogue.h"
#include "Placeholders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace snippets {

namespace {

struct Entry {
    QString Heading;
    std::size_t Position;
    QString Description;
    QString Line;
    QString Opcode;
};

std::vector<Entry> Entries(std::span<const catalogue::Category> categories)
{
    std::vector<Entry> entries;
    for (const catalogue::Category &category : categories) {
        for (std::size_t position = 0; position < category.Entries.size(); ++position) {
            const catalogue::CatalogueEntry &entry = category.Entries[position];
            entries.push_back({QString::fromUtf8(category.Heading), position,
                               QString::fromUtf8(entry.Description), QString::fromUtf8(entry.Line),
                               QString::fromUtf8(catalogue::OpcodeOf(entry.Line))});
        }
    }
    return entries;
}

// Unique, and the way --list numbers the entries (from 0 within the list).
QString UniqueName(const Entry &entry)
{
    return u"%1 %2"_s.arg(entry.Heading).arg(entry.Position);
}

// What a backslash must keep literal in a body: VS Code's grammar escapes only these
// three; UltiSnips and yasnippet also run code between backticks and take braces.
constexpr QStringView VsCodeSyntax = u"$}\\";
constexpr QStringView UltiSnipsAndYasnippetSyntax = u"\\`${}";

// The line as a snippet body in the ${N:TEXT} tab stop form all three editors share,
// with a backslash before each character the editor would read as its syntax.
QString Body(const QString &line, QStringView syntax)
{
    const std::array<qsizetype, 3> stops = scriptline::FindPlaceholders(line);
    QString body;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto stop = std::find(stops.begin(), stops.end(), i);
        if (stop != stops.end()) {
            body += u"${%1:%2}"_s.arg(stop - stops.begin() + 1).arg(line[i]);
            continue;
        }
        if (syntax.contains(line[i]))
            body += u'\\';
        body += line[i];
    }
    return body;
}

QString JsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// An UltiSnips description is whatever stands between the last two double quotes of the
// header, so the description's own quotes become the Russian ones.
QString WithoutDoubleQuotes(QString text)
{
    bool opening = true;
    for (QChar &c : text) {
        if (c == u'"') {
            c = opening ? u'«' : u'»';
            opening = !opening;
        }
    }
    return text;
}

// The first lines of every file WriteYasnippetFolder writes, by which it knows its own.
const QString YasnippetHeader = u"# -*- mode: snippet; coding: utf-8 -*-\n"
                                u"# contributor: " SCENARNIK_COMMAND u" --snippets yasnippet\n"_s;

// Taken by a file, a folder or a link, even one that leads nowhere.
bool Present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString DanglingLink(const QFileInfo &link)
{
    return u"«%1» — ссылка на «%2», которого нет"_s.arg(QDir::toNativeSeparators(link.filePath()),
                                                     QDir::toNativeSeparators(link.symLinkTarget()));
}

enum class Step { MakingFolder, Writing };

// Why a step in the folder failed, in the program's words for the common causes, found
// from what the file system shows afterwards, the same way on every system; the system's
// own text for the rest.
QString Reason(const QString &folder, Step step, bool noRoom, const QString &systemText)
{
    const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    QString existing = wanted;
    for (QFileInfo info(existing); !info.exists(); info.setFile(existing)) {
        if (info.isSymLink())
            return DanglingLink(info);
        // A root that is not there (a drive letter of no drive) has no parent to try.
        if (info.path() == existing)
            return systemText;
        existing = info.path();
    }
    const QFileInfo found(existing);
    if (!found.isDir())
        return u"«%1» — файл, а не папка"_s.arg(QDir::toNativeSeparators(existing));
    const QStorageInfo disk(existing);
    if (disk.isReadOnly())
        return u"файловая система только для чтения"_s;
    if (!found.isWritable())
        return u"нет прав на запись в папку «%1»"_s.arg(QDir::toNativeSeparators(existing));
    // A new folder fails on a full disk too, with no write to tell (/proc and the like
    // have no room at all and are no disk).
    if (noRoom || (disk.bytesTotal() > 0 && disk.bytesAvailable() == 0))
        return u"на диске нет места"_s;
    if (step == Step::Writing && existing != wanted)
        return u"папки «%1» нет"_s.arg(QDir::toNativeSeparators(wanted));
    return systemText;
}

} // namespace

std::optional<Format> FormatNamed(const QString &name)
{
    if (name == "vscode"_L1)
        return Format::VsCode;
    if (name == "ultisnips"_L1)
        return Format::UltiSnips;
    if (name == "yasnippet"_L1)
        return Format::Yasnippet;
    return std::nullopt;
}

QString CommandWord(const QString &line)
{
    static const QRegularExpression space(u"\\s+"_s);
    static const QRegularExpression name(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    QStringList words = line.mid(line.indexOf(u':') + 1).split(space, Qt::SkipEmptyParts);
    if (words.size() > 2 && words[1] == "="_L1)
        words.remove(0, 2);
    if (words.isEmpty() || !name.match(words.front()).hasMatch())
        return {};
    return words.front();
}

QString VsCodeBody(const QString &line)
{
    return Body(line, VsCodeSyntax);
}

QString VsCodeSnippets(std::span<const catalogue::Category> categories)
{
    QStringList snippets;
    for (const Entry &entry : Entries(categories)) {
        QStringList prefix{JsonString(entry.Opcode)};
        if (const QString word = CommandWord(entry.Line); !word.isEmpty())
            prefix.append(JsonString(word));
        // The scope first, so that a user who wants the snippets everywhere can drop its
        // line and leave valid JSON.
        snippets.append(u"  %1: {\n"
                        u"    \"scope\": \"plaintext\",\n"
                        u"    \"prefix\": [%2],\n"
                        u"    \"body\": %3,\n"
                        u"    \"description\": %4\n"
                        u"  }"_s.arg(JsonString(UniqueName(entry) + u": "_s + entry.Description),
                                     prefix.join(u", "_s),
                                     JsonString(VsCodeBody(entry.Line)),
                                     JsonString(entry.Description)));
    }
    return u"{\n"_s + snippets.join(u",\n"_s) + u"\n}\n"_s;
}

QString UltiSnipsSnippets(std::span<const catalogue::Category> categories)
{
    QString text = u"# Команды Сценарника: " SCENARNIK_COMMAND u" --snippets ultisnips\n"
                   u"priority -50\n"_s;
    for (const Entry &entry : Entries(categories)) {
        text += u"\nsnippet %1 \"%2\"\n%3\nendsnippet\n"_s.arg(
            entry.Opcode, WithoutDoubleQuotes(entry.Description),
            Body(entry.Line, UltiSnipsAndYasnippetSyntax));
    }
    return text;
}

std::vector<SnippetFile> YasnippetFiles(std::span<const catalogue::Category> categories)
{
    std::vector<SnippetFile> files;
    QHash<QString, int> opcodeCount;
    for (const Entry &entry : Entries(categories)) {
        const QString &opcode = entry.Opcode;
        const int count = ++opcodeCount[opcode];
        // No line break after the body: yasnippet would put it into the buffer.
        files.push_back({count == 1 ? opcode : u"%1-%2"_s.arg(opcode).arg(count),
                         YasnippetHeader
                             + u"# name: %1\n# key: %2\n# group: %3\n# uuid: %4\n# --\n%5"_s.arg(
                                 entry.Description, opcode, entry.Heading, UniqueName(entry),
                                 Body(entry.Line, UltiSnipsAndYasnippetSyntax))});
    }
    return files;
}

std::optional<QString> WriteYasnippetFolder(const QString &folder,
                                            std::span<const catalogue::Category> categories)
{
    // Made by this run, deepest first: a run that fails takes them away again.
    QStringList madeFolders;
    for (QString path = QDir::cleanPath(QDir(folder).absolutePath());
         !Present(path) && !madeFolders.contains(path); path = QFileInfo(path).path())
        madeFolders.append(path);
    const auto undoFolders = [&madeFolders] {
        for (const QString &made : std::as_const(madeFolders))
            QDir().rmdir(made);
    };
    if (!QDir().mkpath(folder)) {
        const QString systemText = qt_error_string();
        undoFolders();
        return u"не удалось создать папку «%1»: %2"_s.arg(QDir::toNativeSeparators(folder),
                                                          Reason(folder, Step::MakingFolder, false, systemText));
    }
    const QDir dir(folder);
    const std::vector<SnippetFile> files = YasnippetFiles(categories);
    const QByteArray header = YasnippetHeader.toUtf8();
    std::vector<bool> existed;
    for (const SnippetFile &file : files) {
        const QString path = dir.filePath(file.Name);
        const QFileInfo info(path);
        existed.push_back(Present(path));
        if (!existed.back())
            continue;
        // Written through, a link to nowhere would fail only once the rest were written.
        if (info.isSymLink() && !info.exists()) {
            return DanglingLink(info)
                   + u"; ничего не записано: выберите другую папку или уберите эту ссылку"_s;
        }
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly) || existing.read(header.size()) != header) {
            return u"«%1» уже есть, и записан он не командой " SCENARNIK_COMMAND u" --snippets yasnippet; "
                   u"ничего не записано: выберите другую папку или уберите этот файл"_s.arg(QDir::toNativeSeparators(path));
        }
    }

    // Every file whole beside its name first; only then each takes its name, by a rename
    // that needs no room on the disk. One open file each until then.
    std::vector<std::unique_ptr<QSaveFile>> written;
    // The files not yet in place go with their writers; of those placed, the new ones.
    const auto fail = [&](const QSaveFile &out, bool noRoom, std::size_t placed) {
        const QString problem = u"не удалось записать «%1»: %2"_s.arg(
            QDir::toNativeSeparators(out.fileName()),
            Reason(folder, Step::Writing, noRoom, out.errorString()));
        written.clear();
        for (std::size_t i = 0; i < placed; ++i) {
            if (!existed[i])
                QFile::remove(dir.filePath(files[i].Name));
        }
        undoFolders();
        return problem;
    };
    for (const SnippetFile &file : files) {
        QSaveFile &out = *written.emplace_back(std::make_unique<QSaveFile>(dir.filePath(file.Name)));
        if (!out.open(QIODevice::WriteOnly))
            return fail(out, false, 0);
        if (out.write(file.Text.toUtf8()) < 0 || !out.flush())
            return fail(out, out.error() == QFileDevice::ResourceError, 0);
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->commit())
            return fail(*written[i], false, i);
    }
    return std::nullopt;
}

} // namespace snippets
