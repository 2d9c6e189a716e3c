#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QHash>
#include <QObject>

#include <xcb/xcb.h>

#include <functional>

class QTimer;

namespace clipboard {

// Asks the owner of an X11 selection for its contents without waiting for the answer.
// Qt's own clipboard waits up to 5 s for each question to an owner, the window frozen
// meanwhile; here the question goes out on Qt's connection to the X server with a window
// of its own as the requestor, and the answer comes back as events on that window, which
// Qt's event loop hands over as it hands over any other. Large contents come in pieces
// (the INCR protocol of the ICCCM), each piece an event of its own.
class X11Selection : public QObject, public QAbstractNativeEventFilter {
public:
    enum class Outcome {
        Answered,
        Refused,
        // Nothing heard for the wait given. A late answer still comes, as a second call.
        Silent,
    };
    using Answer = std::function<void(Outcome, xcb_atom_t type, const QByteArray &data)>;

    // One owned by `parent`; none where the program does not talk to an X server.
    static X11Selection *Open(QObject *parent);
    ~X11Selection() override;

    xcb_atom_t Atom(const QByteArray &name);
    // A round trip to the X server, which always answers; never one to the owner.
    xcb_window_t Owner(xcb_atom_t selection);

    // Asks the selection's owner for its contents as `target`; `answer` runs when the
    // owner answers, or with Silent once it has been quiet for `silenceMs`.
    void Convert(xcb_atom_t selection, xcb_atom_t target, int silenceMs, Answer answer);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Request {
        Answer Answered;
        QTimer *Silence;
        bool Incremental = false;
        xcb_atom_t Type = XCB_NONE;
        QByteArray Data;
    };

    X11Selection(xcb_connection_t *connection, xcb_window_t root, QObject *parent);
    void Finish(xcb_window_t window, Outcome outcome);
    void Notified(const xcb_selection_notify_event_t &event);
    void PropertyChanged(const xcb_property_notify_event_t &event);
    bool ReadProperty(xcb_window_t window, xcb_atom_t *type, QByteArray *data);

    xcb_connection_t *Connection;
    xcb_window_t Root;
    xcb_atom_t Property;
    xcb_atom_t Incr;
    QHash<QByteArray, xcb_atom_t> Atoms;
    // By requestor window: each question has a window of its own, so an answer late from
    // one owner is never taken for another's.
    QHash<xcb_window_t, Request> Requests;
};

} // namespace clipboard
