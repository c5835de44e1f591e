/*
 * Splits X requests from their replies: the Ask functions only send a request and return a cookie,
 * while PropertyOf and AtomOf wait for that cookie's reply, copy out the value and free the reply.
 * A cookie is to be taken once, on the connection that issued it. A request that fails gives an
 * empty value or XCB_ATOM_NONE, so callers see no error as such.
 */
#include "desktop/xproperties.h"

#include <cstdlib>

xcb_window_t RootWindow(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    return screens.rem ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type)
{
    return xcb_get_property(connection, 0, window, property, type, 0, 1 << 20);   // up to 4 MiB
}

QByteArray PropertyOf(xcb_connection_t* connection, xcb_get_property_cookie_t asked)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, asked, nullptr);
    QByteArray value;
    // A property that is not set is answered with format 0, so it ends as an empty array like a
    // failed request.
    if (reply && reply->format == 8)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const QByteArray& name)
{
    return xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData());   // only if it exists
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t asked)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
