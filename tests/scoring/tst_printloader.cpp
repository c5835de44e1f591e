// The printing library is loaded on the first Print, not at start-up, from beside the
// program. This test is built without the library linked in, like the program itself.
#include "scoring/printloader.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

namespace {
bool Mapped(const char* name)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
} // namespace

class TestPrintLoader : public QObject {
    Q_OBJECT
private slots:
    void loadedOnFirstPrint()
    {
        QVERIFY(!Mapped("libtvl98-print.so"));
        QVERIFY(!Mapped("libQt6PrintSupport"));
        QWidget window;
        window.resize(200, 100);
        // No print server, so no default printer: nothing may come out of a real printer.
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
        qunsetenv("PRINTER");
        QVERIFY(!PrintThroughLibrary(&window));
        QVERIFY(Mapped("libtvl98-print.so"));
        QVERIFY(Mapped("libQt6PrintSupport"));
    }
};

QTEST_MAIN(TestPrintLoader)
#include "tst_printloader.moc"
