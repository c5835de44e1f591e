#include "scoring/frmresults.h"

#include "scoring/printloader.h"
#include "shell/frames.h"
#include "shell/groupframe.h"
#include "shell/twips.h"

#include <QLabel>
#include <QMessageBox>

namespace {
const FrameChrome kChrome{"frmResults", "Your Results!", 8115, 5115, "Exit TVL98", "Information on TVL98", "&Information ", FrameId::AFSC, FrameId::None, true, false, false};

const QColor kPanelYellow(255, 255, 192);

// One line of the summary: a caption label and, 1200 to its right, its value label.
struct ResultRow {
    const char* captionName;
    const char* caption;
    const char* valueName;
    const char* description;   // what the value is, for assistive technology
    double x;
    double y;
};

const ResultRow kRows[] = {
    {"lblYear", "Cycle Year:", "lblCycleYear", "Cycle Year", 1440, 720},
    {"Label1", "Rank testing for:", "lblRank", "Rank testing for", 1440, 1200},
    {"Label2", "AFSC testing in:", "lblAFSC", "AFSC testing in", 1440, 1680},
    {"Label5", "EPR Points:", "lblEPR", "EPR Points", 4320, 720},
    {"Label6", "Medal Points:", "lblMedal", "Medal Points", 4320, 1200},
    {"Label7", "Total Points:", "lblTotal", "Total Points", 4320, 1680},
    {"Label3", "Time in Grade Points:", "lblTIG", "Time in Grade Points", 1440, 2400},
    {"Label4", "Time in Service Points:", "lblTIS", "Time in Service Points", 1440, 3240},
    {"Label9", "PFE Score Needed:", "lblPFE", "PFE Score Needed", 4320, 2400},
    {"Label8", "SKT Score Needed:", "lblSKT", "SKT Score Needed", 4320, 3120},
};

// A filled rectangle with the thin black outline of a drawn shape.
QFrame* NewShape(const char* name, QWidget* parent, const QColor& fill)
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, Qt::black);
    shape->setPalette(palette);
    return shape;
}

QLabel* NewCaption(const ResultRow& row, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(row.caption), parent);
    label->setObjectName(row.captionName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, row.x, row.y, 1215, 375);
    return label;
}

QLabel* NewValue(const ResultRow& row, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(row.valueName);
    label->setAccessibleDescription(QString::fromLatin1(row.description));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    Place(label, row.x + 1200, row.y, 1095, 255);
    return label;
}
} // namespace

FrmResults::FrmResults() : Frame(kChrome)
{
    QGroupBox* container = NewGroupFrame("fraContainer", this);
    SetContentArea(container, 120, 480, 7935, 4575);

    // The yellow panel over its black shadow, which shows 240 to the right and below.
    Place(NewShape("Shape1", container, Qt::black), 480, 600, 7215, 3615);
    Place(NewShape("shp1", container, kPanelYellow), 240, 360, 7215, 3615);

    auto* line = new QFrame(container);
    line->setObjectName("Line1");
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, Qt::black);
    line->setPalette(linePalette);
    line->setGeometry(Px(360), Px(2160), Px(7320) - Px(360) + 1, 1);

    for (const ResultRow& row : kRows) {
        AddPopupControl(NewCaption(row, container));
        AddPopupControl(NewValue(row, container));
    }
}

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

void FrmResults::Previous()
{
    Frame* afsc = Frames::Get(FrameId::AFSC);
    Frames::RecreateResults();
    Frames::HideFrame(this);
    Frames::ShowFrame(afsc);
}

void FrmResults::Print()
{
    if (PrintThroughLibrary(this))
        return;
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("TVL98"), QStringLiteral("The form can't be printed."),
                                QMessageBox::Ok, this);
    box->setObjectName("msgCantPrint");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}
