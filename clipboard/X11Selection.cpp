/*
 * Runs each selection request on a small window made for it, with the request's state kept in
 * Requests under that window's id. Convert sends the request and returns; the native event filter
 * then picks out the events for known windows. Notified takes the owner's first reply, and
 * PropertyChanged gathers the pieces when the contents come in parts. Finish ends a request and
 * cleans up after it, while the silence timer only reports and leaves the request open.
 */
#include "X11Selection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdint>
#include <cstdlib>

namespace clipboard {

X11Selection *X11Selection::Open(QObject *parent)
{
    // The interface is null where Qt runs on another platform plugin, Wayland's for one; Open then
    // returns null, and the caller has to do without.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return new X11Selection(connection, root, parent);
}

X11Selection::X11Selection(xcb_connection_t *connection, xcb_window_t root, QObject *parent)
    : QObject(parent)
    , Connection(connection)
    , Root(root)
{
    // One property name serves all requests, as each has its own window to hold it. Both atoms are
    // needed before the first Convert.
    Property = Atom("SCENARNIK_SELECTION");
    Incr = Atom("INCR");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// The requestor windows go with the connection; Qt may have closed it already.
X11Selection::~X11Selection()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

xcb_atom_t X11Selection::Atom(const QByteArray &name)
{
    // An atom keeps its number while the server runs, so one round trip for a name is enough.
    if (const auto known = Atoms.constFind(name); known != Atoms.constEnd())
        return *known;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(Connection, false, static_cast<uint16_t>(name.size()), name.constData());
    xcb_atom_t atom = XCB_NONE;
    if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(Connection, cookie, nullptr)) {
        atom = reply->atom;
        // xcb hands over replies in malloc'd memory that the caller has to free.
        std::free(reply);
    }
    Atoms.insert(name, atom);
    return atom;
}

xcb_window_t X11Selection::Owner(xcb_atom_t selection)
{
    const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(Connection, selection);
    xcb_window_t owner = XCB_NONE;
    if (xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(Connection, cookie, nullptr)) {
        owner = reply->owner;
        std::free(reply);
    }
    return owner;
}

void X11Selection::Convert(xcb_atom_t selection, xcb_atom_t target, int silenceMs, Answer answer)
{
    const xcb_window_t window = xcb_generate_id(Connection);
    // The pieces of an INCR transfer are announced only by property changes, so the window must
    // select them from the start. SelectionNotify needs no mask.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Never mapped, the window only receives the answer. The protocol requires depth and border
    // width 0 for an input-only window.
    xcb_create_window(Connection, XCB_COPY_FROM_PARENT, window, Root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    auto *silence = new QTimer(this);
    silence->setSingleShot(true);
    silence->setInterval(silenceMs);
    connect(silence, &QTimer::timeout, this, [this, window] {
        // Finish is not called here: the request and its window stay, which is what lets a late
        // answer still be matched.
        if (const auto request = Requests.constFind(window); request != Requests.constEnd())
            request->Answered(Outcome::Silent, XCB_NONE, {});
    });
    Requests.insert(window, Request{std::move(answer), silence, false, XCB_NONE, {}});
    xcb_convert_selection(Connection, window, selection, target, Property, XCB_CURRENT_TIME);
    // xcb buffers requests; without the flush this one could sit unsent while the event loop waits
    // for its answer.
    xcb_flush(Connection);
    silence->start();
}

bool X11Selection::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event another client sent, as owners do with SelectionNotify: 0x9F
    // becomes 0x1F, which is 31.
    switch (event->response_type & ~0x80) {
    case XCB_SELECTION_NOTIFY: {
        const auto &notify = *reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        // Events for other windows go on to Qt, which shares this connection.
        if (!Requests.contains(notify.requestor))
            return false;
        Notified(notify);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto &change = *reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (!Requests.contains(change.window))
            return false;
        PropertyChanged(change);
        return true;
    }
    default:
        return false;
    }
}

// The length argument counts 4-byte units, so the limit is just under 4 GiB and one read takes the
// whole property. That matters because the server deletes a property only when it has been read to
// its end.
bool X11Selection::ReadProperty(xcb_window_t window, xcb_atom_t *type, QByteArray *data)
{
    // Reading it deletes it, which in the INCR protocol asks the owner for the next piece.
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        Connection, true, window, Property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(Connection, cookie, nullptr);
    if (!reply)
        return false;
    *type = reply->type;
    *data = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                       xcb_get_property_value_length(reply));
    std::free(reply);
    return true;
}

void X11Selection::Notified(const xcb_selection_notify_event_t &event)
{
    // The filter has checked that the window is known; operator[] would otherwise add an empty
    // request. The reference is dead once Finish has taken the entry out, so each Finish is the
    // last step.
    Request &request = Requests[event.requestor];
    // Restarted at each sign of life, so the limit is on the gap between events, not on the whole
    // transfer: with 2000 ms, ten pieces a second apart all arrive in time.
    request.Silence->start();
    xcb_atom_t type = XCB_NONE;
    QByteArray data;
    // A notify without a property means that the conversion was refused.
    if (event.property == XCB_NONE || !ReadProperty(event.requestor, &type, &data)) {
        Finish(event.requestor, Outcome::Refused);
        return;
    }
    if (type == Incr) {
        // The INCR property only announces the pieces, so its own data is dropped; the flag lets
        // PropertyChanged take what follows.
        request.Incremental = true;
        xcb_flush(Connection);
        return;
    }
    request.Type = type;
    request.Data = data;
    Finish(event.requestor, Outcome::Answered);
}

void X11Selection::PropertyChanged(const xcb_property_notify_event_t &event)
{
    Request &request = Requests[event.window];
    // Skips changes that bring no piece: the owner's first write, seen before Incremental is set,
    // and the deletions that ReadProperty causes.
    if (!request.Incremental || event.atom != Property || event.state != XCB_PROPERTY_NEW_VALUE)
        return;
    request.Silence->start();
    xcb_atom_t type = XCB_NONE;
    QByteArray piece;
    if (!ReadProperty(event.window, &type, &piece)) {
        Finish(event.window, Outcome::Refused);
        return;
    }
    xcb_flush(Connection);
    // An empty piece ends the contents.
    if (piece.isEmpty()) {
        Finish(event.window, Outcome::Answered);
        return;
    }
    // The closing empty piece has returned above, so Type stays that of real contents.
    request.Type = type;
    request.Data += piece;
}

void X11Selection::Finish(xcb_window_t window, Outcome outcome)
{
    // Taken out before the callback runs, since that may call Convert and so change Requests, as
    // the read of the text after the formats does.
    Request request = Requests.take(window);
    // With the timer gone, no Silent can follow the final answer.
    delete request.Silence;
    xcb_destroy_window(Connection, window);
    xcb_flush(Connection);
    request.Answered(outcome, request.Type, request.Data);
}

} // namespace clipboard
