// A clipboard owner that never answers: it takes the X clipboard, says "owner" on
// standard output once it holds it, and from then on reads every event and answers none,
// as a program that hung would, saying "request" for each question it leaves unanswered. A stopped xclip stops reading too, and Xvfb was seen to
// drop such a client's connection, which empties the clipboard. Runs until killed, the
// clipboard lost or not: a client that left and one that came after it with the same
// window could be taken for one another.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const char name[] = "CLIPBOARD";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return 1;
    const xcb_atom_t clipboard = atom->atom;
    std::free(atom);

    /* A real timestamp, from a property change on its own window. */
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    xcb_generic_event_t *event;
    while ((event = xcb_wait_for_event(connection))) {
        const int type = event->response_type & ~0x80;
        if (type == XCB_PROPERTY_NOTIFY)
            time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        std::free(event);
        if (type == XCB_PROPERTY_NOTIFY)
            break;
    }
    xcb_set_selection_owner(connection, window, clipboard, time);
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    if (!owner || owner->owner != window)
        return 1;
    std::free(owner);
    std::puts("owner");
    std::fflush(stdout);

    while ((event = xcb_wait_for_event(connection))) {
        if ((event->response_type & ~0x80) == XCB_SELECTION_REQUEST) {
            std::puts("request");
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}
