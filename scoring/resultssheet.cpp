#include "scoring/resultssheet.h"

#include "scoring/pdfpage.h"
#include "scoring/resultslayout.h"
#include "scoring/wholefile.h"

#include <QDir>
#include <QStringList>

namespace {
using ResultsLayout::Box;

constexpr double kPageWidth = 612, kPageHeight = 792;   // US Letter, in points
constexpr double kTwipsPerPoint = 20;
// The frame's container, centred across the page, below the heading.
constexpr double kOriginX = (kPageWidth - ResultsLayout::kContainerWidth / kTwipsPerPoint) / 2;
constexpr double kOriginY = 108;
constexpr double kHeadingBaseline = 90;
constexpr double kHeadingSize = 14;
constexpr double kTextSize = 8.25;          // the frame's 8.25-point sans serif
constexpr double kLineSpacing = 1.15;       // of the text size, for wrapped captions
constexpr double kCapHeight = 0.718;        // Helvetica's, of the text size
constexpr double kThinLine = 0.75;          // one pixel at 96 dots to the inch
constexpr PdfRgb kBlack{0, 0, 0};
constexpr PdfRgb kWhite{255, 255, 255};
constexpr PdfRgb kPanelYellow{ResultsLayout::kPanelRed, ResultsLayout::kPanelGreen, ResultsLayout::kPanelBlue};

double X(double twips) { return kOriginX + twips / kTwipsPerPoint; }
double Y(double twips) { return kOriginY + twips / kTwipsPerPoint; }
PdfRect OnPage(const Box& box) { return {X(box.x), Y(box.y), box.w / kTwipsPerPoint, box.h / kTwipsPerPoint}; }

double Width(const QString& text, HelveticaFace face, double size) { return HelveticaTextWidth(face, ToWinAnsi(text), size); }

// The words of a text in lines no wider than the width, as a word-wrapping label sets them;
// a word wider than a line stands on a line of its own.
QStringList Wrapped(const QString& text, double width)
{
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && Width(joined, HelveticaFace::Regular, kTextSize) <= width)
            lines.last() = joined;
        else
            lines << word;
    }
    return lines;
}

void DrawCaption(PdfPage& page, const ResultsLayout::Row& row)
{
    const PdfRect box = OnPage(row.CaptionBox());
    double baseline = box.y + kTextSize;
    for (const QString& line : Wrapped(QString::fromLatin1(row.caption), box.w)) {
        page.Text(box.x, baseline, HelveticaFace::Regular, kTextSize, line);
        baseline += kTextSize * kLineSpacing;
    }
}

// A white box with a thin border and its text centred; text wider than the box is cut at
// its edges, as the label cuts it.
void DrawValue(PdfPage& page, const ResultsLayout::Row& row, const QString& text)
{
    const PdfRect box = OnPage(row.ValueBox());
    page.Rectangle(box, kWhite, kBlack, kThinLine);
    const double x = box.x + (box.w - Width(text, HelveticaFace::Regular, kTextSize)) / 2;
    const double baseline = box.y + (box.h + kCapHeight * kTextSize) / 2;
    const PdfRect inside{box.x + kThinLine, box.y + kThinLine, box.w - 2 * kThinLine, box.h - 2 * kThinLine};
    page.ClippedText(inside, x, baseline, HelveticaFace::Regular, kTextSize, text);
}
} // namespace

const QString& SheetValue(const SheetTexts& texts, const char* valueName)
{
    struct Field {
        const char* name;
        QString SheetTexts::*text;
    };
    static const Field kFields[] = {
        {"lblCycleYear", &SheetTexts::cycleYear}, {"lblRank", &SheetTexts::rank}, {"lblAFSC", &SheetTexts::afsc},
        {"lblEPR", &SheetTexts::epr},             {"lblMedal", &SheetTexts::medal}, {"lblTotal", &SheetTexts::total},
        {"lblTIG", &SheetTexts::tig},             {"lblTIS", &SheetTexts::tis},     {"lblPFE", &SheetTexts::pfe},
        {"lblSKT", &SheetTexts::skt},
    };
    for (const Field& field : kFields)
        if (qstrcmp(field.name, valueName) == 0)
            return texts.*field.text;
    Q_UNREACHABLE();
}

QByteArray ResultsSheetPdf(const SheetTexts& texts)
{
    const QString heading = QString::fromLatin1(ResultsLayout::kTitle);
    PdfPage page(kPageWidth, kPageHeight);
    page.Text((kPageWidth - Width(heading, HelveticaFace::Bold, kHeadingSize)) / 2, kHeadingBaseline,
              HelveticaFace::Bold, kHeadingSize, heading);
    page.Rectangle(OnPage(ResultsLayout::kShadow), kBlack, kBlack, kThinLine);
    page.Rectangle(OnPage(ResultsLayout::kPanel), kPanelYellow, kBlack, kThinLine);
    page.Line(X(ResultsLayout::kLineX1), Y(ResultsLayout::kLineY), X(ResultsLayout::kLineX2), Y(ResultsLayout::kLineY),
              kBlack, kThinLine);
    for (const ResultsLayout::Row& row : ResultsLayout::kRows) {
        DrawCaption(page, row);
        DrawValue(page, row, SheetValue(texts, row.valueName));
    }
    return page.ToPdf(heading);
}

bool WriteResultsSheetPdf(const SheetTexts& texts, const QString& path, QString* error)
{
    QString reason;
    if (WriteFileWhole(path, ResultsSheetPdf(texts), &reason))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}
