#pragma once
// The first calls Qt's accessibility bridge makes, made with the D-Bus library itself, in a
// process of their own that reports each step as it starts and ends, so that the one waiting
// for it (desktop/sessionbus.cpp) knows which bus held it when it stops waiting.
#include <cstdint>
#include <string>

// Where a bus address came from, as the bridge finds it.
enum class BusSource : std::uint8_t {
    AccessibilityVariable,   // AT_SPI_BUS_ADDRESS: the bridge takes it and nothing else
    SessionVariable,         // DBUS_SESSION_BUS_ADDRESS
    RuntimeFolder,           // $XDG_RUNTIME_DIR/bus, where the D-Bus library looks when that is unset
    AccessibilityService,    // org.a11y.Bus on the session bus: its Status properties and GetAddress
    ServiceAddress,          // the accessibility bus that org.a11y.Bus's GetAddress names
    Display,                 // the X display, read for the root window's AT_SPI_BUS
    RootWindow,              // the accessibility bus that the root window's AT_SPI_BUS names
};

// What the calls are made on.
struct BridgeBuses {
    std::string session;         // empty for none
    BusSource sessionSource = BusSource::SessionVariable;
    std::string accessibility;   // AT_SPI_BUS_ADDRESS; empty for none
    bool rootWindow = false;     // the X display's root window is read, as the bridge does on xcb
};

// The records written to the pipe: a code, the source, the length of the text (4 bytes, in the
// machine's order) and the text.
enum class BridgeRecord : char {
    Begin = 'B',      // a step on the bus from the source, at the address that follows, begins
    Reached = 'R',    // the first bus asked took part in the handshake (no text)
    BrokeOff = 'X',   // the bus closed, or sent what the library cannot read, after its Hello
    Done = 'D',       // every call was answered, or failed at once as the bridge copes with
};

// Makes the bridge's calls and writes their records to fd. Run in a child process (it blocks
// for as long as a bus keeps it waiting); it returns when done.
void MakeBridgeCalls(const BridgeBuses& buses, int fd);
