/*
 * Builds a client message with both maximise atoms and sends it to the root window. Nothing here
 * waits for the window manager to act, so a caller must wait for the new size itself.
 */
#include "wmstate.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    // Blocks until the server answers; the reply is malloc'd, hence the free below.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
} // namespace

void AskWindowManagerToMaximise(const QWidget* window, bool maximised)
{
    // Available only on the xcb platform, so callers must be running there.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = Atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = maximised ? 1 : 0;   // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
    message.data.data32[1] = Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 2;   // asked for by the user, through a pager
    // The mask delivers the event to clients that selected these on the root, as a window manager
    // does.
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without this the message could stay unsent.
    xcb_flush(connection);
}
