/*
 * Shows ten rating lists and keeps the EPR points box in step with them. The constructor builds
 * and connects the controls while the lists are still empty; Load then fills them. Each selection
 * change runs Recalculate, which reads all ten texts, hands them to EprPointsText and writes the
 * result. No rating is stored apart from the lists.
 */
#include "factors/frmepr.h"

#include "factors/eprpoints.h"
#include "factors/frmcontrols.h"
#include "screenreader/announcer.h"
#include "shell/fonts.h"
#include "shell/groupframe.h"
#include "shell/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const FrameChrome kChrome{"frmEPR", "Evaluation Performance Report Points", 8115, 5400, "Exit TVL98", "Info on TVL98", "&Information", FrameId::TIGTIS, FrameId::Decorations, false, false, false};

const char* const kEprRule =
    "EPR Pts:    Max is 135 pts.  Multiply each EPR rating that closed out within 5 years immediately preceding "
    "the PECD, not to exceed 10 reports, by the time weighted factor for that specific report.  The time "
    "weighted factor begins with 50 for the most recent report and decreases in increments of five "
    "(50-45-40-35-30-25-20-15-10-5) for each report on file.  Multiply that product by the EPR conversion factor "
    "of 27.  Repeat this step for each report.  After calculating each report, add the total value of each "
    "report for a cum.  Divide that sum by the sum of the time weighted factors added together for the "
    "promotion performance factor.";

// Reports 1 to 5 stand in the left column, 6 to 10 in the right one, five rows each.
constexpr double kRowY[5] = {840, 1320, 1800, 2280, 2760};
constexpr double kLabelX[2] = {4440, 6360};
constexpr double kListX[2] = {5040, 6960};
} // namespace

FrmEPR::FrmEPR() : Frame(kChrome)
{
    QWidget* area = NewGroupFrame("fraContainer", this);
    SetContentArea(area, 0, 480, 8055, 4455);

    Place(NewLabel("lblInformation", area, "Information:  (AFPAM 36-2241 Vol 1)", SansSerif(8.25, true)), 480, 480,
          3255, 255);
    QLabel* rule = NewRuleLabel("Label1", area, kEprRule);
    Place(rule, 480, 720, 3375, 3015);
    AddPopupControl(rule);

    // The index picks the place: i / 5 is the column and i % 5 the row. For i = 7, report 8, the
    // label stands at x 6360 and the list at 6960, both at y 1800.
    for (int i = 0; i < 10; ++i) {
        const QString number = QString::number(i + 1);
        QLabel* label = NewLabel(qPrintable(QStringLiteral("lblEPR(%1)").arg(i)), area, number, SansSerif(9.75));
        label->setAlignment(Qt::AlignCenter);
        Place(label, kLabelX[i / 5], kRowY[i % 5], 495, 255);
        AddPopupControl(label);

        auto* list = new QComboBox(area);
        list->setObjectName(QStringLiteral("cboEPR(%1)").arg(i));
        list->setAccessibleDescription(QStringLiteral("EPR %1").arg(number));
        Place(list, kListX[i / 5], kRowY[i % 5], 630, 315);
        connect(list, &QComboBox::currentIndexChanged, this, &FrmEPR::Recalculate);
        m_cboEPR[i] = list;
    }

    QLabel* points = NewLabel("lblPoints", area, "Total Points:");
    points->setAlignment(Qt::AlignCenter);
    Place(points, 4680, 3360, 1335, 375);
    AddPopupControl(points);
    m_txtEPRPoints = NewReadOnlyBox("txtEPRPoints", area, "EPR Total Points");
    Place(m_txtEPRPoints, 6120, 3360, 1455, 375);
    AnnounceTextChanges(m_txtEPRPoints);
    // Must follow the Place calls, since the widths they set decide which labels need tightening.
    FitLabelsToTheirWidth(this);
}

void FrmEPR::Load()
{
    // Each list gets its six entries and then has "0" selected, which runs the recalculation.
    for (QComboBox* list : m_cboEPR) {
        {
            const QSignalBlocker block(list);
            for (int rating = 0; rating <= 5; ++rating)
                list->addItem(QString::number(rating));
            // Adding the first entry to an empty list selects it. Without this reset, choosing
            // index 0 after the block would be no change and Recalculate would not run.
            list->setCurrentIndex(-1);
        }
        list->setCurrentIndex(0);
    }
}

// The order of the lists matters, as the weights fall from the first rated one on. Ratings 5 and 4
// followed by zeros give (5*50*27 + 4*45*27) / (50 + 45) = 11610 / 95, about 122.21. Lists that
// Load has not filled yet give empty text.
void FrmEPR::Recalculate()
{
    std::array<QString, 10> ratings;
    for (std::size_t i = 0; i < ratings.size(); ++i)
        ratings[i] = m_cboEPR[i]->currentText();
    m_txtEPRPoints->setText(EprPointsText(ratings));
}

// Finds the box by object name, so the name given in the constructor must stay the same.
QLineEdit* FrmEPR::txtEPRPoints() const { return findChild<QLineEdit*>("txtEPRPoints"); }
