#include "DesignLayout.h"

#include "FrameWatch.h"
#include "Platform.h"

#include <QEvent>
#include <QListView>
#include <QScreen>
#include <QWindow>

#include <numeric>

namespace {

// A list shortened for a short screen keeps at least this many whole rows.
constexpr int LeastListRows = 3;

} // namespace

DesignLayout::DesignLayout(QWidget *window, QWidget *client, QWidget *bar, QSize outerSize)
    : QObject(window), Window(window), Client(client), Bar(bar), OuterSize(outerSize)
{
    window->installEventFilter(this);
}

void DesignLayout::LetShorten(QListView *list)
{
    Lists.push_back({list});
}

bool DesignLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Window)
        return false;
    if (event->type() == QEvent::Show && !Shown) {
        Shown = true;
        for (Placed &control : Design)
            control.Rect = QRect(control.Widget->mapTo(Client, QPoint(0, 0)), control.Widget->size());
        connect(Window->windowHandle(), &QWindow::screenChanged, this, &DesignLayout::WatchScreen);
        WatchFrame(Window, [this] { Fit(); });
        WatchScreen(Window->screen());
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Move)
        Fit();
    return false;
}

// A panel added or taken away, or the window on another screen, changes the room it has.
void DesignLayout::WatchScreen(QScreen *now)
{
    disconnect(ScreenRoom);
    if (now)
        ScreenRoom = connect(now, &QScreen::availableGeometryChanged, this, &DesignLayout::Fit);
    Fit();
}

// The outer size, frame included, is what the design fixes; the frame is known only
// once a window manager has decorated the window.
void DesignLayout::Fit()
{
    // Asked of the window itself: the widget's frameGeometry() takes new frame extents in
    // only with the next move or resize the window system reports, and a window manager
    // that frames the window where it stands reports none.
    const QMargins margins = Window->windowHandle()->frameMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    // A window manager taking the window in reports a frame smaller than the window.
    if (frame.width() < 0 || frame.height() < 0)
        return;
    const QRect available = Window->screen()->availableGeometry();
    const int room = available.height() - frame.height();
    const QRect controls = std::accumulate(Design.begin(), Design.end(), QRect(),
                                           [](QRect all, const Placed &control) { return all | control.Rect; });
    const QSize least(controls.right() + 1, Bar->sizeHint().height() + controls.bottom() + 1);
    const std::vector<int> cuts = ListCuts(least.height() - room);
    bool changed = false;
    for (std::size_t i = 0; i < Lists.size(); ++i) {
        changed = changed || Lists[i].Cut != cuts[i];
        Lists[i].Cut = cuts[i];
    }
    if (changed)
        Arrange();
    const int shortest = least.height() - std::accumulate(cuts.begin(), cuts.end(), 0);
    // A compositor that draws the frame itself tells Qt nothing of it: no padding then,
    // only a margin below the lowest control as wide as the one on its left.
    const bool frameUnknown = margins.isNull() && windowsystem::IsWayland();
    const auto lowest = std::max_element(Design.begin(), Design.end(), [](const Placed &a, const Placed &b) {
        return a.Rect.bottom() < b.Rect.bottom();
    });
    const QSize designed = frameUnknown ? least + QSize(0, lowest->Rect.left())
                                        : (OuterSize - frame).expandedTo(least);
    const QSize wanted(designed.width(), std::max(shortest, std::min(designed.height(), room)));
    if (wanted != Window->size())
        Window->setFixedSize(wanted);
    // Shortened, the window is moved back into the work area it was made to fit; placed
    // by its inside, since move() goes by the frame the widget last took in.
    if (wanted.height() < designed.height()) {
        const QPoint corner(margins.left(), margins.top());
        const QPoint place = PlaceWithin(available, wanted + frame, Window->geometry().topLeft() - corner) + corner;
        if (place != Window->geometry().topLeft())
            Window->setGeometry(QRect(place, wanted));
    }
}

// How many pixels each list gives up so that the window is `excess` pixels shorter: whole
// rows, a row of each list in turn, none below LeastListRows. The first cut takes the
// partial row under the last whole one too.
std::vector<int> DesignLayout::ListCuts(int excess) const
{
    std::vector<int> cuts(Lists.size());
    std::vector<int> rows(Lists.size());
    for (std::size_t i = 0; i < Lists.size(); ++i) {
        const QListView *list = Lists[i].List;
        rows[i] = (DesignOf(list).height() - 2 * list->frameWidth()) / list->sizeHintForRow(0);
    }
    for (bool cutting = true; excess > 0 && cutting;) {
        cutting = false;
        for (std::size_t i = 0; i < Lists.size() && excess > 0; ++i) {
            if (rows[i] <= LeastListRows)
                continue;
            const QListView *list = Lists[i].List;
            const int height = 2 * list->frameWidth() + --rows[i] * list->sizeHintForRow(0);
            const int cut = DesignOf(list).height() - height - cuts[i];
            cuts[i] += cut;
            excess -= cut;
            cutting = true;
        }
    }
    return cuts;
}

QRect DesignLayout::DesignOf(const QWidget *control) const
{
    const auto found = std::find_if(Design.begin(), Design.end(),
                                    [control](const Placed &placed) { return placed.Widget == control; });
    return found->Rect;
}

// Every control where the design has it, less what the lists above it gave up; a frame
// around a list shorter by as much as the list.
void DesignLayout::Arrange()
{
    for (const Placed &control : Design) {
        QRect rect = control.Rect;
        for (const Shortening &shortening : Lists) {
            const QRect list = DesignOf(shortening.List);
            if (control.Rect.top() > list.top())
                rect.translate(0, -shortening.Cut);
            else if (control.Rect.bottom() >= list.bottom())
                rect.setBottom(rect.bottom() - shortening.Cut);
        }
        SetClientGeometry(control.Widget, Client, rect);
    }
}
