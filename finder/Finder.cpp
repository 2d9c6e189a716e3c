#include "Finder.h"

namespace finder {

namespace {

QString Fold(QStringView text)
{
    QString folded = text.toString().toCaseFolded();
    folded.remove(u'_');
    folded.replace(u'ё', u'е');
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

} // namespace

Index::Index(std::span<const catalogue::Category> categories)
{
    for (std::size_t category = 0; category < categories.size(); ++category) {
        const auto entriesOfCategory = categories[category].Entries;
        for (std::size_t position = 0; position < entriesOfCategory.size(); ++position) {
            const catalogue::CatalogueEntry &entry = entriesOfCategory[position];
            const QString line = QString::fromUtf8(entry.Line);
            const qsizetype colon = line.indexOf(u':');
            entries.push_back({{category, position},
                               Fold(QString::fromUtf8(entry.Description)) + u'\n' + Fold(line),
                               colon < 0 ? -1 : HexValue(QStringView(line).first(colon))});
        }
    }
}

std::vector<Match> Index::Find(QStringView query) const
{
    struct Word {
        QString Folded;
        int Number;
    };
    std::vector<Word> words;
    for (qsizetype start = 0; start < query.size();) {
        if (query[start].isSpace()) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < query.size() && !query[end].isSpace())
            ++end;
        const QStringView word = query.sliced(start, end - start);
        words.push_back({Fold(word), HexValue(word)});
        start = end;
    }

    std::vector<Match> numbered;
    std::vector<Match> others;
    for (const Entry &entry : entries) {
        bool byNumber = false;
        bool matches = true;
        for (const Word &word : words) {
            if (word.Number >= 0 && word.Number == entry.Opcode)
                byNumber = true;
            else if (!entry.Text.contains(word.Folded)) {
                matches = false;
                break;
            }
        }
        if (matches)
            (byNumber ? numbered : others).push_back(entry.Where);
    }
    numbered.insert(numbered.end(), others.begin(), others.end());
    return numbered;
}

const Index &CatalogueIndex()
{
    static const Index index(catalogue::Categories());
    return index;
}

} // namespace finder
