#include "scoring/printloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <dlfcn.h>

SubmitPdfFunction PrintLibrary()
{
    static const SubmitPdfFunction function = [] {
        if (void* linked = dlsym(RTLD_DEFAULT, kSubmitPdfEntry))
            return reinterpret_cast<SubmitPdfFunction>(linked);
        const QDir programDir(QCoreApplication::applicationDirPath());
        for (const QString& dir : {programDir.filePath(QStringLiteral(TVL_PRINT_LIBRARY_DIR)), programDir.path()}) {
            QLibrary library(QDir(dir).filePath(QStringLiteral("libtvl98-print.so")));
            if (library.load())
                if (auto found = reinterpret_cast<SubmitPdfFunction>(library.resolve(kSubmitPdfEntry)))
                    return found;
        }
        return SubmitPdfFunction(nullptr);
    }();
    return function;
}
