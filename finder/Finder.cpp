#include "Finder.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace finder {

namespace {

// Case, underscores and ё against е do not count. When source is given, it gets for each
// unit of the result the place in the text of the character it came from.
QString Fold(QStringView text, std::vector<std::pair<qsizetype, qsizetype>> *source = nullptr)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        char32_t c = text[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[i++].unicode());
        if (c == U'_')
            continue;
        c = QChar::toCaseFolded(c);
        if (c == U'ё')
            c = U'е';
        for (const char16_t unit : QChar::fromUcs4(c)) {
            folded.append(QChar(unit));
            if (source)
                source->emplace_back(start, i);
        }
    }
    return folded;
}

// The value of a word of one to four hex digits; -1 for any other word.
int HexValue(QStringView word)
{
    if (word.isEmpty() || word.size() > 4)
        return -1;
    int value = 0;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The opcode a query word names, written as in the script (00A1:), as in C (0x00A1) or
// short (a1); -1 if it names none.
int OpcodeOf(QStringView word)
{
    if (word.endsWith(u':'))
        word.chop(1);
    if (word.size() > 2 && word[0] == u'0' && (word[1] == u'x' || word[1] == u'X'))
        word = word.sliced(2);
    return HexValue(word);
}

qsizetype LetterCount(QStringView word)
{
    return std::count_if(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// How much of the start of word the typed word stands for, when it is that start with at
// most one typo; 0 when it is not. Checking at the first difference is enough: a single
// edit anywhere before it would have made an earlier difference.
qsizetype OneTypoPrefix(QStringView typed, QStringView word)
{
    const qsizetype n = typed.size();
    const qsizetype m = word.size();
    qsizetype p = 0;
    while (p < n && p < m && typed[p] == word[p])
        ++p;
    if (p == n)
        return n;
    // The rest of typed, from typedFrom, is the word from wordFrom.
    const auto restIs = [&](qsizetype typedFrom, qsizetype wordFrom) {
        const qsizetype length = n - typedFrom;
        return wordFrom + length <= m && typed.sliced(typedFrom) == word.sliced(wordFrom, length);
    };
    if (restIs(p + 1, p + 1))
        return n;
    if (restIs(p + 1, p))
        return n - 1;
    if (restIs(p, p + 1))
        return n + 1;
    if (p + 1 < n && p + 1 < m && typed[p] == word[p + 1] && typed[p + 1] == word[p]
        && restIs(p + 2, p + 2))
        return n;
    return 0;
}

// The runs of the description that folded runs `marks` ([start, end) pairs, in any order,
// perhaps overlapping; sorted here) came from, in order and merged where they touch or
// overlap.
std::vector<Span> MarkedSpans(std::vector<std::pair<qsizetype, qsizetype>> &marks,
                              const std::vector<std::pair<qsizetype, qsizetype>> &source)
{
    std::vector<Span> spans;
    std::sort(marks.begin(), marks.end());
    for (const auto &[start, end] : marks) {
        const qsizetype sourceStart = source[start].first;
        const qsizetype sourceEnd = source[end - 1].second;
        if (!spans.empty() && sourceStart <= spans.back().Start + spans.back().Length) {
            Span &last = spans.back();
            last.Length = std::max(last.Length, sourceEnd - last.Start);
            continue;
        }
        spans.push_back({sourceStart, sourceEnd - sourceStart});
    }
    return spans;
}

} // namespace

Index::Index(std::span<const catalogue::Category> categories)
{
    for (std::size_t category = 0; category < categories.size(); ++category) {
        const auto entriesOfCategory = categories[category].Entries;
        for (std::size_t position = 0; position < entriesOfCategory.size(); ++position) {
            const catalogue::CatalogueEntry &entry = entriesOfCategory[position];
            const QString line = QString::fromUtf8(entry.Line);
            Entry folded{{category, position}, {}, 0, {}, {},
                         HexValue(QString::fromUtf8(catalogue::OpcodeOf(entry.Line)))};
            folded.Text = Fold(QString::fromUtf8(entry.Description), &folded.Source);
            folded.DescriptionSize = folded.Text.size();
            for (qsizetype i = 0; i < folded.DescriptionSize;) {
                if (!folded.Text[i].isLetterOrNumber()) {
                    ++i;
                    continue;
                }
                const qsizetype start = i;
                while (i < folded.DescriptionSize && folded.Text[i].isLetterOrNumber())
                    ++i;
                folded.Words.emplace_back(start, i);
            }
            folded.Text += u'\n' + Fold(line);
            Entries.push_back(std::move(folded));
        }
    }
}

std::vector<Found> Index::Find(QStringView query) const
{
    struct Word {
        QString Folded;
        int Opcode;
        bool Forgivable;
    };
    static const QRegularExpression whiteSpace(u"\\s+"_s,
                                                QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Word> words;
    for (const QStringView word : query.split(whiteSpace, Qt::SkipEmptyParts)) {
        QString folded = Fold(word);
        // A word of underscores alone would be found everywhere: it narrows nothing.
        if (folded.isEmpty())
            continue;
        const bool forgivable = LetterCount(folded) >= 4;
        words.push_back({std::move(folded), OpcodeOf(word), forgivable});
    }

    // By opcode and as typed, as typed, by opcode and forgiven, forgiven.
    std::vector<Found> ranked[4];
    std::vector<std::pair<qsizetype, qsizetype>> marks;
    for (const Entry &entry : Entries) {
        bool byOpcode = false;
        bool forgiven = false;
        bool matches = true;
        marks.clear();
        for (const Word &word : words) {
            if (word.Opcode >= 0 && word.Opcode == entry.Opcode) {
                byOpcode = true;
                continue;
            }
            qsizetype at = entry.Text.indexOf(word.Folded);
            if (at >= 0) {
                for (; at >= 0 && at < entry.DescriptionSize;
                     at = entry.Text.indexOf(word.Folded, at + 1))
                    marks.emplace_back(at, at + word.Folded.size());
                continue;
            }
            bool found = false;
            if (word.Forgivable) {
                const QStringView description = QStringView(entry.Text).first(entry.DescriptionSize);
                for (const auto &[start, end] : entry.Words) {
                    const qsizetype length =
                        OneTypoPrefix(word.Folded, description.sliced(start, end - start));
                    if (length > 0) {
                        marks.emplace_back(start, start + length);
                        found = true;
                    }
                }
            }
            if (!found) {
                matches = false;
                break;
            }
            forgiven = true;
        }
        if (!matches)
            continue;

        ranked[(forgiven ? 2 : 0) + (byOpcode ? 0 : 1)].push_back(
            {entry.Where, MarkedSpans(marks, entry.Source)});
    }

    std::vector<Found> all = std::move(ranked[0]);
    for (int rank = 1; rank < 4; ++rank)
        all.insert(all.end(), std::make_move_iterator(ranked[rank].begin()),
                   std::make_move_iterator(ranked[rank].end()));
    return all;
}

const Index &CatalogueIndex()
{
    static const Index index(catalogue::Categories());
    return index;
}

} // namespace finder
