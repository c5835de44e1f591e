#include "scoring/printjob.h"

#include "scoring/printloader.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

// What the job and its worker share. The worker hands its answer over only while the job
// still waits for it; a job that has finished or gone lets the worker end unheard.
struct PrintJob::Link {
    std::mutex mutex;
    PrintJob* job = nullptr;

    void Forget()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        job = nullptr;
    }
};

namespace {
// The workers still running, counted so that the program can wait for them as it ends.
// Never destroyed: a worker may still count down while the program's statics are torn down.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};
Workers& TheWorkers()
{
    static Workers* workers = new Workers;
    return *workers;
}

PrintJob* g_running = nullptr;
int g_waitLimit = 15000;
PrintSubmitter g_submitter;

PrintSubmitter LibrarySubmitter()
{
    const SubmitPdfFunction submit = PrintLibrary();   // loaded here, on the window's thread
    return [submit](const QByteArray& pdf, const QString& title, int timeoutMs) {
        return submit && submit(pdf.constData(), static_cast<std::size_t>(pdf.size()), title.toUtf8().constData(), timeoutMs) == 1;
    };
}
} // namespace

void SetPrintWaitLimit(int milliseconds) { g_waitLimit = milliseconds; }
int PrintWaitLimit() { return g_waitLimit; }
void SetPrintSubmitter(PrintSubmitter submitter) { g_submitter = std::move(submitter); }

PrintJob* PrintJob::Running() { return g_running; }

PrintJob::PrintJob() : m_link(std::make_shared<Link>()) { m_link->job = this; }

PrintJob* PrintJob::Start(const QByteArray& pdf, const QString& title)
{
    if (g_running)
        return nullptr;
    auto* job = new PrintJob;
    g_running = job;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));

    // When the program ends first, the job is over and the worker's answer no longer wanted.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, job, [job] { job->Drop(); });
    const int limit = g_waitLimit;
    QTimer::singleShot(limit, Qt::PreciseTimer, job, [job] { job->Finish(false); });
    // The worker gives up a tenth of the wait before the window does, so that an answer of
    // "printed" reaches the window while it still waits, and no sheet comes out after the
    // window has said that it can't be printed.
    const int workerLimit = limit - limit / 10;
    Workers& workers = TheWorkers();
    {
        const std::lock_guard<std::mutex> lock(workers.mutex);
        ++workers.running;
    }
    // What the worker holds, its captures included, is all in the one task, and goes before
    // the worker counts itself ended: the program may tear down its libraries as soon as no
    // worker runs, and none may still be freeing what it held then.
    auto task = std::make_unique<std::function<void()>>(
        [link = job->m_link, submit = g_submitter ? g_submitter : LibrarySubmitter(), pdf, title, workerLimit] {
            const bool printed = submit(pdf, title, workerLimit);
            const std::lock_guard<std::mutex> lock(link->mutex);
            if (PrintJob* waiting = link->job)
                QMetaObject::invokeMethod(waiting, [waiting, printed] { waiting->Finish(printed); }, Qt::QueuedConnection);
        });
    try {
        std::thread([task = std::move(task)]() mutable {
            (*task)();
            task.reset();
            Workers& done = TheWorkers();
            const std::lock_guard<std::mutex> lock(done.mutex);
            --done.running;
            done.ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {   // no thread to be had: the sheet is not printed
        {
            const std::lock_guard<std::mutex> lock(workers.mutex);
            --workers.running;
        }
        QMetaObject::invokeMethod(job, [job] { job->Finish(false); }, Qt::QueuedConnection);
    }
    return job;
}

bool PrintJob::Close()
{
    if (m_done)
        return false;
    m_done = true;
    m_link->Forget();
    g_running = nullptr;
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void PrintJob::Drop()
{
    if (Close())
        deleteLater();
}

bool EndPrintWorkers(int milliseconds)
{
    if (const EndSubmissionsFunction end = LoadedPrintLibraryEnd())
        end();
    return WaitForPrintWorkers(milliseconds);
}

bool WaitForPrintWorkers(int milliseconds)
{
    Workers& workers = TheWorkers();
    std::unique_lock<std::mutex> lock(workers.mutex);
    return workers.ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return workers.running == 0; });
}

void PrintJob::Finish(bool printed)
{
    if (!Close())
        return;
    emit finished(printed);
    deleteLater();
}

// Gone before its answer came: the worker's answer is no longer wanted.
PrintJob::~PrintJob() { Close(); }
