/*
 * Watches the application's raw xcb events for a change of one window's frame property and queues
 * a callback for each. WatchFrame looks up the property's atom once and hands it to a filter
 * object that lives as long as the window. Without SCENARNIK_X11, or on another platform, it does
 * nothing.
 */
#include "FrameWatch.h"

#include "Platform.h"

#include <QWidget>

#ifdef SCENARNIK_X11
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

class FrameExtents : public QObject, public QAbstractNativeEventFilter {
public:
    FrameExtents(QWidget *window, xcb_atom_t atom, std::function<void()> changed)
        : QObject(window), Window(window), Atom(atom), Changed(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FrameExtents() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client: 0x9C with it cleared is 0x1C, 28,
        // PropertyNotify.
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        // Qt reads the new extents as it handles the event, after this filter.
        if (property->atom == Atom && Window->internalWinId() == property->window)
            QMetaObject::invokeMethod(this, Changed, Qt::QueuedConnection);
        // False lets Qt handle the event too.
        return false;
    }

private:
    QWidget *Window;
    xcb_atom_t Atom;
    std::function<void()> Changed;
};

} // namespace

void WatchFrame(QWidget *window, std::function<void()> changed)
{
    // The offscreen platform answers for X11 too, with a connection to no X server.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !windowsystem::IsX11())
        return;
    xcb_connection_t *connection = x11->connection();
    const char name[] = "_NET_FRAME_EXTENTS";
    // The 0 has the server create the atom if nobody has yet, so a window manager started later is
    // noticed too.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!reply)
        return;
    // The window owns the filter as its child and deletes it.
    new FrameExtents(window, reply->atom, std::move(changed));
    std::free(reply);
}

#else

void WatchFrame(QWidget *, std::function<void()>)
{
}

#endif
