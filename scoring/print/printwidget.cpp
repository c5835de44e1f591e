/*
 * Grabs a widget as a pixmap and paints it on one page of the printer that the current factory
 * makes. The factory sits in one shared slot, called afresh for each print, so a replacement takes
 * effect from the next print on. A missing printer, an empty grab or a failed start of painting
 * returns false before anything is drawn.
 */
#include "scoring/printwidget.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace {
std::unique_ptr<QPrinter> DefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrinterFactory& Factory()
{
    static PrinterFactory factory = DefaultPrinter;
    return factory;
}
} // namespace

void SetPrinterFactory(PrinterFactory factory) { Factory() = factory ? std::move(factory) : PrinterFactory(DefaultPrinter); }

PrinterFactory PdfPrinterFactory(const QString& path)
{
    // The path is captured by value, so the factory may outlive the caller's string.
    return [path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    };
}

bool PrintWidget(QWidget* widget)
{
    std::unique_ptr<QPrinter> printer = Factory()();
    if (!printer || !printer->isValid())
        return false;
    printer->setDocName(widget->windowTitle());

    const QPixmap image = widget->grab();
    if (image.isNull())
        return false;

    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;
    // The image as large as the page allows, keeping its proportions, at the page's top left.
    const QRect page = painter.viewport();
    // A 400 x 300 image on a 4800 x 6400 viewport becomes 4800 x 3600: the width binds and the
    // space below stays blank.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    // Ending the painter completes the print job, so the printer's state is read only afterwards.
    const bool ended = painter.end();
    return ended && printer->printerState() != QPrinter::Error && printer->printerState() != QPrinter::Aborted;
}

// The entry point the program looks up when it loads this library on the first Print.
extern "C" Q_DECL_EXPORT bool tvl98_print_widget(QWidget* widget) { return PrintWidget(widget); }
