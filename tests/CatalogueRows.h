/*
 * Builds the expected listing as UTF-8 bytes, one line per entry in catalogue order: heading,
 * position, description and line, parted by tabs.
 */
#pragma once

#include "catalogue/Catalogue.h"

#include <QByteArray>

#include <string>

// What --list prints, put together from the catalogue's own bytes.
inline QByteArray CatalogueRows()
{
    std::string rows;
    for (const catalogue::Category &category : catalogue::Categories()) {
        // Positions start again from 0 in each category, so the heading tells equal ones apart.
        for (std::size_t position = 0; position < category.Entries.size(); ++position) {
            const catalogue::CatalogueEntry &entry = category.Entries[position];
            rows.append(category.Heading).append("\t").append(std::to_string(position));
            rows.append("\t").append(entry.Description).append("\t").append(entry.Line).append("\n");
        }
    }
    return QByteArray::fromStdString(rows);
}
