#pragma once
// The session bus and the accessibility bus at start-up. Qt's accessibility bridge connects to
// them from the window's thread, when the first window gets its accessible name, and waits for
// every call without a bound of its own (or 25 s a call): a bus, or the accessibility service
// behind it, that holds a call, or closes the connection in the middle of one, would hold the
// window. So the bridge's first calls are made first, by the D-Bus library on a worker thread
// of their own, while the window's thread waits for its report with a clock of its own and
// stops waiting when the bound passes, whatever the buses do (a worker still held is left to
// itself; it begins no further step). Where a call does not end in time, the program starts
// without the bridge, with one warning naming the bus and its address. Where no bus is set at
// all, the program starts without one, quietly, instead of letting the D-Bus library launch a
// daemon of its own.
#include "desktop/bridgecalls.h"

#include <QByteArray>
#include <QString>

// How the buses answered the bridge's first calls.
enum class BusAnswer {
    Answered,      // every call ended within the bound (a refusal counts, as the bridge copes)
    Silent,        // a call did not end within the bound: the bus, or the service, holds it
    BrokeOff,      // a bus answered Hello and then closed, or sent what the library cannot read
    Unreachable,   // no bus took part in the handshake: the D-Bus library gives up at once
};

struct BusVerdict {
    BusAnswer answer = BusAnswer::Answered;
    BusSource source = BusSource::SessionVariable;   // of the step that held or broke off
    QByteArray address;                              // the address that step tried
};

// Makes the bridge's first calls on the buses (see MakeBridgeCalls) on a worker thread and
// waits for them at most boundMs.
BusVerdict ProbeBus(const BridgeBuses& buses, int boundMs);

// What start-up does with the session services. Reads DBUS_SESSION_BUS_ADDRESS (or, where it
// is not set, $XDG_RUNTIME_DIR/bus as the D-Bus library would), AT_SPI_BUS_ADDRESS and, on X,
// the root window's AT_SPI_BUS, makes the bridge's first calls on them, and sets
// DBUS_SESSION_BUS_ADDRESS to "disabled:" (and unsets AT_SPI_BUS_ADDRESS) when the program is
// to go without them. Returns the warning to show, one line without a newline, or an empty
// text. Call it before any other thread runs (it changes the environment) and before the
// application object exists.
QString LeaveOutSilentSessionBus(int boundMs);
