#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// Where a window of `outer` size goes when it would rather stand at `wanted`: there, if
// it fits in `available`; else moved as little as needed to fit; and where even that is
// impossible, with its top-left corner still on the screen, so the title bar can be caught.
inline QPoint PlaceWithin(const QRect &available, QSize outer, QPoint wanted)
{
    const auto axis = [](int want, int length, int first, int extent) {
        return std::max(first, std::min(want, first + extent - length));
    };
    return {axis(wanted.x(), outer.width(), available.left(), available.width()),
            axis(wanted.y(), outer.height(), available.top(), available.height())};
}
