#pragma once
// What the program promises at every moment, whatever the user did before: the welcome
// frame until "&Ok" and never again, then always exactly one frame shown; the points texts
// of the factor frames in their ranges and in step with their inputs; results that agree
// with the factor frames and the cut-off frame whenever they are shown.
#include <QString>
#include <QStringList>

class MDIFrmWAPS;

class PromiseChecker {
public:
    explicit PromiseChecker(MDIFrmWAPS* main) : m_main(main) {}

    // An empty text when every promise holds, else what is broken. Call after every step.
    QString Broken();

    bool welcomeGone() const { return m_welcomeGone; }
    int resultsChecked() const { return m_resultsChecked; }

private:
    QString BrokenFrames();
    QString BrokenResults();

    MDIFrmWAPS* m_main;
    bool m_welcomeGone = false;
    int m_resultsChecked = 0;
};

// The results the user should see, worked out here from the factor frames and the cut-off
// frame as they stand: year, rank, AFSC, EPR, medal, total, TIG, TIS, PFE, SKT.
QStringList ExpectedResults();

// Everything the user has entered and the frame shown, in one text; equal texts mean
// nothing changed.
QString EnteredState(MDIFrmWAPS* main);
