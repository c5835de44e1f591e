#include "scoring/resultssheet.h"

#include "scoring/pdfpage.h"
#include "scoring/resultslayout.h"
#include "scoring/scores.h"
#include "scoring/wholefile.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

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
constexpr double kLeastTextSize = 5;        // a figure too wide for its box is set no smaller
constexpr double kValuePadding = 1;         // between a value and its box's border
constexpr double kThinLine = 0.75;          // one pixel at 96 dots to the inch
// Under the panel: the cut-off counted with, and any figure its box could not hold whole,
// in lines as wide as the panel.
constexpr double kNotesBaseline = (ResultsLayout::kShadow.y + ResultsLayout::kShadow.h) / kTwipsPerPoint + 16;
const QString kEllipsis = QStringLiteral("\u2026");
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

// A text in lines no wider than the width, broken between any two characters: a figure
// has no blanks to break at.
QStringList BrokenLines(const QString& text, double width)
{
    QStringList lines{QString()};
    for (const QChar c : text) {
        if (!lines.last().isEmpty() && Width(lines.last() + c, HelveticaFace::Regular, kTextSize) > width)
            lines << QString();
        lines.last() += c;
    }
    return lines;
}

// A caption keeps its gap from its value's box: set tighter where it is a little too wide
// for one line, wrapped where it is wider.
void DrawCaption(PdfPage& page, const ResultsLayout::Row& row)
{
    const PdfRect box = OnPage(row.CaptionBox());
    const double room = ResultsLayout::kCaptionTextWidth / kTwipsPerPoint;
    const QString caption = QString::fromLatin1(row.caption);
    const double natural = Width(caption, HelveticaFace::Regular, kTextSize);
    double baseline = box.y + kTextSize;
    if (natural > room && natural <= room * (1 + ResultsLayout::kMostSqueeze)) {
        // The spacing follows every character but the last one's ink.
        const double spacing = -(natural - room) / static_cast<double>(caption.size() - 1);
        page.Text(box.x, baseline, HelveticaFace::Regular, kTextSize, caption, spacing);
        return;
    }
    for (const QString& line : Wrapped(caption, room)) {
        page.Text(box.x, baseline, HelveticaFace::Regular, kTextSize, line);
        baseline += kTextSize * kLineSpacing;
    }
}

// A white box with a thin border and its text centred, in smaller type where it is too wide
// for the box. False when the figure is too wide even in the least type: the box then shows
// as much of its head as it holds, followed by an ellipsis.
bool DrawValue(PdfPage& page, const ResultsLayout::Row& row, const QString& text)
{
    const PdfRect box = OnPage(row.ValueBox());
    page.Rectangle(box, kWhite, kBlack, kThinLine);
    const double room = box.w - 2 * (kThinLine + kValuePadding);
    const double natural = Width(text, HelveticaFace::Regular, kTextSize);
    const double size = natural <= room ? kTextSize : std::max(kLeastTextSize, kTextSize * room / natural);
    QString shown = text;
    const bool whole = Width(text, HelveticaFace::Regular, size) <= room;
    if (!whole) {
        while (!shown.isEmpty() && Width(shown + kEllipsis, HelveticaFace::Regular, size) > room)
            shown.chop(1);
        shown += kEllipsis;
    }
    const double x = box.x + (box.w - Width(shown, HelveticaFace::Regular, size)) / 2;
    const double baseline = box.y + (box.h + kCapHeight * size) / 2;
    const PdfRect inside{box.x + kThinLine, box.y + kThinLine, box.w - 2 * kThinLine, box.h - 2 * kThinLine};
    page.ClippedText(inside, x, baseline, HelveticaFace::Regular, size, shown);
    return whole;
}
} // namespace

QString CountedWithText(int cutOffChoice, const QString& cutOff)
{
    if (cutOffChoice < 0 || cutOffChoice >= static_cast<int>(kCutOffCaptions.size()))
        return QString();
    const QString caption = QString::fromLatin1(kCutOffCaptions[static_cast<std::size_t>(cutOffChoice)]);
    return QStringLiteral("Counted with %1%2: %3").arg(cutOffChoice == 2 ? QString() : QStringLiteral("the "), caption, cutOff);
}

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
    QStringList notes;
    if (const QString countedWith = CountedWithText(texts.cutOffChoice, texts.cutOff); !countedWith.isEmpty())
        notes << countedWith;
    for (const ResultsLayout::Row& row : ResultsLayout::kRows) {
        DrawCaption(page, row);
        const QString& value = SheetValue(texts, row.valueName);
        if (!DrawValue(page, row, value))
            notes << QStringLiteral("%1, whole: %2").arg(QString::fromLatin1(row.description), value);
    }
    const PdfRect panel = OnPage(ResultsLayout::kPanel);
    double baseline = kNotesBaseline + kOriginY;
    for (const QString& note : notes)
        for (const QString& line : BrokenLines(note, panel.w)) {
            page.Text(panel.x, baseline, HelveticaFace::Regular, kTextSize, line);
            baseline += kTextSize * kLineSpacing;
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
