/*
 * Corrects a window's size once its frame is known, and centres windows by their outer size.
 * KeepOuterSize attaches an event filter that waits for a frame, resizes the window through
 * InnerSizeFor, runs the callback and then deletes itself. The correction therefore happens once
 * per call, and later resizes by the user stand.
 */
#include "shell/outersize.h"

#include "shell/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outer, std::function<void()> placed, QSize smallestInner)
        : QObject(window), m_window(window), m_outer(outer), m_smallestInner(smallestInner), m_placed(std::move(placed))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            Fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Fit()
    {
        const QSize frame = m_window->frameGeometry().size() - m_window->size();
        if (frame.width() <= 0 && frame.height() <= 0)
            return;   // no frame known (yet)
        // Removed before the resize and the callback, whose own resize and move events would
        // otherwise enter Fit again.
        m_window->removeEventFilter(this);
        const QSize inner = InnerSizeFor(m_outer, frame, m_smallestInner);
        // Equal limits mean a fixed-size window, which resize() could not change; setFixedSize
        // moves both limits along.
        if (m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(inner);
        else
            m_window->resize(inner);
        if (m_placed)
            m_placed();
        // Deferred, because this object's eventFilter is still running.
        deleteLater();
    }

    QWidget* m_window;
    QSize m_outer;
    QSize m_smallestInner;
    std::function<void()> m_placed;
};
} // namespace

void KeepOuterSize(QWidget* window, QSize outer, std::function<void()> placed, QSize smallestInner)
{
    new OuterSizeKeeper(window, outer, std::move(placed), smallestInner);
}

QSize InnerSizeFor(QSize outer, QSize frame, QSize smallestInner)
{
    // Outer 500 x 400, frame 10 x 30 and smallest 495 x 300 give 495 x 370: the width is held up,
    // the height is not.
    return (outer - frame).expandedTo(smallestInner);
}

void CentreOuterOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize outer = window->frameGeometry().size();
        const double left = (Tw(area.width()) - Tw(outer.width())) / 2.0;
        const double top = (Tw(area.height()) - Tw(outer.height())) / 2.0;
        QPoint place = OffsetBy(area.topLeft(), left, top);
        // Where that would put a part of the window beyond the area the desktop leaves free
        // (under a panel, or off a screen smaller than the window), it moves inside it.
        const QRect available = screen->availableGeometry();
        // QRect's right() is left + width - 1, hence the + 1: 600 wide in an area from 0 to 1919,
        // the left edge may reach 1320. A window wider than the area would give clamp reversed
        // bounds, so it is put at the left edge instead.
        if (outer.width() <= available.width())
            place.setX(std::clamp(place.x(), available.left(), available.right() + 1 - outer.width()));
        else
            place.setX(available.left());
        if (outer.height() <= available.height())
            place.setY(std::clamp(place.y(), available.top(), available.bottom() + 1 - outer.height()));
        else
            place.setY(available.top());
        window->move(place);
    }
}
