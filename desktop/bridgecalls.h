#pragma once
// The first calls Qt's accessibility bridge makes, made with the D-Bus library itself, on a
// thread of their own that reports each step as it starts, so that the one waiting for it
// (desktop/sessionbus.cpp) knows which bus held it when it stops waiting.
#include <cstdint>
#include <functional>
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
    bool alwaysOn = false;       // QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the bridge asks for no Status
};

// The records reported: a code, the source, the length of the text (4 bytes, in the machine's
// order) and the text.
enum class BridgeRecord : char {
    Begin = 'B',      // a step on the bus from the source, at the address that follows, begins
    Reached = 'R',    // the first bus asked took part in the handshake (no text)
    BrokeOff = 'X',   // the bus closed, or sent what the library cannot read, after its Hello
    Done = 'D',       // every call was answered, or failed at once as the bridge copes with
};

// Makes the bridge's calls and hands each record to report, which returns false once nobody
// waits for them any longer; then no further step begins. It blocks for as long as a bus keeps
// it waiting (run it on a thread of its own) and reads no environment variable. Every
// connection is a private one, and the library's Hello is sent by hand, so that a call that
// never ends holds none of the library's locks that other connections need.
void MakeBridgeCalls(const BridgeBuses& buses, const std::function<bool(const std::string&)>& report);
