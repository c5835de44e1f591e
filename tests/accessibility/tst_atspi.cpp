// The program as a screen reader meets it: the optimised program on a desktop of its own
// (desktop.sh) with a session bus and an accessibility bus of its own (a11ybus.sh), read
// through AT-SPI as Orca reads it and driven by keys pressed on the X server. The checks
// follow one road, in order, from the welcome frame to the results and the information
// dialog; each one reads what a screen reader speaks at that step.
#include "atspiclient.h"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QTest>

namespace {
constexpr int kWait = 15000;   // ms; a loaded machine answers late, never wrongly

bool IsFocusOf(AtspiAccessible* object, const QString& role, const QString& name)
{
    return object && RoleOf(object) == role && NameOf(object) == name;
}

// A day of a calendar as its grid names it: the whole date, with the weekday left to the header.
QString LongDate(int year, int month, int day) { return QLocale().toString(QDate(year, month, day), "MMMM d, yyyy"); }
} // namespace

class TestAtspi : public QObject {
    Q_OBJECT

    AtspiClient m_client;
    QProcess m_program;
    AtspiAccessible* m_app = nullptr;

    // Presses keys and waits until the focus event of the object they lead to has come; no
    // other object may have been told the focus on the way, unless the way leads through one.
    enum Way { Straight, ThroughAnother };
    bool PressTo(const QString& keys, const QString& role, const QString& name, Way way = Straight)
    {
        const qsizetype before = m_client.events().size();
        if (!AtspiClient::Press(keys))
            return false;
        if (!QTest::qWaitFor([&] { return IsFocusOf(m_client.LastFocus(), role, name); }, kWait))
            return false;
        for (qsizetype i = before; i < m_client.events().size(); ++i) {
            const SeenEvent& event = m_client.events().at(i);
            if (way == Straight && event.type == QLatin1String("focus:") && !IsFocusOf(event.source, role, name)) {
                qWarning("%s went to %s '%s' on the way", qPrintable(keys), qPrintable(event.role), qPrintable(event.name));
                return false;
            }
        }
        return true;
    }
    // What the notifications said since the events were last cleared.
    QStringList Told() const
    {
        QStringList told;
        for (const SeenEvent& event : m_client.EventsOf("object:state-changed:showing"))
            if (event.role == QLatin1String("notification") && event.detail1 == 1)
                told << event.name;
        return told;
    }
    bool WaitTold(const QString& message)
    {
        return QTest::qWaitFor([&] { return Told().contains(message); }, kWait);
    }
    // The objects below the application that report the focus: the focused control and, in
    // a grid or a list, its active item.
    bool FocusedAre(const QStringList& rolesAndNames)
    {
        const QStringList focused = FocusedBelow(m_app);
        if (focused == rolesAndNames)
            return true;
        qWarning("objects with the focus: %s", qPrintable(focused.join(" | ")));
        return false;
    }
    // The selection and caret events of the object of this name since the events were cleared.
    QStringList TextEventsOf(const QString& name) const
    {
        QStringList seen;
        for (const SeenEvent& event : m_client.events())
            if (event.name == name && (event.type.startsWith("object:text-selection-changed") ||
                                       event.type.startsWith("object:text-caret-moved")))
                seen << event.type;
        return seen;
    }
    QString FocusInfo() const
    {
        AtspiAccessible* focus = m_client.LastFocus();
        return focus ? RoleOf(focus) + " '" + NameOf(focus) + "'" : QString("no focus event");
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString program = qEnvironmentVariable("TVL98_PROGRAM");
        QVERIFY2(!program.isEmpty(), "TVL98_PROGRAM names the program to check");
        m_program.setProgram(program);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start();
        QVERIFY(m_program.waitForStarted(kWait));
        QVERIFY(QTest::qWaitFor([&] { return (m_app = m_client.Application("TVL98")) != nullptr; }, kWait));
        QVERIFY2(QTest::qWaitFor([&] { return IsFocusOf(m_client.LastFocus(), "push button", "Ok"); }, kWait),
                 qPrintable(FocusInfo()));
    }

    void cleanupTestCase()
    {
        if (m_app)
            g_object_unref(m_app);
        m_program.terminate();
        if (!m_program.waitForFinished(kWait))
            m_program.kill();
        m_program.waitForFinished(kWait);
    }

    // Tab goes from Exit back to Ok, not through the welcome frame's window, which would be
    // announced as a frame of its own.
    void tabGoesRoundTheWelcomeFrame()
    {
        m_client.ClearEvents();
        QVERIFY2(PressTo("Tab", "push button", "Exit"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Tab", "push button", "Ok"), qPrintable(FocusInfo()));
        QStringList focusEvents;
        for (const SeenEvent& event : m_client.EventsOf("focus:"))
            focusEvents << event.role + " " + event.name;
        QVERIFY2(focusEvents == (QStringList{"push button Exit", "push button Ok"}), qPrintable(focusEvents.join(" | ")));
        QVERIFY(FocusedAre({"push button Ok"}));
    }

    // Ok fills the cut-off table while pbar1 runs through 215 values: a screen reader hears
    // where the bar ends, and then the first control of the first frame, nothing between.
    void fillTellsTheBarOnceAndTheFirstControl()
    {
        m_client.ClearEvents();
        QVERIFY2(PressTo("Return", "combo box", "1998"), qPrintable(FocusInfo()));
        int barValues = 0;
        for (const SeenEvent& event : m_client.EventsOf("object:property-change:accessible-value"))
            barValues += event.role == QLatin1String("progress bar");
        QVERIFY2(barValues >= 1 && barValues <= 3, qPrintable(QString("%1 value events of the bar").arg(barValues)));
        QStringList focusEvents;
        for (const SeenEvent& event : m_client.EventsOf("focus:"))
            focusEvents << event.role + " " + event.name;
        QVERIFY2(focusEvents == QStringList{"combo box 1998"}, qPrintable(focusEvents.join(" | ")));
    }

    void oneObjectHasTheFocus()
    {
        QVERIFY(FocusedAre({"combo box 1998"}));
    }

    // Up on the closed year list changes the year: the list tells its new value, and the
    // points it changes are told after it.
    void aYearChangeIsTold()
    {
        m_client.ClearEvents();
        QVERIFY(AtspiClient::Press("Up"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (const SeenEvent& event : m_client.EventsOf("object:property-change:accessible-value"))
                    if (event.role == QLatin1String("combo box") && event.name == QLatin1String("1997"))
                        return true;
                return false;
            },
            kWait));
        QVERIFY2(WaitTold("TIG Points 4.50, TIS Points 1.33"), qPrintable(Told().join(" | ")));
        // A year chosen in the open drop-down is told once, by the focus coming back to the
        // list as Return closes it; Down on the closed list goes back to 1997.
        QVERIFY2(PressTo("alt+Down", "list", "", ThroughAnother), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Up", "list item", "1996"), qPrintable(FocusInfo()));
        m_client.ClearEvents();
        QVERIFY2(PressTo("Return", "combo box", "1996"), qPrintable(FocusInfo()));
        QVERIFY2(WaitTold("TIG Points -1.50, TIS Points -.67"), qPrintable(Told().join(" | ")));
        QStringList told;
        for (const SeenEvent& event : m_client.events())
            if (event.role == QLatin1String("combo box") &&
                (event.type == QLatin1String("focus:") || event.type == QLatin1String("object:property-change:accessible-value")))
                told << event.type;
        QVERIFY2(told == QStringList{"focus:"}, qPrintable(told.join(" | ")));
        QVERIFY(AtspiClient::Press("Down"));
        QVERIFY2(WaitTold("TIG Points 4.50, TIS Points 1.33"), qPrintable(Told().join(" | ")));
    }

    // A read-only box gives its whole text as one run of attributes and reports no selection
    // that leaves part of it out, also right after the Tab key selected it.
    void aReadOnlyBoxIsReadWhole()
    {
        for (const auto& [role, name] : {std::pair{"push button", "Information on Year Testing"},
                                         std::pair{"combo box", "SSgt"}, std::pair{"text", "TIG Date"},
                                         std::pair{"text", "TIG Points"}})
            QVERIFY2(PressTo("Tab", role, name), qPrintable(FocusInfo()));
        AtspiAccessible* box = m_client.LastFocus();
        QVERIFY(HasState(box, ATSPI_STATE_READ_ONLY));
        QCOMPARE(TextOf(box), QString("4.50"));
        QCOMPARE(AttributeRunAt(box, 0), qMakePair(0, 4));
        AtspiText* text = atspi_accessible_get_text_iface(box);
        QVERIFY(text);
        const int selections = atspi_text_get_n_selections(text, nullptr);
        for (int i = 0; i < selections; ++i) {
            AtspiRange* selection = atspi_text_get_selection(text, i, nullptr);
            const QPair<int, int> range(selection->start_offset, selection->end_offset);
            g_free(selection);
            QCOMPARE(range, qMakePair(0, 4));
        }
        g_object_unref(text);
    }

    // The calendar's grid is named after its calendar; the day with the focus is the whole
    // date, under the column header of its weekday, and the only object with the focus.
    void theDateOfRankCalendarTellsItsDays()
    {
        QVERIFY2(PressTo("Tab", "table cell", LongDate(1997, 12, 21)), qPrintable(FocusInfo()));
        AtspiAccessible* day = m_client.LastFocus();
        AtspiAccessible* grid = ParentOf(day);
        QCOMPARE(NameOf(grid), QString("Date of Rank"));
        AtspiTable* table = atspi_accessible_get_table_iface(grid);
        QVERIFY(table);
        QCOMPARE(atspi_table_get_n_columns(table, nullptr), 7);
        QCOMPARE(atspi_table_get_n_rows(table, nullptr), 6);
        const int column = atspi_table_get_column_at_index(table, atspi_accessible_get_index_in_parent(day, nullptr), nullptr);
        AtspiAccessible* header = atspi_table_get_column_header(table, column, nullptr);
        QCOMPARE(NameOf(header), QString("Sunday"));
        // The header tells the weekday as the column changes; the day does not tell it again.
        QVERIFY2(!NameOf(day).contains("Sunday"), qPrintable(NameOf(day)));
        g_object_unref(header);
        g_object_unref(table);
        g_object_unref(grid);
        QVERIFY(FocusedAre({"panel Date of Rank", "table cell " + LongDate(1997, 12, 21)}));

        m_client.ClearEvents();
        QVERIFY2(PressTo("Left", "table cell", LongDate(1997, 12, 20)), qPrintable(FocusInfo()));
        // A month back: another day, told with its month, and the points it gives.
        QVERIFY2(PressTo("Prior", "table cell", LongDate(1997, 11, 20)), qPrintable(FocusInfo()));
        QVERIFY2(WaitTold("TIG Points 5.00"), qPrintable(Told().join(" | ")));
    }

    void theTafmsCalendarIsNamedToo()
    {
        for (const auto& [role, name] : {std::pair{"text", "TIS Date"}, std::pair{"text", "TIS Points"}})
            QVERIFY2(PressTo("Tab", role, name), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Tab", "table cell", LongDate(1997, 12, 21)), qPrintable(FocusInfo()));
        AtspiAccessible* grid = ParentOf(m_client.LastFocus());
        QCOMPARE(NameOf(grid), QString("TAFMS Date"));
        g_object_unref(grid);
    }

    // The pop-up menu is a menu of menu items. Opened from the keyboard (Shift+F10 or the Menu
    // key) it stands on its first item, which is told as it opens; as it closes, the focus
    // comes back to where it was. Opening and closing it activates no window.
    void thePopupMenuTellsItsFirstItem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Shift+F10") << "shift+F10";
        QTest::newRow("Menu") << "Menu";
    }
    void thePopupMenuTellsItsFirstItem()
    {
        QFETCH(QString, key);
        m_client.ClearEvents();
        QVERIFY2(PressTo(key, "menu item", "Next Frame"), qPrintable(FocusInfo()));
        AtspiAccessible* menu = ParentOf(m_client.LastFocus());
        QCOMPARE(RoleOf(menu), QString("popup menu"));
        QCOMPARE(NameOf(menu), QString("Controls"));
        g_object_unref(menu);
        // The arrow keys stop on the disabled items too, which say so.
        QVERIFY2(PressTo("Down", "menu item", "Previous Frame"), qPrintable(FocusInfo()));
        QVERIFY(!HasState(m_client.LastFocus(), ATSPI_STATE_ENABLED));
        QVERIFY2(PressTo("Down", "menu item", "Exit"), qPrintable(FocusInfo()));
        QVERIFY(HasState(m_client.LastFocus(), ATSPI_STATE_ENABLED));
        QVERIFY2(PressTo("Down", "menu item", "Print"), qPrintable(FocusInfo()));
        QVERIFY(!HasState(m_client.LastFocus(), ATSPI_STATE_ENABLED));
        QVERIFY2(PressTo("Escape", "table cell", LongDate(1997, 12, 21)), qPrintable(FocusInfo()));
        QVERIFY(!QTest::qWaitFor([&] { return !m_client.EventsOf("window:activate").isEmpty(); }, 500));
    }

    // A press on a medal tells the new total, and that the total stands at the cap.
    void aMedalTellsTheTotal()
    {
        QVERIFY2(PressTo("alt+Right", "combo box", "0"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("alt+Right", "push button", "Medal of Honor"), qPrintable(FocusInfo()));
        m_client.ClearEvents();
        QVERIFY(AtspiClient::Press("space"));
        QVERIFY2(WaitTold("Total Medal Points 15"), qPrintable(Told().join(" | ")));
        QVERIFY(AtspiClient::Press("space"));
        QVERIFY2(WaitTold("Total Medal Points 25, the most medals count for"), qPrintable(Told().join(" | ")));
        // A press at the cap leaves the total as it was: nothing to tell. (The notification
        // would come before the focus that the next key moves.)
        m_client.ClearEvents();
        QVERIFY(AtspiClient::Press("space"));
        QVERIFY2(PressTo("Tab", "push button", "Air Force Cross"), qPrintable(FocusInfo()));
        QVERIFY2(Told().isEmpty(), qPrintable(Told().join(" | ")));
    }

    // The AFSC list says which entry is current when it gets the focus: with the frame, and
    // when the Tab key comes back to it. Without the focus, no entry reports it.
    void theListTellsItsCurrentEntry()
    {
        QVERIFY2(PressTo("alt+Right", "list item", "00XXX"), qPrintable(FocusInfo()));
        QVERIFY(FocusedAre({"list List of AFSC's", "list item 00XXX"}));
        QVERIFY2(PressTo("shift+Tab", "text", "Your Cut-Off"), qPrintable(FocusInfo()));
        QVERIFY(FocusedAre({"text Your Cut-Off"}));
        QVERIFY2(PressTo("Tab", "list item", "00XXX"), qPrintable(FocusInfo()));
        // End and Home choose the last and the first code at once, told with their cut-offs.
        m_client.ClearEvents();
        QVERIFY2(PressTo("End", "list item", "9S200"), qPrintable(FocusInfo()));
        QVERIFY2(WaitTold("97 Cut-Off 0, 96 Cut-Off 236.27, AFSC testing in 9S200"), qPrintable(Told().join(" | ")));
        QVERIFY2(PressTo("Home", "list item", "00XXX"), qPrintable(FocusInfo()));
        QVERIFY2(WaitTold("97 Cut-Off 317.27, 96 Cut-Off 230.58, AFSC testing in 00XXX"), qPrintable(Told().join(" | ")));
    }

    // The own cut-off: typing in it chooses it, and a screen reader hears so. Coming back to
    // the box, its text is one run of attributes, read whole as shown; leaving it, by Tab or
    // to the next frame, tells nothing more of its selection or caret. Up and Down move the
    // choice as Left and Right do.
    void theOwnCutOffIsReadAsShown()
    {
        QVERIFY2(PressTo("shift+Tab", "text", "Your Cut-Off"), qPrintable(FocusInfo()));
        m_client.ClearEvents();
        QVERIFY(AtspiClient::Type("350.5"));
        QVERIFY2(WaitTold("Use Your Cut-Off selected"), qPrintable(Told().join(" | ")));
        m_client.ClearEvents();
        QVERIFY2(PressTo("Tab", "list item", "00XXX"), qPrintable(FocusInfo()));
        QVERIFY2(TextEventsOf("Your Cut-Off").isEmpty(), qPrintable(TextEventsOf("Your Cut-Off").join(" | ")));
        QVERIFY2(PressTo("shift+Tab", "text", "Your Cut-Off"), qPrintable(FocusInfo()));
        AtspiAccessible* box = m_client.LastFocus();
        QVERIFY(HasState(box, ATSPI_STATE_EDITABLE));
        QCOMPARE(TextOf(box), QString("350.5"));
        for (int offset : {0, 2, 4})
            QCOMPARE(AttributeRunAt(box, offset), qMakePair(0, 5));

        QVERIFY2(PressTo("shift+Tab", "radio button", "Use Your Cut-Off"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Up", "radio button", "Use 97 Cut-Off"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Down", "radio button", "Use Your Cut-Off"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Up", "radio button", "Use 97 Cut-Off"), qPrintable(FocusInfo()));
        QVERIFY(HasState(m_client.LastFocus(), ATSPI_STATE_CHECKED));
        for (const auto& [role, name] : {std::pair{"text", "97 Cut-Off"}, std::pair{"text", "Your Cut-Off"}})
            QVERIFY2(PressTo("Tab", role, name), qPrintable(FocusInfo()));
        m_client.ClearEvents();
        QVERIFY2(PressTo("alt+Right", "text", "Cycle Year"), qPrintable(FocusInfo()));
        QVERIFY2(TextEventsOf("Your Cut-Off").isEmpty(), qPrintable(TextEventsOf("Your Cut-Off").join(" | ")));
    }

    // Every value of the results takes the Tab key, named by its caption.
    void theResultsAreReachedByTab()
    {
        const QList<QPair<QString, QString>> values{
            {"Cycle Year", "1997"},           {"Rank testing for", "SSgt"},  {"AFSC testing in", "00XXX"},
            {"EPR Points", ".00"},            {"Medal Points", "25"},        {"Total Points", "31.33"},
            {"Time in Grade Points", "5.00"}, {"Time in Service Points", "1.33"},
            {"PFE Score Needed", "142.97"},   {"SKT Score Needed", "142.97"},
        };
        QVERIFY2(IsFocusOf(m_client.LastFocus(), "text", values.first().first), qPrintable(FocusInfo()));
        QList<QPair<QString, QString>> heard;
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0)
                QVERIFY2(PressTo("Tab", "text", values[i].first), qPrintable(FocusInfo()));
            AtspiAccessible* value = m_client.LastFocus();
            heard.append({NameOf(value), TextOf(value)});
            QVERIFY(HasState(value, ATSPI_STATE_READ_ONLY));
            QVERIFY(FocusedAre({"text " + values[i].first}));
        }
        QCOMPARE(heard, values);
        QVERIFY2(PressTo("Tab", "text", values.first().first), qPrintable(FocusInfo()));
    }

    // The information text has a caret that the arrow keys move line by line.
    void theInformationTextHasACaret()
    {
        QVERIFY2(PressTo("shift+F10", "menu item", "Previous Frame"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Up", "menu item", "Next Frame"), qPrintable(FocusInfo()));
        QVERIFY2(PressTo("Up", "menu item", "Information "), qPrintable(FocusInfo()));
        // The menu gives the focus back to the frame as it closes, then the dialog takes it.
        QVERIFY2(PressTo("Return", "text", "Information on TVL98", ThroughAnother), qPrintable(FocusInfo()));
        AtspiAccessible* info = m_client.LastFocus();
        AtspiText* text = atspi_accessible_get_text_iface(info);
        QVERIFY(text);
        QCOMPARE(atspi_text_get_caret_offset(text, nullptr), 0);
        m_client.ClearEvents();
        QVERIFY(AtspiClient::Press("Down"));
        QVERIFY(QTest::qWaitFor([&] { return !m_client.EventsOf("object:text-caret-moved").isEmpty(); }, kWait));
        const int caret = atspi_text_get_caret_offset(text, nullptr);
        AtspiTextRange* line = atspi_text_get_text_at_offset(text, caret, ATSPI_TEXT_BOUNDARY_LINE_START, nullptr);
        QVERIFY(line);
        QVERIFY2(QString::fromUtf8(line->content).startsWith("what I would need"),
                 qPrintable(QString("caret %1, line '%2'").arg(caret).arg(line->content)));
        g_free(line->content);
        g_free(line);
        QVERIFY(AtspiClient::Press("ctrl+End"));
        const int count = atspi_text_get_character_count(text, nullptr);
        QVERIFY(QTest::qWaitFor([&] { return atspi_text_get_caret_offset(text, nullptr) == count; }, kWait));
        QVERIFY(HasState(info, ATSPI_STATE_READ_ONLY));
        g_object_unref(text);
        QVERIFY2(PressTo("Escape", "text", "Cycle Year"), qPrintable(FocusInfo()));
    }
};

QTEST_GUILESS_MAIN(TestAtspi)
#include "tst_atspi.moc"
