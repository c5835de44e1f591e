#include "shell/frmabout.h"

#include "data/cutofftable.h"
#include "factors/frmtigtis.h"
#include "screenreader/accessibility.h"
#include "shell/endprogram.h"
#include "shell/fonts.h"
#include "shell/frames.h"
#include "shell/mdifrmwaps.h"
#include "shell/picturelabelwidget.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {
QLabel* TitleLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(SansSerif(9.75, true));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton* BoldButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(SansSerif(9.75, true));
    return button;
}
} // namespace

QSize FrmAbout::PictureSize() { return TwipsRect(118, 738, 2516, 1700).size() - QSize(2, 2); }

QString FrmAbout::CreditsText()
{
    return QStringLiteral(
        "Written by the Tarvello 98 project\r\n"
        "for airmen testing for promotion\r\n"
        "Found a problem? Please report it:\r\n"
        "github.com/tarvello98/tvl98/issues\r\n"
        "Tarvello 98 is freeware:\r\n"
        "pass it on to your friends!\r\n");
}

FrmAbout::FrmAbout(QWidget* mainWindow) : QWidget(nullptr), m_mainWindow(mainWindow)
{
    setObjectName("frmAbout");
    setFont(ProgramFont());
    setWindowTitle("Welcome to the Tarvello!");

    Place(TitleLabel(" Tarvello 98", "Label1", this), 120, 0, 5895, 255);
    Place(TitleLabel(" For 32 Bit Windows 95", "Label2", this), 120, 240, 5895, 255);

    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    line->setGeometry(0, Px(600) - 1, Px(6121), 2);

    auto* image = new PictureLabel(":/welcome-jets.svg", this);
    image->setObjectName("Image1");
    image->setFrameStyle(QFrame::Box | QFrame::Plain);
    image->setLineWidth(1);
    image->setAccessibleName("Jet aircraft flying in formation");
    Place(image, 118, 738, 2516, 1700);
    image->ShowPicture();   // PictureSize(), inside the border

    auto* credits = new QTextEdit(this);
    credits->setObjectName("Text1");
    credits->setPlainText(CreditsText().chopped(2));   // the last line break ends the text, not a seventh line
    credits->setReadOnly(true);
    credits->setEnabled(false);
    credits->setFrameShape(QFrame::NoFrame);
    credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    credits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    credits->setAccessibleName("Credits");
    credits->setFont(ClassicFont("Small Fonts", 6.75));
    credits->document()->setDocumentMargin(0);
    QTextCursor cursor(credits->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    QPalette palette = credits->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    credits->setPalette(palette);
    Place(credits, 2760, 840, 3255, 975);
    // As tall as its six lines (the text lays each out on whole pixels), so that the last one
    // keeps its descenders.
    const int lines = int(CreditsText().count(QLatin1String("\r\n")));
    const int lineHeight = int(std::ceil(QFontMetricsF(credits->font()).lineSpacing()));
    credits->resize(credits->width(), std::max(credits->height(), lines * lineHeight));

    QPushButton* exitButton = BoldButton("E&xit", "cmdExit", this);
    Place(exitButton, 3180, 2040, 1074, 329);
    QPushButton* okButton = BoldButton("&Ok", "cmdOk", this);
    Place(okButton, 4560, 2040, 1074, 329);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &FrmAbout::cmdOk_Click);
    connect(exitButton, &QPushButton::clicked, this, &FrmAbout::cmdExit_Click);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("pbar1");
    m_progress->setRange(1, 215);
    m_progress->setValue(1);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName("Loading the cut-off table");
    Place(m_progress, 118, 2530, 5900, 329);

    setTabOrder(okButton, exitButton);
}

QMdiSubWindow* FrmAbout::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void FrmAbout::ShowIn(QMdiArea* area)
{
    if (!subWindow()) {
        auto* window = new QMdiSubWindow(area->viewport(), Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                      Qt::WindowCloseButtonHint);
        window->setObjectName("frmAboutWindow");
        window->setWindowIcon(m_mainWindow->windowIcon());
        window->installEventFilter(this);
        area->addSubWindow(window);
        // Its outer size, but taller where the inner area would not hold pbar1, the lowest
        // control, with the margin of the frame's left side below it.
        const QMargins chrome = window->contentsMargins();
        const int innerHeight = Px(2530 + 329 + 118);
        const QSize outer = TwipsSize(6150, 2925);
        window->setFixedSize(outer.width(), std::max(outer.height(), innerHeight + chrome.top() + chrome.bottom()));
        // The frame goes in last: it brings the caption, and the child window lays out its
        // caption anew at every change made while it has one.
        window->setWidget(this);
        Center();   // its load
    }
    subWindow()->showNormal();
    area->setActiveSubWindow(subWindow());
    findChild<QPushButton*>("cmdOk")->setFocus();
}

void FrmAbout::Center()
{
    if (auto* main = qobject_cast<MDIFrmWAPS*>(m_mainWindow))
        main->CenterInMdiClient(subWindow());
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == subWindow() && event->type() == QEvent::Resize)
        Center();
    return QWidget::eventFilter(watched, event);
}

void FrmAbout::closeEvent(QCloseEvent* event)
{
    // The welcome frame's close box: the user leaves before starting, as with "E&xit".
    event->ignore();
    EndProgram();
}

void FrmAbout::cmdOk_Click()
{
    {
        // A screen reader hears where the bar ends, not each of its 215 steps.
        const QuietValueChanges quiet(m_progress);
        FillCutOffTable(CutOffTable, [this](std::int16_t row) { m_progress->setValue(row); });
    }
    DropFocusWithin(subWindow());   // the focus goes to the first frame, not to Exit on its way
    subWindow()->hide();
    Frames::ShowFrame(Frames::TIGTIS());
}

void FrmAbout::cmdExit_Click() { EndProgram(); }
