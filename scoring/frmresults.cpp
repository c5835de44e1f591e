#include "scoring/frmresults.h"

#include "scoring/figurelabel.h"
#include "scoring/printjob.h"
#include "scoring/resultslayout.h"
#include "scoring/resultssheet.h"
#include "shell/frames.h"
#include "shell/groupframe.h"
#include "shell/messagebox.h"
#include "screenreader/readonlytext.h"
#include "shell/twips.h"
#include "shell/wrappedlabel.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

namespace {
const FrameChrome kChrome{"frmResults", ResultsLayout::kTitle, 8115, 5115, "Exit TVL98", "Information on TVL98", "&Information ", FrameId::AFSC, FrameId::None, true, false, false};

using ResultsLayout::Box;
using ResultsLayout::Row;

const QColor kPanelYellow(ResultsLayout::kPanelRed, ResultsLayout::kPanelGreen, ResultsLayout::kPanelBlue);

void PlaceAt(QWidget* widget, const Box& box) { Place(widget, box.x, box.y, box.w, box.h); }

// A filled rectangle with the thin black outline of a drawn shape.
QFrame* NewShape(const char* name, QWidget* parent, const QColor& fill)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    // Window is the fill, and WindowText is the colour in which a plain frame draws its line. The
    // fill shows because of setAutoFillBackground above.
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(palette);
    return shape;
}

// The caption's text keeps its gap from the value's box, which its label overlaps: the text
// runs no further than the gap, set a little tighter where it is a little too wide for one
// line, wrapped where it is wider.
void KeepGapFromValue(QLabel* label, const Row& row)
{
    const int room = Px(row.x + ResultsLayout::kCaptionTextWidth) - Px(row.x);
    label->setContentsMargins(0, 0, label->width() - room, 0);
    QFont font = label->font();
    const qreal natural = QFontMetricsF(font).horizontalAdvance(label->text());
    if (natural > room && natural <= room * (1 + ResultsLayout::kMostSqueeze)) {
        // The spacing follows every character but the last one's ink.
        font.setLetterSpacing(QFont::AbsoluteSpacing, -(natural - room) / static_cast<qreal>(label->text().size() - 1));
        label->setFont(font);
    }
}

QLabel* NewCaption(const Row& row, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(row.caption), parent);
    label->setObjectName(row.captionName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceAt(label, row.CaptionBox());
    KeepGapFromValue(label, row);
    GrowToItsLines(label);
    return label;
}

// A value label: the Tab key stops on it, and a screen reader names it by its caption; a
// figure too wide for it is not cut to another.
QLabel* NewValue(const Row& row, QWidget* parent)
{
    auto* label = new FigureLabel(parent);
    label->setObjectName(row.valueName);
    label->setAccessibleName(QString::fromLatin1(row.description));
    label->setAccessibleDescription(QString::fromLatin1(row.description));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    PlaceAt(label, row.ValueBox());
    return label;
}
} // namespace

FrmResults::FrmResults() : Frame(kChrome)
{
    QGroupBox* container = NewGroupFrame("fraContainer", this);
    SetContentArea(container, 120, 480, ResultsLayout::kContainerWidth, ResultsLayout::kContainerHeight);

    // The yellow panel over its black shadow, which shows 240 to the right and below.
    PlaceAt(NewShape("Shape1", container, Qt::black), ResultsLayout::kShadow);
    PlaceAt(NewShape("shp1", container, kPanelYellow), ResultsLayout::kPanel);

    auto* line = new QFrame(container);
    line->setObjectName("Line1");
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    line->setPalette(linePalette);
    using ResultsLayout::kLineX1, ResultsLayout::kLineX2, ResultsLayout::kLineY;
    line->setGeometry(Px(kLineX1), Px(kLineY), Px(kLineX2) - Px(kLineX1) + 1, 1);

    for (const Row& row : ResultsLayout::kRows) {
        AddPopupControl(NewCaption(row, container));
        AddPopupControl(NewValue(row, container));
    }
    AddSaveSheetItem();
    // Created again while the sheet of the frame before is still being printed: this frame
    // waits for that job, and tells its outcome.
    if (PrintJob* running = PrintJob::Running())
        FollowPrintJob(running);
}

// Finds a label by its object name among all descendants. A name that no row carries gives null,
// and callers use the result without a check.
QLabel* FrmResults::Value(const char* name) const { return findChild<QLabel*>(QLatin1String(name)); }
QLabel* FrmResults::lblCycleYear() const { return Value("lblCycleYear"); }
QLabel* FrmResults::lblRank() const { return Value("lblRank"); }
QLabel* FrmResults::lblAFSC() const { return Value("lblAFSC"); }
QLabel* FrmResults::lblEPR() const { return Value("lblEPR"); }
QLabel* FrmResults::lblMedal() const { return Value("lblMedal"); }
QLabel* FrmResults::lblTotal() const { return Value("lblTotal"); }
QLabel* FrmResults::lblTIG() const { return Value("lblTIG"); }
QLabel* FrmResults::lblTIS() const { return Value("lblTIS"); }
QLabel* FrmResults::lblPFE() const { return Value("lblPFE"); }
QLabel* FrmResults::lblSKT() const { return Value("lblSKT"); }

// The cut-off frame is shown again as it was left, while the results start afresh. This object is
// still used after RecreateResults, so that call must not destroy it at once.
void FrmResults::Previous()
{
    Frame* afsc = Frames::Get(FrameId::AFSC);
    Frames::RecreateResults();
    Frames::HideFrame(this);
    Frames::ShowFrame(afsc);
}

void FrmResults::SetCountedWith(int cutOffChoice, const QString& cutOff)
{
    m_cutOffChoice = cutOffChoice;
    m_cutOff = cutOff;
}

SheetTexts FrmResults::Sheet() const
{
    return {lblCycleYear()->text(), lblRank()->text(), lblAFSC()->text(), lblEPR()->text(), lblMedal()->text(),
            lblTotal()->text(),     lblTIG()->text(),  lblTIS()->text(),  lblPFE()->text(), lblSKT()->text(),
            m_cutOffChoice,         m_cutOff};
}

void FrmResults::Print()
{
    if (PrintJob::Running())
        return;   // one print at a time
    if (PrintJob* job = PrintJob::Start(ResultsSheetPdf(Sheet()), QString::fromLatin1(chrome().caption)))
        FollowPrintJob(job);
}

void FrmResults::AddSaveSheetItem()
{
    auto* save = new QAction(QStringLiteral("Save Sheet As PDF..."), controlMenu());
    save->setObjectName("mnuSaveSheet");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    save->setShortcutContext(Qt::WindowShortcut);
    controlMenu()->insertAction(controlMenu()->findChild<QAction*>(QStringLiteral("mnuSep2")), save);
    addAction(save);   // Ctrl+S works while the frame is shown, the menu closed
    connect(save, &QAction::triggered, this, &FrmResults::SaveSheet);
}

QString FrmResults::DefaultSheetName() const
{
    QString name = QStringLiteral("TVL98 Results %1 %2 %3")
                       .arg(lblCycleYear()->text(), lblRank()->text(), lblAFSC()->text())
                       .simplified();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return name + QStringLiteral(".pdf");
}

void FrmResults::SaveSheet()
{
    // Qt's own dialog, which wears the program's style and colours, whatever the desktop's.
    auto* dialog = new QFileDialog(this, QStringLiteral("Save Sheet As PDF"));
    dialog->setObjectName("dlgSaveSheet");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setDirectory(QDir::homePath());
    dialog->selectFile(DefaultSheetName());
    const SheetTexts sheet = Sheet();   // the sheet of the moment the user asked for it
    connect(dialog, &QFileDialog::fileSelected, this, [this, sheet](const QString& path) {
        QString error;
        if (!WriteResultsSheetPdf(sheet, path, &error))
            ShowMessageBox("msgCantSave", QStringLiteral("TVL98"), QStringLiteral("The sheet can't be saved: %1.").arg(error),
                           QMessageBox::Ok, this);
    });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

// Disables printing until the job ends and then enables it whatever the outcome. With this frame
// as the context of the connection, Qt drops it when the frame is destroyed, so the lambda cannot
// run on a dead frame; a frame created meanwhile makes its own connection.
void FrmResults::FollowPrintJob(PrintJob* job)
{
    SetPrintEnabled(false);
    connect(job, &PrintJob::finished, this, [this](bool printed) {
        SetPrintEnabled(true);
        if (!printed)
            ShowCantPrint();
    });
}

// Print is offered in two places that are found differently: the toolbar action by its data, the
// menu item by its object name. Both must change together, or one would still offer printing
// during a job. A missing menu item is passed over.
void FrmResults::SetPrintEnabled(bool enabled)
{
    for (QAction* action : toolbar()->actions())
        if (action->data().toString() == QLatin1String("Print"))
            action->setEnabled(enabled);
    if (auto* item = controlMenu()->findChild<QAction*>(QStringLiteral("mnuPrint")))
        item->setEnabled(enabled);
}

void FrmResults::ShowCantPrint()
{
    ShowMessageBox("msgCantPrint", QStringLiteral("TVL98"), QStringLiteral("The form can't be printed."), QMessageBox::Ok,
                   this);
}
