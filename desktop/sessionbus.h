#pragma once
// The session bus at start-up. Qt's accessibility bridge connects to it from the window's
// thread, when the first window gets its accessible name, and waits for it without a bound:
// a bus that accepts the connection and never answers (or only listens) would hold the
// program before its window for ever. So the bus is asked first, with a short bound, before
// anything of Qt can use it; one that does not answer in time is left out, with one warning,
// and the program starts without the bridge. Where no bus is set at all, the program starts
// without one, quietly, instead of letting the D-Bus library launch a daemon of its own.
#include <QByteArray>
#include <QString>

// How a bus address answered the probe.
enum class BusAnswer {
    Answered,     // it took part in the handshake (or refused it: it is there, and quick)
    Silent,       // it took the connection, or listens, but did not answer within the bound
    Unreachable,  // nothing listens there: the D-Bus library fails at once by itself
    NotProbed,    // a transport the probe does not speak (left to the D-Bus library)
};

// Connects to the bus at the address (D-Bus address syntax: "unix:path=...",
// "unix:abstract=...", "tcp:host=...,port=...", several parted by ';', tried in turn) and runs
// the start of the handshake: the EXTERNAL authentication, then the Hello call and the
// NameHasOwner call for "org.a11y.Bus" that Qt's accessibility bridge makes first, whose
// replies must come. The whole takes at most boundMs.
BusAnswer ProbeBus(const QByteArray& address, int boundMs);

// What start-up does with the session services. Reads DBUS_SESSION_BUS_ADDRESS (or, where it
// is not set, $XDG_RUNTIME_DIR/bus as the D-Bus library would) and AT_SPI_BUS_ADDRESS, probes
// them, and sets DBUS_SESSION_BUS_ADDRESS to "disabled:" (and unsets AT_SPI_BUS_ADDRESS) when
// the program is to go without them. Returns the warning to show, one line without a newline,
// or an empty text. Call it before any other thread runs and before the application object
// exists.
QString LeaveOutSilentSessionBus(int boundMs);
