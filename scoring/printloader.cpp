/*
 * Looks up the printing library's two entry points once and keeps the outcome for the rest of the
 * process. PrintLibrary does the search and sets g_end on the way, so LoadedPrintLibraryEnd
 * depends on it having run first. A search that finds nothing is remembered too: later calls give
 * nullptr without looking again.
 */
#include "scoring/printloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <dlfcn.h>

namespace {
// Set once, on the window's thread, when the library is loaded; read by the same thread.
EndSubmissionsFunction g_end = nullptr;
} // namespace

SubmitPdfFunction PrintLibrary()
{
    static const SubmitPdfFunction function = [] {
        if (void* linked = dlsym(RTLD_DEFAULT, kSubmitPdfEntry)) {
            g_end = reinterpret_cast<EndSubmissionsFunction>(dlsym(RTLD_DEFAULT, kEndSubmissionsEntry));
            return reinterpret_cast<SubmitPdfFunction>(linked);
        }
        const QDir programDir(QCoreApplication::applicationDirPath());
        for (const QString& dir : {programDir.filePath(QStringLiteral(TVL_PRINT_LIBRARY_DIR)), programDir.path()}) {
            // Destroying a QLibrary does not unload the library, so the resolved pointers outlive
            // this local object.
            QLibrary library(QDir(dir).filePath(QStringLiteral("libtvl98-print.so")));
            if (library.load())
                if (auto found = reinterpret_cast<SubmitPdfFunction>(library.resolve(kSubmitPdfEntry))) {
                    g_end = reinterpret_cast<EndSubmissionsFunction>(library.resolve(kEndSubmissionsEntry));
                    return found;
                }
        }
        return SubmitPdfFunction(nullptr);
    }();
    return function;
}

EndSubmissionsFunction LoadedPrintLibraryEnd() { return g_end; }
