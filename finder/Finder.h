#pragma once

#include "Catalogue.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace finder {

// A run of an entry's description, counted in UTF-16 units of the description as
// QString::fromUtf8 gives it.
struct Span {
    qsizetype Start = 0;
    qsizetype Length = 0;

    friend bool operator==(const Span &, const Span &) = default;
};

struct Found {
    catalogue::EntryId Where;
    // What the query's words matched in the description, in order, none overlapping.
    std::vector<Span> Marked;
};

// The entries' texts folded once, so that a pass while the user types only compares.
class Index {
public:
    explicit Index(std::span<const catalogue::Category> categories);

    // Every white-space separated word of the query must occur, ignoring case, underscores
    // and the difference between ё and е, in the entry's description or line. A word of
    // four or more letters that does not occur in an entry as typed still matches a word of
    // its description that starts within one typo of it: a letter inserted, left out,
    // changed, or two neighbours swapped. An opcode as people write it (a1, 00A1, 0x0a1,
    // 00A1:) also matches the entry of that opcode.
    // Entries found by opcode come first, then those whose words all occur as typed, then
    // the forgiven ones; each group keeps catalogue order. An empty query gives the whole
    // catalogue.
    std::vector<Found> Find(QStringView query) const;

private:
    struct Entry {
        catalogue::EntryId Where;
        // The folded description and line, joined by a line break no query word can hold.
        QString Text;
        qsizetype DescriptionSize = 0;
        // For each unit of the folded description, the [start, end) of the description's
        // character it came from.
        std::vector<std::pair<qsizetype, qsizetype>> Source;
        // The folded description's words as [start, end) pairs, for the forgiving match.
        std::vector<std::pair<qsizetype, qsizetype>> Words;
        // -1 where the line does not start with a hex opcode.
        int Opcode = -1;
    };

    std::vector<Entry> Entries;
};

// The built-in catalogue's index, built on first use so that start-up does not pay for it.
const Index &CatalogueIndex();

} // namespace finder
