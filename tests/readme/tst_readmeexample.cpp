// The README's worked example, done as a user does it: the table's rows are read from
// README.md and each is carried out on the frame it names, through the control that the
// row's words on screen lead to (a button's or list's own text, or the label or group it
// stands by); every value the row gives must be what the frame shows. Editing the
// example's inputs without its values, or the other way round, fails this test.
#include "framefixture.h"
#include "readmetable.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>

#include <climits>

namespace {
QString g_readme;

// The one visible widget of the frame that passes the test; nullptr when none does or more
// than one.
template <typename Test>
QWidget* TheOne(QWidget* frame, Test test)
{
    QWidget* found = nullptr;
    for (QWidget* widget : frame->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(frame) || !test(widget))
            continue;
        if (found)
            return nullptr;
        found = widget;
    }
    return found;
}

// The visible widget of the frame with this accessible name (or description, which the
// rating lists carry); nullptr when there is none or more than one.
QWidget* Named(QWidget* frame, const QString& name)
{
    return TheOne(frame, [&](QWidget* w) { return w->accessibleName() == name || w->accessibleDescription() == name; });
}

QRect InFrame(QWidget* frame, QWidget* widget) { return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()); }

// Where a widget lies from the caption that leads to it: to its right on its row (by the
// widget's centre), below it within its width, or inside it (a group and its controls).
enum class From { Beside, Under, Within };

// The visible widget that passes the test and lies there from the anchor, the nearest to it by
// their top left corners; nullptr when there is none.
template <typename Test>
QWidget* Nearest(QWidget* frame, QWidget* anchor, From from, Test test)
{
    const QRect at = InFrame(frame, anchor);
    QWidget* found = nullptr;
    int least = INT_MAX;
    for (QWidget* widget : frame->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(frame) || !test(widget))
            continue;
        const QRect place = InFrame(frame, widget);
        const QPoint centre = place.center();
        const bool there = from == From::Within   ? anchor->isAncestorOf(widget)
                           : from == From::Beside ? centre.x() > at.right() && centre.y() >= at.top() && centre.y() <= at.bottom()
                                                  : centre.y() > at.bottom() && centre.x() >= at.left() && centre.x() <= at.right();
        const int distance = (place.topLeft() - at.topLeft()).manhattanLength();
        if (there && distance < least) {
            least = distance;
            found = widget;
        }
    }
    return found;
}

// The control named by the words on screen that lead a user to it: "the calendar under Time
// in Grade Calculations" (in the group of that title), "the list beside 1" (the nearest to the
// right of that label, on its row), "the round button under 97 Cut-Off" (the nearest below
// that label, within its width). nullptr when the words name no single label or group.
QWidget* OnScreen(QWidget* frame, const QString& words)
{
    static const QRegularExpression pattern("^the (calendar|list|round button) (under|beside) (.+)$");
    const QRegularExpressionMatch match = pattern.match(words);
    if (!match.hasMatch())
        return nullptr;
    const QString kind = match.captured(1);
    const QString caption = match.captured(3);
    const char* className = kind == QLatin1String("calendar") ? "QCalendarWidget"
                            : kind == QLatin1String("list")   ? "QComboBox"
                                                              : "QRadioButton";
    QWidget* anchor = TheOne(frame, [&](QWidget* w) {
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* group = qobject_cast<QGroupBox*>(w);
        return (label && label->text() == caption) || (group && group->title() == caption);
    });
    if (!anchor)
        return nullptr;
    const From from = qobject_cast<QGroupBox*>(anchor)          ? From::Within
                      : match.captured(2) == QLatin1String("beside") ? From::Beside
                                                                     : From::Under;
    return Nearest(frame, anchor, from, [&](QWidget* w) { return w->inherits(className); });
}

// The value the words on screen lead to: the value of the caption that reads them
// (with or without a colon), the nearest under it within its width or, where none is there,
// the nearest to its right on its row; nullptr when no single caption reads so.
QWidget* ValueOf(QWidget* frame, const QString& words)
{
    QWidget* caption = TheOne(frame, [&](QWidget* w) {
        const auto* label = qobject_cast<QLabel*>(w);
        return label && (label->text() == words || label->text() == words + QLatin1Char(':'));
    });
    if (!caption)
        return nullptr;
    // A value is a box (to type in or read only) or a text in a box of its own, not a caption.
    const auto value = [](QWidget* w) {
        const auto* label = qobject_cast<QLabel*>(w);
        return qobject_cast<QLineEdit*>(w) || w->inherits("ValueLabel") || (label && label->frameShape() != QFrame::NoFrame);
    };
    QWidget* under = Nearest(frame, caption, From::Under, value);
    return under ? under : Nearest(frame, caption, From::Beside, value);
}

QString TextOf(QWidget* widget)
{
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        return box->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QStringLiteral("<no text in %1>").arg(widget->metaObject()->className());
}
} // namespace

class TestReadmeExample : public QObject, ProgramPastWelcome {
    Q_OBJECT

    // Carries out one row's input on the frame; false with *why when it cannot.
    bool Do(Frame* frame, const ExampleRow& row, QString* why)
    {
        QWidget* control = row.control.startsWith(QLatin1String("the ")) ? OnScreen(frame, row.control)
                                                                         : Named(frame, row.control);
        if (!control) {
            *why = QStringLiteral("no single control \"%1\" on %2").arg(row.control, frame->objectName());
            return false;
        }
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            const int index = list->findText(row.input);
            list->setCurrentIndex(index);
            *why = QStringLiteral("\"%1\" is not in the list").arg(row.input);
            return index >= 0;
        }
        if (auto* calendar = qobject_cast<QCalendarWidget*>(control)) {
            const QDate date = QLocale(QLocale::English, QLocale::UnitedStates).toDate(row.input, "d MMMM yyyy");
            calendar->setSelectedDate(date);
            *why = QStringLiteral("the calendar did not take \"%1\"").arg(row.input);
            return date.isValid() && calendar->selectedDate() == date;
        }
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            const QList<QListWidgetItem*> items = list->findItems(row.input, Qt::MatchExactly);
            *why = QStringLiteral("\"%1\" is not in the list once").arg(row.input);
            if (items.size() != 1)
                return false;
            list->scrollToItem(items[0]);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
            return true;
        }
        if (qobject_cast<QAbstractButton*>(control) && row.input == QLatin1String("click")) {
            LeftPress(control);
            return true;
        }
        *why = QStringLiteral("cannot enter \"%1\" into \"%2\"").arg(row.input, row.control);
        return false;
    }

private slots:
    void initTestCase()
    {
        InitTestEnvironment();
        QFile file(QStringLiteral(TVL_README));
        QVERIFY2(file.open(QIODevice::ReadOnly), TVL_README);
        g_readme = QString::fromUtf8(file.readAll());
    }

    void exampleFromStartToResults()
    {
        QString error;
        const QList<ExampleRow> rows = ReadExampleTable(g_readme, &error);
        QVERIFY2(!rows.isEmpty(), qPrintable(error));

        // The welcome frame first, then the frames in their order; a new frame in the table
        // is reached by Next.
        QCOMPARE(rows.first().frame, QString("Welcome"));
        QCOMPARE(rows.first().control, QString("Ok"));
        QVERIFY(Start());

        QStringList frames;
        int checked = 0;
        for (const ExampleRow& row : rows.mid(1)) {
            if (frames.isEmpty() || frames.last() != row.frame) {
                if (!frames.isEmpty())
                    ClickButton(Shown(), "Next");
                frames.append(row.frame);
            }
            Frame* frame = Shown();
            QVERIFY(frame);
            QCOMPARE(frame->accessibleName(), row.frame);
            if (!row.control.isEmpty()) {
                QString why;
                QVERIFY2(Do(frame, row, &why), qPrintable(why));
            }
            for (const auto& [name, value] : row.shows) {
                QWidget* widget = ValueOf(frame, name);
                QVERIFY2(widget, qPrintable(QStringLiteral("no single caption \"%1\" on %2").arg(name, row.frame)));
                QCOMPARE(TextOf(widget), value);
                ++checked;
            }
        }
        // The example goes the whole road and ends on the ten values of the results.
        QCOMPARE(frames, (QStringList{"Time in Grade & Time in Service", "Evaluation Performance Report Points",
                                      "Decorations", "AFSC Testing In:", "Your Results!"}));
        QCOMPARE(rows.last().shows.size(), 10);
        QVERIFY(checked > 10);
    }

    void cleanup() { QVERIFY(Stop()); }
};

QTEST_MAIN(TestReadmeExample)
#include "tst_readmeexample.moc"
