#pragma once
// Tells a screen reader of figures that change outside the control the user works with: the
// points that a year or a date gives, the total of the medals, the cut-offs of an AFSC. The
// announcer is a notification of no size in the status bar, which a screen reader speaks
// whatever has the focus. The figures that change while one event is handled are told once,
// together, after it, so that they follow what the screen reader says of the control itself.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QLineEdit;

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);
    ~Announcer() override;

    QString message() const { return m_message; }   // what it told last
    // A figure to tell, by name and value; a later value of the same figure replaces it.
    void Tell(const QString& name, const QString& value);

private:
    void Flush();

    QString m_message;
    QList<QPair<QString, QString>> m_pending;
};

// Tells a figure through the program's announcer, if there is one and a screen reader listens.
void Announce(const QString& name, const QString& value);
// Tells the box's name and new text whenever its text changes while it is in sight.
void AnnounceTextChanges(QLineEdit* box);
