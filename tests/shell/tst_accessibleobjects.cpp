// The accessible objects the program gives its controls, read as a screen reader would read
// them through the bridge, but directly (the offscreen platform has no accessibility bus):
// the calendar's day grid laid out as the calendar draws it, one day object per date, the
// read-only texts whole and without a selection, the drop-down lists' value, the results'
// values named by their captions in the order of the Tab key, a frame's window that does
// not report the focus of the control inside it, the own cut-off box as one editable run,
// and the event filter's quiet set.
#include "framefixture.h"

#include "factors/accessiblecalendarwidget.h"
#include "factors/datetext.h"
#include "factors/frmepr.h"
#include "factors/frmtigtis.h"
#include "scoring/frmafsc.h"
#include "scoring/frmresults.h"
#include "screenreader/accessibility.h"
#include "scoring/resultslayout.h"
#include "shell/frames.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>

#include <new>

namespace {
QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
} // namespace

class TestAccessibleObjects : public QObject, ProgramPastWelcome {
    Q_OBJECT

    QCalendarWidget* Calendar(const char* name) { return Frames::TIGTIS()->findChild<QCalendarWidget*>(name); }
    QTableView* Grid(QCalendarWidget* calendar) { return static_cast<QTableView*>(calendar->focusProxy()); }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init() { QVERIFY(Start()); }
    void cleanup() { QVERIFY(Stop()); }

    // The grid's days stand where the calendar draws them: the chosen day is the current
    // cell of the calendar's own view, for every day of months that begin on each weekday.
    void theDaysStandWhereTheCalendarDrawsThem()
    {
        QCalendarWidget* calendar = Calendar("calTIG");
        QTableView* grid = Grid(calendar);
        for (QDate date(1995, 1, 1); date <= QDate(1996, 12, 31); date = date.addDays(3)) {
            calendar->setSelectedDate(date);
            const qint64 place = FirstShownDate(calendar).daysTo(date);
            QVERIFY2(place >= 0 && place < 42, qPrintable(date.toString(Qt::ISODate)));
            // The weekday names take the model's first row.
            QCOMPARE(grid->currentIndex().row(), 1 + int(place / 7));
            QCOMPARE(grid->currentIndex().column(), int(place % 7));
            QAccessibleInterface* day = Of(grid)->child(7 + int(place));
            QVERIFY(day);
            QCOMPARE(day->text(QAccessible::Name), CalendarDayText(date));
            QVERIFY(day->state().selected);
        }
    }

    // The grid is named after its calendar, with six weeks of seven days under headers that
    // name the weekdays; the calendar around it has no name of its own.
    void theGridIsNamedWithWeekdayHeaders()
    {
        for (const auto& [calendarName, accessibleName] : {std::pair{"calTIG", "Date of Rank"}, std::pair{"calTIS", "TAFMS Date"}}) {
            QCalendarWidget* calendar = Calendar(calendarName);
            QAccessibleInterface* grid = Of(Grid(calendar));
            QCOMPARE(grid->text(QAccessible::Name), QString(accessibleName));
            QCOMPARE(Of(calendar)->text(QAccessible::Name), QString());
            QAccessibleTableInterface* table = grid->tableInterface();
            QVERIFY(table);
            QCOMPARE(table->rowCount(), 6);
            QCOMPARE(table->columnCount(), 7);
            QStringList headers;
            for (int column = 0; column < 7; ++column) {
                QAccessibleInterface* header = table->cellAt(0, column)->tableCellInterface()->columnHeaderCells().value(0);
                headers << (header ? header->text(QAccessible::Name) : QString());
            }
            QCOMPARE(headers, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
        }
    }

    // A day is an object of its date: the same place of the grid in another month is another
    // object, and coming back to a month gives the same objects again.
    void aDayIsOneObjectPerDate()
    {
        QCalendarWidget* calendar = Calendar("calTIG");
        QAccessibleInterface* grid = Of(Grid(calendar));
        calendar->setSelectedDate(QDate(1997, 12, 21));
        QAccessibleInterface* december = grid->child(7 + 20);
        const QString decemberName = december->text(QAccessible::Name);
        calendar->setSelectedDate(QDate(1997, 11, 21));
        QAccessibleInterface* november = grid->child(7 + 20);
        QVERIFY(november != december);
        QVERIFY(november->text(QAccessible::Name) != decemberName);
        QVERIFY(december->state().invisible);   // out of the grid now
        calendar->setSelectedDate(QDate(1997, 12, 21));
        QCOMPARE(grid->child(7 + 20), december);
        QCOMPARE(grid->indexOfChild(december), 7 + 20);
    }

    // A cell of another table is no day of the grid, whatever its role says.
    void aForeignCellIsNoDay()
    {
        QTableView other;
        QStandardItemModel model(1, 1);
        other.setModel(&model);
        QAccessibleInterface* foreign = Of(&other)->tableInterface()->cellAt(0, 0);
        QVERIFY(foreign);
        QCOMPARE(foreign->role(), QAccessible::Cell);
        QCOMPARE(Of(Grid(Calendar("calTIG")))->indexOfChild(foreign), -1);
    }

    // A read-only box gives its whole text as one run and reports no selection, also when
    // the Tab key has selected its text.
    void aReadOnlyBoxIsOneRunWithoutSelection()
    {
        QLineEdit* box = Frames::TIGTIS()->txtTIGPoints();
        box->selectAll();
        QAccessibleInterface* iface = Of(box);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().readOnly);
        QVERIFY(!iface->editableTextInterface());
        QCOMPARE(text->text(0, -1), QString("10.50"));
        int start = -1;
        int end = -1;
        for (int offset : {0, 4}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(qMakePair(start, end), qMakePair(0, 5));
        }
        QCOMPARE(text->selectionCount(), 0);
        int lineStart = -1;
        int lineEnd = -1;
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &lineStart, &lineEnd), QString("10.50"));
    }

    // The own cut-off box is an editable text of one run of attributes, whatever it holds,
    // with the selection and caret of the box.
    void theOwnCutOffIsOneEditableRun_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a cut-off") << "350.5";
        QTest::newRow("zero") << "0";
        QTest::newRow("no number") << "abc";
    }
    void theOwnCutOffIsOneEditableRun()
    {
        QFETCH(QString, typed);
        auto* box = Frames::AFSC()->findChild<QLineEdit*>("txtCutOff(2)");
        QVERIFY(box);
        box->setText(typed);
        box->selectAll();
        QAccessibleInterface* iface = Of(box);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().editable);
        QVERIFY(!iface->state().readOnly);
        QVERIFY(iface->editableTextInterface());
        QCOMPARE(text->text(0, -1), typed);
        const int length = int(typed.size());
        for (int offset = 0; offset < length; ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(qMakePair(start, end), qMakePair(0, length));
        }
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(qMakePair(start, end), qMakePair(0, length));
        QCOMPARE(text->cursorPosition(), length);
        iface->editableTextInterface()->insertText(0, QStringLiteral("1"));
        QCOMPARE(box->text(), QStringLiteral("1") + typed);
    }

    // A control that dies while its value changes are held back leaves nothing behind: a new
    // control at the same address is heard.
    void aDeadControlLeavesTheQuietSet()
    {
        alignas(QProgressBar) unsigned char place[sizeof(QProgressBar)];
        auto* bar = new (place) QProgressBar;
        {
            const QuietValueChanges quiet(bar);
            QAccessibleValueChangeEvent held(bar, 1);
            QVERIFY(!ScreenReaderHears(&held));
            bar->~QProgressBar();
            bar = new (place) QProgressBar;
            QAccessibleValueChangeEvent fresh(bar, 2);
            QVERIFY(ScreenReaderHears(&fresh));
        }
        QAccessibleValueChangeEvent after(bar, 3);
        QVERIFY(ScreenReaderHears(&after));
        bar->~QProgressBar();
    }

    // A drop-down list reports its choice as a value, which follows every change of it. The
    // values of two lists never meet: a screen reader does not speak a value equal to the one
    // it spoke last, and the rank TSgt must not silence the rating 1 of the first EPR.
    void aListReportsItsChoiceAsValue()
    {
        QComboBox* year = Frames::TIGTIS()->cboYear();
        QAccessibleInterface* iface = Of(year);
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        const int first = value->minimumValue().toInt();
        QCOMPARE(value->currentValue().toInt(), first + 8);
        QCOMPARE(iface->text(QAccessible::Name), QString("1998"));
        value->setCurrentValue(first + 7);
        QCOMPARE(year->currentText(), QString("1997"));
        QCOMPARE(iface->text(QAccessible::Name), QString("1997"));
        QCOMPARE(value->maximumValue().toInt(), first + year->count() - 1);
        // A value outside the range, or no number, names no choice: the list keeps its own.
        for (const QVariant& outside : {QVariant(first - 1), QVariant(first + year->count()), QVariant(-first),
                                        QVariant(QStringLiteral("abc"))}) {
            value->setCurrentValue(outside);
            QCOMPARE(year->currentText(), QString("1997"));
        }

        QComboBox* rank = Frames::TIGTIS()->cboRank();
        rank->setCurrentIndex(1);   // TSgt
        ClickButton(Frames::TIGTIS(), "Next");
        auto* firstEpr = Frames::EPR()->findChild<QComboBox*>("cboEPR(0)");
        firstEpr->setCurrentIndex(1);
        QVERIFY(Of(firstEpr)->valueInterface()->currentValue() != Of(rank)->valueInterface()->currentValue());
    }

    // The ten values of the results take the Tab key in the order of the rows, each named
    // by its caption and reading its value, and nothing else on the frame takes it.
    void theResultsTakeTheTabKeyInRowOrder()
    {
        FrmResults* results = Frames::Results();
        QStringList names;
        QWidget* first = nullptr;
        for (QWidget* w = results->nextInFocusChain(); w && w != results; w = w->nextInFocusChain()) {
            if (!results->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (w == first)
                break;
            if (!first)
                first = w;
            names << Of(w)->text(QAccessible::Name);
        }
        QStringList rows;
        for (const ResultsLayout::Row& row : ResultsLayout::kRows)
            rows << QString::fromLatin1(row.description);
        QCOMPARE(names, rows);
        results->lblTotal()->setText("174.93");
        QCOMPARE(Of(results->lblTotal())->textInterface()->text(0, -1), QString("174.93"));
        QCOMPARE(Of(results->lblTotal())->role(), QAccessible::EditableText);
    }

    // The window of the frame in sight does not report the focus of a control inside it.
    void aFrameWindowLeavesTheFocusToItsControl()
    {
        FrmTIGTIS* frame = Frames::TIGTIS();
        QTRY_VERIFY(frame->cboYear()->hasFocus());
        QVERIFY(Of(frame->cboYear())->state().focused);
        QVERIFY(!Of(frame->subWindow())->state().focused);
        QCOMPARE(Of(frame->subWindow())->text(QAccessible::Name), QString("Time in Grade & Time in Service"));
        QCOMPARE(Of(frame->subWindow())->childCount(), 1);
    }
};

QTEST_MAIN(TestAccessibleObjects)
#include "tst_accessibleobjects.moc"
