/*
 * Queues name and value pairs and publishes them as one message from a zero-delay timer. Announce
 * forwards to the Announcer constructed last, and watched text boxes reach it through their
 * textChanged signal. Nothing is queued while accessibility is inactive.
 */
#include "screenreader/announcer.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace {
// Becomes null when the announcer is destroyed, so a late Announce does nothing.
QPointer<Announcer> g_announcer;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName("Announcer");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    g_announcer = this;
}

Announcer::~Announcer() = default;

void Announcer::Tell(const QString& name, const QString& value)
{
    if (!QAccessible::isActive())
        return;
    // An empty list means no Flush is due, so this test must precede the append.
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &Announcer::Flush);
    for (auto& figure : m_pending) {
        if (figure.first == name) {
            figure.second = value;
            return;
        }
    }
    m_pending.append({name, value});
}

void Announcer::Flush()
{
    QStringList figures;
    // Total 12 and then Points 5 give "Total 12, Points 5"; an unnamed figure gives its value
    // alone.
    for (const auto& figure : std::as_const(m_pending))
        figures << (figure.first.isEmpty() ? figure.second : figure.first + QLatin1Char(' ') + figure.second);
    m_pending.clear();
    m_message = figures.join(QStringLiteral(", "));
    // A notification that comes into sight is spoken; this one is always in sight, so it
    // only says that it came.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announce(const QString& name, const QString& value)
{
    if (g_announcer)
        g_announcer->Tell(name, value);
}

void AnnounceTextChanges(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        if (box->isVisible())
            Announce(box->accessibleName(), text);
    });
}
