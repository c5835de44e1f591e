#pragma once
// Printing an image of a window, as it is shown, on the default printer, without a dialog.
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// Sends one page with the widget's image, scaled to fit the page, to the printer.
// False when there is no printer or the printer fails.
bool PrintWidget(QWidget* widget);

// Where PrintWidget prints: the factory gives the printer to print on, or nullptr when
// there is none. The default factory opens the system's default printer. Tests set their
// own (a PDF file, or no printer); an empty factory restores the default one.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetPrinterFactory(PrinterFactory factory);

// A factory that prints into a PDF file at the given path.
PrinterFactory PdfPrinterFactory(const QString& path);
