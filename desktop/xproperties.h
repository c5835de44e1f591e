#pragma once
// What start-up reads of the X server's root window before Qt connects to it: atoms and
// properties, asked together and taken in turn, so that several cost one round trip.
#include <QByteArray>

#include <xcb/xcb.h>

// The root window of the screen, or XCB_WINDOW_NONE where the server has no such screen.
xcb_window_t RootWindow(xcb_connection_t* connection, int screenNumber);

// An atom by name, only where the server knows it already (XCB_ATOM_NONE otherwise).
xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const QByteArray& name);
xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t asked);

// A property of the window as text (8-bit data); empty where it is not set.
xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type);
QByteArray PropertyOf(xcb_connection_t* connection, xcb_get_property_cookie_t asked);
