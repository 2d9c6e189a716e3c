/*
 * Compares scriptline::SubstituteCoordinates with a plain piece-by-piece reference, on catalogue
 * lines and on random ones, with random typed texts for X, Y and Z. CaseMaker draws these from one
 * seeded generator, CheckCase holds the result against the reference, and CheckInvariants then
 * tests rules that need no reference. A result that passes goes through the same checks once more
 * as a line. The draws form one sequence, so a case depends on the draws before it: an added or
 * dropped draw changes the cases that follow.
 */
#include "Catalogue.h"
#include "Placeholders.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 Seed = 20240611;
constexpr int RandomLineCases = 30000;
constexpr qsizetype LongText = 10000;

// The order is that of the steps: an index here also picks the typed text in values and the mark
// in Sentinels, so the three must stay aligned.
const std::array<QChar, 3> Letters{u'X', u'Y', u'Z'};

// Private-use characters: never in a catalogue line, never a placeholder.
const std::array<QChar, 3> Sentinels{QChar(0xE000), QChar(0xE001), QChar(0xE002)};

QStringList catalogueLines()
{
    QStringList lines;
    for (const auto &category : catalogue::Categories()) {
        for (const auto &entry : category.Entries)
            lines << QString::fromUtf8(entry.Line);
    }
    return lines;
}

// The line as a list of pieces, runs of white space and words alternating; the
// placeholder search then only has to look at whole words.
struct Piece {
    QString text;
    bool space;
};

// No piece is empty and joining the pieces gives the line back, so white space survives untouched.
// "at  X" becomes "at", two spaces, "X". Surrogate halves are not white space and stay together in
// their word.
QList<Piece> splitPieces(const QString &line)
{
    QList<Piece> pieces;
    for (const QChar c : line) {
        const bool space = c.isSpace();
        if (pieces.isEmpty() || pieces.last().space != space)
            pieces.append({QString(), space});
        pieces.last().text.append(c);
    }
    return pieces;
}

// Each step looks for its letter only to the right of the piece last replaced; a step that finds
// nothing leaves next where it was. In "Z X Y Z" the X step takes piece 2, Y takes 4 and Z takes
// 6, so the first Z stays.
QString referenceSubstitute(const QString &line, const std::array<QString, 3> &values)
{
    QList<Piece> pieces = splitPieces(line);
    qsizetype next = 0;
    for (std::size_t step = 0; step < Letters.size(); ++step) {
        for (qsizetype i = next; i < pieces.size(); ++i) {
            if (!pieces[i].space && pieces[i].text == Letters[step]) {
                pieces[i].text = values[step];
                // Moving past the piece keeps a typed text out of later steps: with "Y" typed for
                // X, the Y step on "X Y" replaces the second word, not the text just put in.
                next = i + 1;
                break;
            }
        }
    }
    QString result;
    for (const auto &piece : pieces)
        result += piece.text;
    return result;
}

bool standsAlone(const QString &text, qsizetype at)
{
    return (at == 0 || text.at(at - 1).isSpace())
        && (at + 1 == text.size() || text.at(at + 1).isSpace());
}

bool hasPlaceholder(const QString &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (Letters.end() != std::find(Letters.begin(), Letters.end(), line.at(i))
            && standsAlone(line, i))
            return true;
    }
    return false;
}

// Checks what must hold whatever the reference says: with one-character sentinels
// the line keeps its length, so every change is a replaced placeholder in place.
std::optional<QString> CheckInvariants(const QString &line, const std::array<QString, 3> &values,
                                       const QString &result)
{
    const QString marked = scriptline::SubstituteCoordinates(line, Sentinels[0], Sentinels[1],
                                                            Sentinels[2]);
    if (marked.size() != line.size())
        return u"the length changed with one-character texts"_s;

    // The place each step wrote to, with -1 for a step that replaced nothing.
    std::array<qsizetype, 3> replacedAt{-1, -1, -1};
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (marked.at(i) == line.at(i))
            continue;
        const auto sentinel = std::find(Sentinels.begin(), Sentinels.end(), marked.at(i));
        if (sentinel == Sentinels.end())
            return u"character %1 changed into something no step wrote"_s.arg(i);
        const auto step = static_cast<std::size_t>(sentinel - Sentinels.begin());
        if (line.at(i) != Letters[step])
            return u"character %1, not %2, replaced by the %2 step"_s.arg(i).arg(Letters[step]);
        if (!standsAlone(line, i))
            return u"character %1 replaced but is not a word of its own"_s.arg(i);
        if (replacedAt[step] >= 0)
            return u"the %1 step replaced twice"_s.arg(Letters[step]);
        // Places are visited from left to right, so a later step already recorded lies further
        // left. Marks for Y at 0 and X at 2 would break the rule that each step searches after the
        // one before.
        for (std::size_t later = step + 1; later < replacedAt.size(); ++later) {
            if (replacedAt[later] >= 0)
                return u"the %1 step replaced after a later step"_s.arg(Letters[step]);
        }
        replacedAt[step] = i;
    }
    // The first step whose letter stands alone somewhere always finds it.
    if (hasPlaceholder(line) == (marked == line))
        return hasPlaceholder(line) ? u"a line with placeholders came back unchanged"_s
                                    : u"a line without placeholders changed"_s;

    // Builds the expected result from the places found with sentinels: in "at X Y" they are 3 and
    // 5, and "1" and "22" give "at 1 22". An entry of -1 never matches, since i starts at 0.
    QString spliced;
    qsizetype copiedTo = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto step = std::find(replacedAt.begin(), replacedAt.end(), i);
        if (step == replacedAt.end())
            continue;
        spliced += QStringView(line).mid(copiedTo, i - copiedTo);
        spliced += values[static_cast<std::size_t>(step - replacedAt.begin())];
        copiedTo = i + 1;
    }
    spliced += QStringView(line).mid(copiedTo);
    if (result != spliced)
        return u"the typed texts did not land where one-character texts did"_s;
    return std::nullopt;
}

std::optional<QString> CheckCase(const QString &line, const std::array<QString, 3> &values,
                                 QString &result)
{
    result = scriptline::SubstituteCoordinates(line, values[0], values[1], values[2]);
    if (result != referenceSubstitute(line, values))
        return u"differs from the reference"_s;
    return CheckInvariants(line, values, result);
}

QString escaped(const QString &text)
{
    QString out;
    const auto append = [&out](QStringView part) {
        for (const QChar c : part) {
            const char16_t u = c.unicode();
            if (u == u'\\')
                out += u"\\\\"_s;
            else if (u >= 0x20 && u < 0x7F)
                out += c;
            else
                out += u"\\u%1"_s.arg(uint(u), 4, 16, QChar(u'0'));
        }
    };
    constexpr qsizetype shown = 80;
    if (text.size() <= 2 * shown) {
        append(text);
    } else {
        append(QStringView(text).left(shown));
        out += u"...(%1 characters)..."_s.arg(text.size());
        append(QStringView(text).right(shown));
    }
    return u"\""_s + out + u"\""_s;
}

class CaseMaker
{
public:
    explicit CaseMaker(const QStringList &lines) : random(Seed)
    {
        for (const QString &line : lines)
            words += line.split(u' ', Qt::SkipEmptyParts);
    }

    QString randomLine()
    {
        const int count = random.bounded(1, 12);
        QString line;
        if (random.bounded(8) == 0)
            line += separator();
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                line += separator();
            line += random.bounded(3) == 0 ? QString(Letters[random.bounded(3)])
                                            : words[random.bounded(int(words.size()))];
        }
        if (random.bounded(8) == 0)
            line += separator();
        return line;
    }

    QString randomText()
    {
        const int kind = random.bounded(100);
        if (kind < 8)
            return QString();
        QString text;
        // One to eleven fragments, none of them empty, so text.size() below is never zero; 7
        // characters repeated 10000 / 7 + 1 = 1429 times make 10003.
        for (int pieces = random.bounded(1, 12); pieces > 0; --pieces)
            text += fragment();
        // Long texts repeat a short one: cheap to make, and still every kind of character.
        return kind < 10 ? text.repeated(LongText / text.size() + 1) : text;
    }

private:
    QString separator()
    {
        // The single space is listed twice and so comes up half the time.
        static const std::array<QString, 4> separators{u" "_s, u" "_s, u"  "_s, u"\t"_s};
        return separators[random.bounded(int(separators.size()))];
    }

    QString fragment()
    {
        // The space and the capital letters let a typed text form placeholders of its own for the
        // second pass.
        static const QString plain = u"0123456789-+. XYZxyzАБВХУЗабвхуз"_s;
        switch (random.bounded(10)) {
        case 0:
            return QString::fromUcs4(U"\U0001F600\U00010400\U00020000" + random.bounded(3), 1);
        case 1:
            return QString(QChar(0x200F));
        case 2:
            return QString(QChar(static_cast<char16_t>(random.bounded(0x20))));
        default:
            return QString(plain.at(random.bounded(int(plain.size()))));
        }
    }

    QRandomGenerator random;
    QStringList words;
};

} // namespace

class TestPlaceholdersFuzz : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference();
};

void TestPlaceholdersFuzz::matchesReference()
{
    const QStringList lines = catalogueLines();
    CaseMaker maker(lines);

    const int cases = static_cast<int>(lines.size()) * 20 + RandomLineCases;
    for (int n = 0; n < cases; ++n) {
        const QString line = n < lines.size() * 20 ? lines[n / 20] : maker.randomLine();
        // Braces evaluate the three calls from left to right, which keeps the sequence of draws
        // fixed.
        const std::array<QString, 3> values{maker.randomText(), maker.randomText(), maker.randomText()};

        QString checked = line;
        QString result;
        std::optional<QString> failure = CheckCase(checked, values, result);
        // Fed back in, the result is a line full of what users can type.
        if (!failure) {
            // A copy is needed, as CheckCase writes result while it still has to read its line.
            checked = result;
            failure = CheckCase(checked, values, result);
        }

        if (failure) {
            // The last arg() call fills %3 to %7 in one pass, so a % in one of the texts is not
            // taken for a marker.
            const QString message = u"seed %1, case %2: %3\n  line %4\n  x %5\n  y %6\n  z %7"_s
                                        .arg(Seed)
                                        .arg(n)
                                        .arg(*failure, escaped(checked), escaped(values[0]),
                                             escaped(values[1]), escaped(values[2]));
            QFAIL(qPrintable(message));
        }
    }
}

QTEST_APPLESS_MAIN(TestPlaceholdersFuzz)

#include "test_placeholders_fuzz.moc"
