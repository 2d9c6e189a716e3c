#pragma once

#include "Catalogue.h"

#include <QString>

#include <optional>
#include <span>

namespace lineout {

// What the window's boxes hold as a line goes out.
struct Boxes {
    // The line box's text, and the entry whose line it took last, whatever the user did
    // to it since.
    QString Line;
    std::optional<catalogue::EntryId> LineShownFor;
    // The point as typed.
    QString X;
    QString Y;
    QString Z;
};

// The one rule for Enter, a block and a drag: what the user made of the entry's line in
// the line box (applied, edited) goes out as the box holds it; a line the box shows
// untouched, or no line, gives way to the entry's own with the point, as "применить"
// would make it, save that an empty box leaves its letter: a line sent with no point yet
// still shows where one goes. Nothing for an entry the catalogue lacks.
QString LineOut(catalogue::EntryId entry, const Boxes &boxes);

// The entries' lines, each as LineOut makes it, in the order given, parted by a bare LF:
// for other programs on Windows, Qt writes text with CR LF itself, on the clipboard and
// in a drag alike.
QString Block(std::span<const catalogue::EntryId> entries, const Boxes &boxes);

} // namespace lineout
