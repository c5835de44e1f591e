#pragma once
// When the window system cannot be reached (no display, a display that does not exist, an
// unknown platform, a missing platform plugin), Qt ends the program with a fatal message and
// an abort while the application object is being created. While a DisplayFailureReport
// lives, that fatal message becomes one line naming the cause and exit status 1; the
// warnings Qt gives along the way are held back, and passed on when the report ends.
// A display that takes the connection and never answers would hold the application object
// for ever: the report holds the clock, and when it has not ended within its bound it gives
// one line naming that display and ends the program with status 1.
#include <QString>
#include <QStringList>

#include <memory>

constexpr int kDisplayAnswerMs = 5000;   // a display answers in milliseconds, even on a loaded machine

class DisplayFailureReport {
public:
    // argc/argv as given to the application object, for -platform and -display.
    DisplayFailureReport(int argc, char* argv[], int answerBoundMs = kDisplayAnswerMs);
    ~DisplayFailureReport();
    DisplayFailureReport(const DisplayFailureReport&) = delete;
    DisplayFailureReport& operator=(const DisplayFailureReport&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
    void* m_setWaylandLog = nullptr;   // the Wayland client library's wl_log_set_handler_client
};

// The platform asked for (-platform, or else QT_QPA_PLATFORM), and the display (-display);
// empty where none is asked for.
QString PlatformAsked(int argc, char* argv[]);
QString DisplayAsked(int argc, char* argv[]);

// The platform plugins Qt tries in turn, by name ("wayland", "xcb"), for the platform asked:
// that one (a list parted by ';'), or else "xcb", after "wayland" where WAYLAND_DISPLAY is set
// or XDG_SESSION_TYPE is "wayland".
QStringList PlatformsToTry(const QString& platformAsked);

// The line for the user (without a newline), from the messages Qt gave before its fatal one
// and the platform and display asked for (empty: none asked for). It names the cause for
// each platform tried, and only for those.
QString DisplayFailureLine(const QStringList& messages, const QString& platform, const QString& display);

// The line for a display that took the connection and gave no answer within boundMs: the
// one of the first platform that the messages so far do not show failed.
QString SilentDisplayLine(const QStringList& messages, const QString& platform, const QString& display, int boundMs);
