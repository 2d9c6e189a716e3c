/*
 * Turns catalogue entries into outgoing text, choosing for each between the line box's edited text
 * and the catalogue's line with the point filled in.
 */
#include "LineOut.h"

#include "Placeholders.h"

#include <QStringList>

namespace lineout {

QString LineOut(catalogue::EntryId entry, const Boxes &boxes)
{
    const auto line = catalogue::LineFor(entry.List, static_cast<int>(entry.Row));
    if (!line)
        return {};
    const QString own = QString::fromUtf8(*line);
    // An emptied box does not count as an edit.
    if (boxes.LineShownFor == entry && !boxes.Line.isEmpty() && boxes.Line != own)
        return boxes.Line;
    const auto text = [](const QString &box, QChar letter) {
        return box.isEmpty() ? QString(letter) : box;
    };
    return scriptline::SubstituteCoordinates(own, text(boxes.X, u'X'), text(boxes.Y, u'Y'),
                                             text(boxes.Z, u'Z'));
}

QString Block(std::span<const catalogue::EntryId> entries, const Boxes &boxes)
{
    QStringList lines;
    // An entry the catalogue lacks still adds an empty string, so it leaves a blank line.
    for (const catalogue::EntryId &entry : entries)
        lines << LineOut(entry, boxes);
    return lines.join(u'\n');
}

} // namespace lineout
