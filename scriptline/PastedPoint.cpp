#include "PastedPoint.h"
#include "OneLine.h"

#include <QList>
#include <QStringView>

namespace scriptline {

namespace {

enum class Parting { Space, Comma, Semicolon };

struct Cut {
    Parting Kind;
    bool Spaced; // white space beside the comma or semicolon
};

constexpr char16_t Minus = 0x2212;

// At most three numbers, each with at most one decimal comma, parted by at most two
// commas: a text with more commas between digits has no reading of three numbers or fewer.
constexpr qsizetype MaxInnerCommas = 5;
constexpr qsizetype MaxNumbers = 3;

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsWhiteSpace(QChar c)
{
    return c == u' ' || c == u'\t' || IsLineBreak(c);
}

// A comma with a digit on each side might belong to a number; any other parts numbers.
bool IsInnerComma(QStringView text, qsizetype i)
{
    return text.at(i) == u',' && i > 0 && i + 1 < text.size() && IsDigit(text.at(i - 1))
        && IsDigit(text.at(i + 1));
}

bool IsNumberChar(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    return IsDigit(c) || c == u'.' || c == u'+' || c == u'-' || c == Minus
        || IsInnerComma(text, i);
}

// One number as a script line writes it, or nothing when `text` is not a number. A dot
// may stand without digits on one side, as in the catalogue's own ".9"; a decimal comma
// may not, since a comma beside a single digit would rather part two numbers.
std::optional<QString> Number(QStringView text)
{
    QString number;
    qsizetype i = 0;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-' || text.front() == Minus)) {
        if (text.front() != u'+')
            number += u'-';
        ++i;
    }
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < text.size() && IsDigit(text.at(i)))
            number += text.at(i++);
        return i > start;
    };
    const bool whole = digits();
    if (i < text.size() && (text.at(i) == u'.' || text.at(i) == u',')) {
        const bool dot = text.at(i) == u'.';
        number += u'.';
        ++i;
        const bool fraction = digits();
        if (dot ? !whole && !fraction : !whole || !fraction)
            return std::nullopt;
    } else if (!whole) {
        return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return number;
}

QStringView WithoutBrackets(QStringView text)
{
    static constexpr char16_t pairs[][2] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}};
    if (text.size() < 2)
        return text;
    for (const auto &pair : pairs) {
        if (text.front() == pair[0] && text.back() == pair[1])
            return text.sliced(1, text.size() - 2).trimmed();
    }
    return text;
}

// The text cut at the commas and semicolons that certainly part numbers and at white
// space: what stands between the cuts (a field may still hold commas between digits),
// and the kind of each cut.
struct Fields {
    QList<QStringView> Texts;
    QList<Cut> Cuts;
    qsizetype InnerCommas = 0;
};

std::optional<Fields> Split(QStringView text)
{
    Fields fields;
    qsizetype i = 0;
    for (;;) {
        const qsizetype start = i;
        while (i < text.size() && IsNumberChar(text, i)) {
            if (text.at(i) == u',')
                ++fields.InnerCommas;
            ++i;
        }
        // An empty field is a stray character, a doubled parting or one at either end.
        if (i == start || fields.Texts.size() == MaxNumbers || fields.InnerCommas > MaxInnerCommas)
            return std::nullopt;
        fields.Texts.append(text.sliced(start, i - start));
        if (i == text.size())
            return fields;

        std::optional<Parting> mark;
        bool spaced = false;
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (IsWhiteSpace(c)) {
                spaced = true;
                continue;
            }
            if (c != u';' && c != u',')
                break;
            if (mark)
                return std::nullopt;
            mark = c == u';' ? Parting::Semicolon : Parting::Comma;
        }
        fields.Cuts.append({mark.value_or(Parting::Space), spaced});
    }
}

struct Reading {
    QList<QString> Numbers;
    // Commas that part numbers, all with white space beside them or all without. A text
    // read otherwise is refused: in "2,488.56, 13.34" the first comma groups thousands.
    bool EvenCommas = true;
};

// The numbers of one reading: bit n of `partingCommas` set makes the n-th comma between
// digits a parting, clear a decimal comma. Nothing when the reading makes no sense.
std::optional<Reading> Read(const Fields &fields, unsigned partingCommas)
{
    QList<QString> numbers;
    QList<Cut> cuts = fields.Cuts;
    unsigned bit = 1;
    for (QStringView field : fields.Texts) {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= field.size(); ++i) {
            if (i < field.size() && field.at(i) != u',')
                continue;
            if (i < field.size()) {
                const bool parts = partingCommas & bit;
                bit <<= 1;
                if (!parts)
                    continue;
                cuts.append({Parting::Comma, false});
            }
            const auto number = Number(field.sliced(start, i - start));
            if (!number)
                return std::nullopt;
            numbers.append(*number);
            start = i + 1;
        }
    }
    Reading reading{std::move(numbers)};
    for (const Cut &cut : std::as_const(cuts)) {
        if (cut.Kind != cuts.front().Kind)
            return std::nullopt;
        if (cut.Kind == Parting::Comma && cut.Spaced != cuts.front().Spaced)
            reading.EvenCommas = false;
    }
    return reading;
}

// A label is x, y or z, any case, then ':' or '=', white space allowed between, at the
// start of the text or after white space, a comma or a semicolon.
struct Label {
    qsizetype Start;
    qsizetype End; // just after the mark
    char16_t Axis;
};

QList<Label> Labels(QStringView text)
{
    QList<Label> labels;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t axis = text.at(i).toLower().unicode();
        if (axis != u'x' && axis != u'y' && axis != u'z')
            continue;
        if (i > 0 && !IsWhiteSpace(text.at(i - 1)) && text.at(i - 1) != u',' && text.at(i - 1) != u';')
            continue;
        qsizetype mark = i + 1;
        while (mark < text.size() && IsWhiteSpace(text.at(mark)))
            ++mark;
        if (mark < text.size() && (text.at(mark) == u':' || text.at(mark) == u'='))
            labels.append({i, mark + 1, axis});
    }
    return labels;
}

// "x=1 y=2 z=3", "X: 1.0, Y: 2.0": each label names the one number after it, so a comma
// in there can only be a decimal comma. Labels go x, y and perhaps z, the first at the start.
std::optional<CoordinateTexts> ReadLabelled(QStringView text, const QList<Label> &labels)
{
    static constexpr char16_t Order[] = {u'x', u'y', u'z'};
    if (labels.size() < 2 || labels.size() > MaxNumbers || labels.front().Start != 0)
        return std::nullopt;
    QList<QString> numbers;
    for (qsizetype n = 0; n < labels.size(); ++n) {
        if (labels[n].Axis != Order[n])
            return std::nullopt;
        const qsizetype end = n + 1 < labels.size() ? labels[n + 1].Start : text.size();
        QStringView field = text.sliced(labels[n].End, end - labels[n].End).trimmed();
        if (n + 1 < labels.size() && (field.endsWith(u',') || field.endsWith(u';')))
            field = field.chopped(1).trimmed();
        const auto number = Number(field);
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    CoordinateTexts point{numbers[0], numbers[1], std::nullopt};
    if (numbers.size() == 3)
        point.Z = numbers[2];
    return point;
}

bool IsWordChar(QChar c)
{
    return c.isLetter() || c.isMark() || c == u'_';
}

qsizetype WordEnd(QStringView text, qsizetype i)
{
    while (i < text.size() && IsWordChar(text.at(i)))
        ++i;
    return i;
}

qsizetype SpaceEnd(QStringView text, qsizetype i)
{
    while (i < text.size() && IsWhiteSpace(text.at(i)))
        ++i;
    return i;
}

// What names the point before its numbers: words ended by ':' or '=' ("Position:",
// "Позиция игрока:") or one word and white space ("pos 1 2 3"). An axis's own label
// ("x=1 y=2", "pos x=1 y=2") stays, for the labelled reading.
QStringView WithoutLeadingName(QStringView text)
{
    qsizetype i = 0;
    qsizetype words = 0;
    while (i < text.size() && IsWordChar(text.at(i))) {
        const qsizetype word = i;
        i = WordEnd(text, i);
        ++words;
        const qsizetype next = SpaceEnd(text, i);
        if (next < text.size() && (text.at(next) == u':' || text.at(next) == u'=')) {
            if (i - word == 1 && QStringView(u"xyzXYZ").contains(text.at(word)))
                return words == 2 ? text.sliced(word) : text;
            return text.sliced(next + 1).trimmed();
        }
        if (next == i || next == text.size())
            return text;
        i = next;
    }
    return words == 1 ? text.sliced(i) : text;
}

// What names the point after its numbers, apart from them by white space: one word, or
// words in parentheses ("1 2 3 (player)").
QStringView WithoutTrailingName(QStringView text)
{
    qsizetype start = text.size();
    if (text.endsWith(u')')) {
        start = text.lastIndexOf(u'(');
        if (start < 0)
            return text;
        for (qsizetype i = start + 1; i + 1 < text.size(); ++i) {
            if (!IsWordChar(text.at(i)) && !IsWhiteSpace(text.at(i)))
                return text;
        }
        const qsizetype first = SpaceEnd(text, start + 1);
        if (WordEnd(text, first) == first)
            return text;
    } else {
        while (start > 0 && IsWordChar(text.at(start - 1)))
            --start;
        if (start == text.size())
            return text;
    }
    if (start == 0 || !IsWhiteSpace(text.at(start - 1)))
        return text;
    return text.first(start).trimmed();
}

} // namespace

std::optional<CoordinateTexts> ParseCoordinates(const QString &text)
{
    const QStringView bare =
        WithoutBrackets(WithoutTrailingName(WithoutLeadingName(QStringView(text).trimmed())));
    if (const QList<Label> labels = Labels(bare); !labels.isEmpty())
        return ReadLabelled(bare, labels);
    const auto fields = Split(bare);
    if (!fields)
        return std::nullopt;

    // Uneven commas do not make a reading senseless, only doubtful: "1, 5,2" stays
    // ambiguous between 1 5 2 and 1 5.2.
    std::optional<Reading> found;
    for (unsigned partingCommas = 0; partingCommas < (1u << fields->InnerCommas); ++partingCommas) {
        auto reading = Read(*fields, partingCommas);
        if (!reading)
            continue;
        if (found)
            return std::nullopt;
        found = std::move(reading);
    }
    if (!found || !found->EvenCommas)
        return std::nullopt;
    const QList<QString> &numbers = found->Numbers;
    if (numbers.size() < 2 || numbers.size() > MaxNumbers)
        return std::nullopt;
    CoordinateTexts point{numbers[0], numbers[1], std::nullopt};
    if (numbers.size() == 3)
        point.Z = numbers[2];
    return point;
}

} // namespace scriptline
