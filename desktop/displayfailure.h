#pragma once
// When the window system cannot be reached (no display, a display that does not exist, an
// unknown platform), Qt ends the program with a fatal message and an abort while the
// application object is being created. While a DisplayFailureReport lives, that fatal
// message becomes one line naming the display that was tried and exit status 1; the
// warnings Qt gives along the way are held back, and passed on when the report ends.
#include <QString>
#include <QStringList>

class DisplayFailureReport {
public:
    // argc/argv as given to the application object, for -platform and -display.
    DisplayFailureReport(int argc, char* argv[]);
    ~DisplayFailureReport();
    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;

private:
    void* m_setWaylandLog = nullptr;   // the Wayland client library's wl_log_set_handler_client
};

// Whether Qt is to try a Wayland compositor: the platform asked for names it, or the session
// is a Wayland one (XDG_SESSION_TYPE, WAYLAND_DISPLAY).
bool WaylandInQuestion(const QString& platform);

// The line for the user (without a newline), from the messages Qt gave before its fatal one
// and the platform and display asked for (empty: none asked for). Where Wayland was in
// question it names both displays: WAYLAND_DISPLAY's and DISPLAY's.
QString DisplayFailureLine(const QStringList& messages, const QString& platform, const QString& display);
