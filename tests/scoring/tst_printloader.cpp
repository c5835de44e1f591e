// The printing library is loaded on the first Print, not at start-up, from beside the
// program; only then does the print system's client library come in. This test is built
// without the library linked in, like the program itself.
#include "scoring/printloader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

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
        QVERIFY(!Mapped("libcups.so"));
        QVERIFY(!Mapped("libQt6PrintSupport"));
        const SubmitPdfFunction submit = PrintLibrary();
        QVERIFY(submit);
        QVERIFY(Mapped("libtvl98-print.so"));
        QVERIFY(Mapped("libcups.so"));
        QVERIFY(!Mapped("libQt6PrintSupport"));
        // No print server, so no default printer: nothing may come out of a real printer.
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        const QByteArray pdf("%PDF-1.4\n%%EOF\n");
        QCOMPARE(submit(pdf.constData(), pdf.size(), "test", 2000), 0);
        QVERIFY(PrintLibrary() == submit);
    }
};

QTEST_GUILESS_MAIN(TestPrintLoader)
#include "tst_printloader.moc"
