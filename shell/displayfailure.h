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
};

// The line for the user (without a newline), from the messages Qt gave before its fatal one
// and the platform and display asked for (empty: none asked for).
QString DisplayFailureLine(const QStringList& messages, const QString& platform, const QString& display);
