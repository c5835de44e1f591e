#pragma once
// One submission of a document to the default printer. The print system is asked on a
// worker thread, so the window never waits for it: it shows a busy cursor meanwhile, and a
// server that does not answer within the wait limit counts as a failed print. At most one
// submission runs at a time.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PrintJob : public QObject {
    Q_OBJECT
public:
    // Starts submitting the PDF; nullptr, and nothing done, while another job is running.
    static PrintJob* Start(const QByteArray& pdf, const QString& title);
    // The job being submitted, if any.
    static PrintJob* Running();
    ~PrintJob() override;

signals:
    // Sent once, on the window's thread. True when the queue accepted the job; false when
    // there is no printer, the queue refused it, the server failed, or no answer came
    // within the wait limit. The job deletes itself afterwards. Not sent for a job still
    // waiting when the program quits: that job ends without a word.
    void finished(bool printed);

private:
    struct Link;
    PrintJob();
    void Finish(bool printed);
    // Marks the job over: no answer wanted, no job running, the cursor as before. False when
    // it was over already.
    bool Close();
    // Ends the job without a word, as the program quits: no answer is sent, late or not.
    void Drop();

    std::shared_ptr<Link> m_link;   // shared with the worker, which may outlive the job
    bool m_done = false;
};

// How long a job waits for the print system before it counts as failed; 15 s at start.
// The worker's whole submission keeps within nine tenths of it, so that its answer reaches
// the job while the job still waits.
void SetPrintWaitLimit(int milliseconds);
int PrintWaitLimit();

// For the end of the program, once its event loop has ended: tells the printing library to stop
// the submission under way, then waits at most the given time for every worker to end. True
// when none is running any more; false when one still is (the program then ends without
// tearing down the libraries it may be using).
bool EndPrintWorkers(int milliseconds);
// Only the wait: true once no worker runs (a worker counts as ended only once all it held,
// the submitter it was given included, is freed), false when one still does after the time.
bool WaitForPrintWorkers(int milliseconds);

// What submits a PDF, run on the worker thread: true when the queue accepted it. Tests set
// their own; an empty function restores the printing library.
using PrintSubmitter = std::function<bool(const QByteArray& pdf, const QString& title, int timeoutMs)>;
void SetPrintSubmitter(PrintSubmitter submitter);
