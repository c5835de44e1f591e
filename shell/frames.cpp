#include "shell/frames.h"

#include "factors/frmdecorations.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "scoring/frmafsc.h"
#include "scoring/frmresults.h"
#include "screenreader/accessibility.h"
#include "shell/frmtvlinfo.h"
#include "shell/mdifrmwaps.h"
#include "shell/twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QMdiArea> g_area;
QPointer<FrmTIGTIS> g_tigtis;
QPointer<FrmEPR> g_epr;
QPointer<FrmDecorations> g_decorations;
QPointer<FrmAFSC> g_afsc;
QPointer<FrmResults> g_results;
QPointer<FrmTVLInfo> g_info;

// Puts a new frame into a hidden MDI child window of its creation size, then runs its load.
// The frames are only ever shown maximised, and a maximised frame fills the client area
// with no caption or border of its own (its caption goes into the main window's title), so
// the child window has none. The caption and borders it would have as a normal child
// window still count in the frame's outer size: a maximised child window keeps them, out
// of sight beyond the client area's edges.
void Adopt(Frame* frame)
{
    const FrameChrome& chrome = frame->chrome();
    auto* window = new QMdiSubWindow(g_area ? g_area->viewport() : nullptr,
                                     Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("%1Window").arg(QLatin1String(chrome.objectName)));
    window->setSystemMenu(nullptr);   // no window menu, no close box: a frame cannot be closed
    if (g_area) {
        window->setWindowIcon(g_area->window()->windowIcon());
        g_area->addSubWindow(window);
    }
    const QMargins hidden = window->contentsMargins();
    frame->SetHiddenChrome(hidden);
    window->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    window->hide();
    window->setWidget(frame);
    window->resize(TwipsSize(chrome.widthTwips, chrome.heightTwips).shrunkBy(hidden));
    // The caption comes last: the child window lays out its caption anew at every change
    // made while it has one.
    window->setWindowTitle(QString::fromLatin1(chrome.caption));
    frame->RunLoad();
}

template <class T> T* Ensure(QPointer<T>& slot)
{
    if (!slot) {
        const QuietConstruction quiet;
        auto* frame = new T;
        slot = frame;
        Adopt(frame);
    }
    return slot;
}

void FocusFirstControl(QWidget* frame)
{
    for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
        if (frame->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    frame->setFocus(Qt::OtherFocusReason);   // keys still reach the frame without a focusable control
}
} // namespace

namespace Frames {
void SetMdiArea(QMdiArea* area) { g_area = area; }
QMdiArea* MdiArea() { return g_area; }

FrmTIGTIS* TIGTIS() { return Ensure(g_tigtis); }
FrmEPR* EPR() { return Ensure(g_epr); }
FrmDecorations* Decorations() { return Ensure(g_decorations); }
FrmAFSC* AFSC() { return Ensure(g_afsc); }
FrmResults* Results() { return Ensure(g_results); }

Frame* Get(FrameId id)
{
    switch (id) {
    case FrameId::TIGTIS: return TIGTIS();
    case FrameId::EPR: return EPR();
    case FrameId::Decorations: return Decorations();
    case FrameId::AFSC: return AFSC();
    case FrameId::Results: return Results();
    case FrameId::None: break;
    }
    return nullptr;
}

bool Exists(FrameId id)
{
    switch (id) {
    case FrameId::TIGTIS: return !g_tigtis.isNull();
    case FrameId::EPR: return !g_epr.isNull();
    case FrameId::Decorations: return !g_decorations.isNull();
    case FrameId::AFSC: return !g_afsc.isNull();
    case FrameId::Results: return !g_results.isNull();
    case FrameId::None: break;
    }
    return false;
}

void ShowFrame(Frame* frame)
{
    QMdiSubWindow* window = frame->subWindow();
    if (!window)
        return;
    // Maximising a hidden child window shows it, hides and shows it again: the focus visits
    // a control or two before it reaches the first. A screen reader hears only the first.
    const QuietFocusChanges quiet;
    window->showMaximized();
    if (g_area) {
        g_area->setActiveSubWindow(window);
        if (auto* main = qobject_cast<MDIFrmWAPS*>(g_area->window()))
            main->ShowFrameCaption(frame->chrome().caption);
    }
    if (!frame->RestoreFocus())
        FocusFirstControl(frame);
}

void HideFrame(Frame* frame)
{
    frame->RememberFocus();
    if (QMdiSubWindow* window = frame->subWindow()) {
        DropFocusWithin(window);
        window->hide();
    }
}

void GoTo(Frame* from, FrameId to)
{
    Frame* target = Get(to);
    HideFrame(from);
    ShowFrame(target);
}

void RecreateResults()
{
    if (g_results) {
        QMdiSubWindow* old = g_results->subWindow();
        g_results = nullptr;
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    Results();
}

FrmTVLInfo* TVLInfo()
{
    if (!g_info)
        g_info = new FrmTVLInfo(g_area ? g_area->window() : nullptr);
    return g_info;
}

void ShowInfo()
{
    FrmTVLInfo* info = TVLInfo();
    info->setWindowModality(Qt::ApplicationModal);
    info->show();
    info->raise();
    info->activateWindow();
}

void DestroyAll()
{
    for (QWidget* frame : std::initializer_list<QWidget*>{g_tigtis, g_epr, g_decorations, g_afsc, g_results}) {
        if (frame)
            delete (frame->parentWidget() ? frame->parentWidget() : frame);
    }
    delete g_info.data();
}
} // namespace Frames
