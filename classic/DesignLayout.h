#pragma once

#include "ClassicLook.h"

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <vector>

class QListView;
class QScreen;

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

// A fixed-size window laid out as its design table gives it: each control at its
// rectangle in the client area, and the whole window, frame included, at the design's
// outer size. Where the screen's work area is shorter than that, the window gives up the
// padding below its lowest control first, then whole rows of the lists that may shorten,
// a row of each in turn, down to a few each, everything below a list moving up with it;
// every other control keeps its size and order, and the lists scroll anyway.
class DesignLayout : public QObject {
public:
    // `client` fills `window` below `bar` (a menu bar, say).
    DesignLayout(QWidget *window, QWidget *client, QWidget *bar, QSize outerSize);

    // Gives a control its design name and font, puts it into `parent` (the client area or
    // a frame in it) at `rect`, in the client area's coordinates, and keeps it there.
    // Parents come before their children.
    template <typename Control>
    Control *Place(Control *control, const char *name, QWidget *parent, QRect rect, const QFont &font)
    {
        PlaceAtDesign(control, name, parent, Client, rect, font);
        Design.push_back({control, {}});
        return control;
    }

    // A list placed here that may give up rows on a short screen.
    void LetShorten(QListView *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed {
        QWidget *Widget;
        // Taken as the control stands when the window first shows, after the labels were
        // fitted to their text.
        QRect Rect;
    };
    struct Shortening {
        QListView *List;
        // The pixels it gave up for a short screen.
        int Cut = 0;
    };

    void Fit();
    void WatchScreen(QScreen *now);
    std::vector<int> ListCuts(int excess) const;
    QRect DesignOf(const QWidget *control) const;
    void Arrange();

    QWidget *Window;
    QWidget *Client;
    QWidget *Bar;
    QSize OuterSize;
    std::vector<Placed> Design;
    std::vector<Shortening> Lists;
    bool Shown = false;
    QMetaObject::Connection ScreenRoom;
};
