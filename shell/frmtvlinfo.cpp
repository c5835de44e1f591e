#include "shell/frmtvlinfo.h"

#include "shell/fonts.h"
#include "shell/images.h"
#include "shell/outersize.h"
#include "shell/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

QString FrmTVLInfo::InformationText()
{
    return QStringLiteral(
        "I wrote Tarvello 98 to find out\r\n"
        "what I would need to make rank,\r\n"
        "and to judge how well my study\r\n"
        "methods work: compare the score\r\n"
        "you might need on the PFE and SKT\r\n"
        "with your results on the computer-\r\n"
        "based practice quizzes.\r\n"
        "\r\n"
        "Great care went into the accuracy of every calculation, but errors can still occur. "
        "Always check your points against AFPAM 36-2241 and your unit's promotion office.\r\n"
        "\r\n"
        "If you find an error, please report it on the project's issue tracker so that a fix can be produced: "
        "github.com/tarvello98/tvl98/issues");
}

namespace {
constexpr double kOuterWidth = 6570;
constexpr double kOuterHeight = 3480;
// The inner area holds the lowest controls (the portrait and cmdOK end at 3375) with the
// margin of the dialog's left side below them.
constexpr double kSideMargin = 240;
constexpr double kInnerHeight = 3375 + kSideMargin;
// Across, it holds the portrait (Picture1 ends at 6495): a frame wider than the outer size
// leaves room for (as the one Qt draws on Wayland, 3 pixels a side) widens the dialog rather
// than cut the portrait.
constexpr double kInnerWidth = 3960 + 2535;
} // namespace

// A fixed dialog border with a title and a close box, and no minimise or maximise button.
// The window asks the window manager for exactly these: a window that asks for no button
// at all tells an X window manager that every function is allowed.
FrmTVLInfo::FrmTVLInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmTVLInfo");
    setFont(ProgramFont());
    setWindowTitle("Information on TVL98");
    const QSize smallestInner(Px(kInnerWidth), Px(kInnerHeight));
    setFixedSize(InnerSizeFor(TwipsSize(kOuterWidth, kOuterHeight), QSize(0, 0), smallestInner));

    auto* text = new QPlainTextEdit(InformationText(), this);
    text->setObjectName("txtInfo");
    text->setReadOnly(true);
    // Read-only, with a caret the arrow keys move, so a screen reader reads it line by line.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setAccessibleName("Information on TVL98");
    Place(text, 240, 120, 3615, 2295);

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(SvgPixmap(":/portrait.svg", QSize(176, 233)));
    picture->setAccessibleName("Portrait");
    Place(picture, 3960, 120, 2535, 3255);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setFont(ClassicFont("System", 9.75, true));
    ok->setDefault(true);
    Place(ok, 1560, 3000, 975, 375);
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);

    auto* title = new QLabel("Tarvello 98", this);
    title->setObjectName("Label1");
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(ClassicFont("Small Fonts", 6.75, true));
    Place(title, 240, 2520, 3615, 255);

    auto* rights = new QLabel(QStringLiteral("Freeware: copy it and pass it on"), this);
    rights->setObjectName("Label2");
    rights->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rights->setFont(ClassicFont("Small Fonts", 6.75, true));
    Place(rights, 240, 2640, 3615, 135);
    // As tall as a line of its font, so that the descenders are not cut off.
    rights->resize(rights->width(), std::max(rights->height(), rights->fontMetrics().height()));

    // Centred on the screen once, when the dialog comes into existence (and once more when
    // its first showing tells the window frame, so the outer size is centred).
    CentreOnScreen();
    KeepOuterSize(this, TwipsSize(kOuterWidth, kOuterHeight), [this] { CentreOnScreen(); }, smallestInner);
}

void FrmTVLInfo::CentreOnScreen()
{
    CentreOuterOnScreen(this);
}
