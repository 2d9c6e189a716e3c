/*
 * Gives tests the catalogue's entries by category and position, both from 0, and the whole listing
 * as bytes. lineAt and descriptionAt go through entryAt, so a bad index stops the test program
 * there.
 */
#pragma once

#include "Catalogue.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <string>

// The catalogue's entries read straight from its tables, for tests to compare with.

inline const catalogue::CatalogueEntry &entryAt(std::size_t category, int position)
{
    const auto categories = catalogue::Categories();
    // The order matters: the category is checked before it is used as an index, and a negative
    // position before the cast, which would turn -1 into a huge number.
    if (category >= categories.size() || position < 0
        || static_cast<std::size_t>(position) >= categories[category].Entries.size())
        qFatal("no catalogue entry %zu %d", category, position);
    return categories[category].Entries[static_cast<std::size_t>(position)];
}

inline QString lineAt(std::size_t category, int position)
{
    return QString::fromUtf8(entryAt(category, position).Line);
}

inline QString descriptionAt(std::size_t category, int position)
{
    return QString::fromUtf8(entryAt(category, position).Description);
}

// What --list prints, put together from the catalogue's own bytes.
inline QByteArray catalogueRows()
{
    std::string rows;
    for (const catalogue::Category &category : catalogue::Categories()) {
        for (std::size_t position = 0; position < category.Entries.size(); ++position) {
            const catalogue::CatalogueEntry &entry = category.Entries[position];
            // The third entry of a category gets position 2, whatever came in the categories
            // before it.
            rows.append(category.Heading).append("\t").append(std::to_string(position));
            rows.append("\t").append(entry.Description).append("\t").append(entry.Line).append("\n");
        }
    }
    return QByteArray::fromStdString(rows);
}
