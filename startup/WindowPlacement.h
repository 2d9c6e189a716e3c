#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// A place given as X11's -geometry gives it: offsets of the window's outer edges, frame
// included, from the screen's left or right and top or bottom edges.
struct EdgeOffsets {
    int X;
    int Y;
    bool FromRight;
    bool FromBottom;
};

struct WindowGeometry {
    std::optional<EdgeOffsets> Place; // none when only a size was given
};

// The top-left corner of a window of `outer` size at those offsets from `screen`'s edges,
// exactly there, as asked, even where that is off the screen.
inline QPoint PlaceFromEdges(const QRect &screen, QSize outer, EdgeOffsets offsets)
{
    return {offsets.FromRight ? screen.x() + screen.width() - offsets.X - outer.width()
                              : screen.x() + offsets.X,
            offsets.FromBottom ? screen.y() + screen.height() - offsets.Y - outer.height()
                               : screen.y() + offsets.Y};
}
