#pragma once

#include "catalogue/Catalogue.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>
#include <vector>

namespace finder {

// One catalogue entry: its category's index in screen order and its position in that category.
struct Match {
    std::size_t Category = 0;
    std::size_t Position = 0;

    friend bool operator==(const Match &, const Match &) = default;
};

// The entries' texts folded once, so that a pass while the user types only compares.
class Index {
public:
    explicit Index(std::span<const catalogue::Category> categories);

    // Every white-space separated word of the query must occur, ignoring case, underscores
    // and the difference between ё and е, in the entry's description or line; a word of one
    // to four hex digits also matches the entry of that opcode, leading zeros or not.
    // Entries whose opcode is one of the query's numbers come first, the rest keep
    // catalogue order; an empty query gives the whole catalogue.
    std::vector<Match> Find(QStringView query) const;

private:
    struct Entry {
        Match Where;
        // The folded description and line, joined by a line break no query word can hold.
        QString Text;
        // -1 where the line does not start with a hex opcode.
        int Opcode = -1;
    };

    std::vector<Entry> entries;
};

// The built-in catalogue's index, built on first use so that start-up does not pay for it.
const Index &CatalogueIndex();

} // namespace finder
