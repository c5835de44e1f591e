#include "scoring/printloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <dlfcn.h>

namespace {
using PrintFunction = bool (*)(QWidget*);
constexpr const char* kEntry = "tvl98_print_widget";

PrintFunction Resolve()
{
    static PrintFunction function = [] {
        if (void* linked = dlsym(RTLD_DEFAULT, kEntry))
            return reinterpret_cast<PrintFunction>(linked);
        const QDir programDir(QCoreApplication::applicationDirPath());
        for (const QString& dir : {programDir.filePath(QStringLiteral(TVL_PRINT_LIBRARY_DIR)), programDir.path()}) {
            QLibrary library(QDir(dir).filePath(QStringLiteral("libtvl98-print.so")));
            if (library.load())
                if (auto found = reinterpret_cast<PrintFunction>(library.resolve(kEntry)))
                    return found;
        }
        return PrintFunction(nullptr);
    }();
    return function;
}
} // namespace

bool PrintThroughLibrary(QWidget* widget)
{
    const PrintFunction print = Resolve();
    return print && print(widget);
}
