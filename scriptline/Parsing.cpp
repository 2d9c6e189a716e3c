#include "Coordinates.h"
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

// One number as a script line writes it, or nothing when `text` is not a number.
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
    if (!digits())
        return std::nullopt;
    if (i < text.size() && (text.at(i) == u'.' || text.at(i) == u',')) {
        number += u'.';
        ++i;
        if (!digits())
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

} // namespace

std::optional<CoordinateTexts> ParseCoordinates(const QString &text)
{
    const auto fields = Split(WithoutBrackets(QStringView(text).trimmed()));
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
