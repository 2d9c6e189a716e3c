// The title bar Qt's Wayland platform draws around the program's windows where the
// compositor leaves that to the client (GNOME's, weston). Qt 6.4's own ("bradient") shows a
// maximize button on every window, and a compositor that obeys it makes a fixed-size
// window blink and come back on a new surface. This one has the same size and places,
// the title, close and minimize, and nothing where maximize was: a click there or a double
// click on the title does nothing but start a move that goes nowhere.

#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <utility>

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

namespace {

// Bradient's measures, so that a window is as large with this title bar as with Qt's and
// its buttons are where a user of other Qt programs looks for them.
constexpr int Border = 3;
constexpr QMargins Frame(Border, 30, Border, Border);
constexpr int ButtonSize = 18;
constexpr int IconSize = 22;
constexpr int ButtonSpacing = 5;
constexpr int ButtonsRightMargin = 8;

enum class Button { None, Close, Minimize };

class TitleBar : public QWaylandAbstractDecoration {
public:
    QMargins margins(MarginsType type) const override
    {
        return type == ShadowsOnly ? QMargins() : Frame;
    }

    bool handleMouse(QWaylandInputDevice *device, const QPointF &local, const QPointF &,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers) override
    {
        const bool handled = HandlePointer(device, local.toPoint(), buttons);
        setMouseButtons(buttons);
        return handled;
    }

    bool handleTouch(QWaylandInputDevice *device, const QPointF &local, const QPointF &,
                     QEventPoint::State state, Qt::KeyboardModifiers) override
    {
        if (state != QEventPoint::Pressed || local.y() >= Frame.top())
            return false;
        const Button under = ButtonAt(local.toPoint());
        if (under == Button::None) {
            setMouseButtons(Qt::NoButton);
            startMove(device, Qt::LeftButton);
        } else {
            Press(under);
        }
        return true;
    }

protected:
    void paint(QPaintDevice *device) override
    {
        const QRect outer = Outer();
        const QPalette palette = QGuiApplication::palette();
        const bool active = window()->handle() && window()->handle()->isActive();
        const QColor ink = palette.color(active ? QPalette::Active : QPalette::Disabled,
                                         QPalette::WindowText);

        QPainter painter(device);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame alone: the client's buffer covers the rest, and under it this one
        // stays transparent.
        QPainterPath frame;
        frame.addRoundedRect(outer, 3, 3);
        frame -= [&] {
            QPainterPath client;
            client.addRect(outer.marginsRemoved(Frame));
            return client;
        }();
        painter.fillPath(frame, palette.color(QPalette::Active, QPalette::Window));

        int titleLeft = Frame.left() + ButtonSpacing;
        if (const QIcon icon = window()->icon(); !icon.isNull()) {
            icon.paint(&painter, QRect(titleLeft, (Frame.top() - IconSize) / 2, IconSize, IconSize));
            titleLeft += IconSize + ButtonSpacing;
        }
        const QString title = window()->title();
        if (!title.isEmpty()) {
            QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
            font.setBold(true);
            painter.setFont(font);
            // Centred on the window, as far as the buttons leave room, and shortened
            // with an ellipsis where even that is too little.
            int buttonsLeft = outer.width() - Border;
            for (const Button button : {Button::Close, Button::Minimize}) {
                if (Shows(button))
                    buttonsLeft = ButtonRect(button).left() - ButtonSpacing;
            }
            const int side = std::max(titleLeft, outer.width() - buttonsLeft);
            const QRect room(side, 0, outer.width() - 2 * side, Frame.top());
            painter.setPen(ink);
            painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine,
                             QFontMetrics(font).elidedText(title, Qt::ElideRight, room.width()));
        }

        QPen pen(ink, 2);
        painter.setPen(pen);
        if (Shows(Button::Close)) {
            const QRectF cross = CentredSquare(ButtonRect(Button::Close), ButtonSize / 2.3);
            painter.drawLine(cross.topLeft(), cross.bottomRight());
            painter.drawLine(cross.bottomLeft(), cross.topRight());
        }
        if (Shows(Button::Minimize)) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            const QRectF line = QRectF(ButtonRect(Button::Minimize)).adjusted(5, 5, -5, -5);
            painter.drawLine(line.bottomLeft(), line.bottomRight());
        }
    }

private:
    // The window's whole surface, title bar and borders included.
    QRect Outer() const
    {
        return QRect(QPoint(), window()->handle()->geometry().size().grownBy(Frame));
    }

    bool Resizable() const
    {
        return window()->minimumSize() != window()->maximumSize();
    }

    bool Shows(Button button) const
    {
        const Qt::WindowFlags flags = window()->flags();
        const bool chosen = flags.testFlag(Qt::CustomizeWindowHint);
        switch (button) {
        case Button::Close:
            return !chosen || flags.testFlag(Qt::WindowCloseButtonHint);
        case Button::Minimize:
            return chosen ? flags.testFlag(Qt::WindowMinimizeButtonHint)
                          : window()->type() == Qt::Window;
        case Button::None:
            break;
        }
        return false;
    }

    // Close at the right, then, past the empty place where Qt's maximize button is,
    // minimize.
    QRect ButtonRect(Button button) const
    {
        const int slot = button == Button::Close ? 0 : 2;
        const int right = Outer().width() - ButtonsRightMargin - slot * (ButtonSize + ButtonSpacing);
        return QRect(right - ButtonSize, (Frame.top() - ButtonSize) / 2, ButtonSize, ButtonSize);
    }

    Button ButtonAt(QPoint point) const
    {
        for (const Button button : {Button::Close, Button::Minimize}) {
            if (Shows(button) && ButtonRect(button).contains(point))
                return button;
        }
        return Button::None;
    }

    void Press(Button button)
    {
        if (button == Button::Close)
            QWindowSystemInterface::handleCloseEvent(window());
        else if (button == Button::Minimize)
            window()->setWindowState(Qt::WindowMinimized);
    }

    static QRectF CentredSquare(QRectF around, qreal side)
    {
        return QRectF(around.center() - QPointF(side, side) / 2, QSizeF(side, side));
    }

    // True where the title bar takes the pointer, false where the window's client does.
    bool HandlePointer(QWaylandInputDevice *device, QPoint local, Qt::MouseButtons buttons)
    {
        const QRect outer = Outer();
        if (outer.marginsRemoved(Frame).contains(local))
            return false;
        // The pointer keeps its arrow at the edges: another shape is set through
        // QWaylandWindow, whose header needs the ones Qt's build generates from the
        // Wayland protocols.
        if (Resizable()) {
            Qt::Edges edges;
            if (local.x() < Border)
                edges |= Qt::LeftEdge;
            if (local.x() >= outer.width() - Border)
                edges |= Qt::RightEdge;
            if (local.y() < Border)
                edges |= Qt::TopEdge;
            if (local.y() >= outer.height() - Border)
                edges |= Qt::BottomEdge;
            if (edges) {
                startResize(device, edges, buttons);
                return true;
            }
        }
        if (local.y() >= Frame.top())
            return true;
        if (isRightClicked(buttons)) {
            showWindowMenu(device);
            return true;
        }
        const Button under = ButtonAt(local);
        if (isLeftClicked(buttons)) {
            Pressed = under;
            if (under == Button::None)
                startMove(device, buttons);
        } else if (isLeftReleased(buttons)) {
            if (std::exchange(Pressed, Button::None) == under)
                Press(under);
        }
        return true;
    }

    Button Pressed = Button::None;
};

} // namespace

class TitleBarPlugin : public QtWaylandClient::QWaylandDecorationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "scenarnik-title.json")

public:
    QWaylandAbstractDecoration *create(const QString &, const QStringList &) override
    {
        return new TitleBar;
    }
};

#include "TitleBar.moc"
