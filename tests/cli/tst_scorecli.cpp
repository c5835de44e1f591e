// `tvl98 score` against the frames: the same inputs go through the real program's command
// line and, in this process, through the frames as a user fills them in; every figure of
// the JSON must be the text the results frame (and the chosen cut-off box) shows.
#include "clirun.h"
#include "framefixture.h"

#include "factors/medals.h"
#include "shell/frames.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {
using Figures = QMap<QString, QString>;

// One data row's choices. The rows fill it by position, so the order of the fields is part of each
// row below; a new field goes at the end with a default, as otherCase does.
struct Inputs {
    QString year;
    QString rank;
    QDate dateOfRank;
    QDate tafms;
    QStringList ratings;    // report 1 first
    bool eprGiven = false;  // --epr passed even when empty
    QList<int> medals;      // one click each
    QString afsc;           // empty: no click in the list
    QString cutOff;         // empty: the frame's default; 97, 96 or an own number
    bool otherCase = false; // rank, code and medals typed in lower case
};

// Builds the command line in the form a user would type it. Options that stand for an untouched
// control are left out, so the program's own defaults are compared with the frames' starting
// state.
QStringList ScoreArguments(const Inputs& in)
{
    // Lower-cases rank, code and medal names when the row asks for it; with otherCase, "1W0X1A" is
    // passed as "1w0x1a".
    auto spell = [&in](const QString& text) { return in.otherCase ? text.toLower() : text; };
    QStringList arguments{"score",
                          "--year",
                          in.year,
                          "--rank",
                          spell(in.rank),
                          "--date-of-rank",
                          in.dateOfRank.toString(Qt::ISODate),
                          "--tafms",
                          in.tafms.toString(Qt::ISODate)};
    // Ratings {"5", "4"} become "5,4". With eprGiven and no ratings the option is followed by an
    // empty argument, which is a different input from leaving the option out.
    if (in.eprGiven || !in.ratings.isEmpty())
        arguments << "--epr" << in.ratings.join(',');
    // The option is repeated once per click, so {0, 0} passes the first medal's name twice. The
    // index into Medals() is also the number of the picture pressed in FromFrames().
    for (const int medal : in.medals)
        arguments << "--medal" << spell(QString::fromLatin1(Medals()[static_cast<std::size_t>(medal)].name));
    if (!in.afsc.isEmpty())
        arguments << "--afsc" << spell(in.afsc);
    if (!in.cutOff.isEmpty())
        arguments << "--cutoff" << in.cutOff;
    return arguments << "--format"
                     << "json";
}

// The entry must be spelled as in the list, capitals included: for a text it does not find,
// findText() gives -1, and setCurrentIndex(-1) clears the selection.
void Choose(QComboBox* list, const QString& entry) { list->setCurrentIndex(list->findText(entry)); }
} // namespace

// init() and cleanup() run around each data row, so a row meets a newly started program and no
// choices left by the row before.
class TestScoreCli : public QObject, ProgramPastWelcome {
    Q_OBJECT

    template <class T> T* Control(const QString& name) const { return Shown()->findChild<T*>(name); }
    void Next() const { ClickButton(Shown(), "Next"); }

    // The figures of the results frame after the user went the whole road with these inputs.
    Figures FromFrames(const Inputs& in)
    {
        // The steps follow the order of the frames, because Control() searches the frame that is
        // shown at that moment. The rank goes in with its normal capitals even when otherCase is
        // set.
        Choose(Control<QComboBox>("cboYear"), in.year);
        Choose(Control<QComboBox>("cboRank"), in.rank);
        Control<QCalendarWidget>("calTIG")->setSelectedDate(in.dateOfRank);
        Control<QCalendarWidget>("calTIS")->setSelectedDate(in.tafms);
        Next();
        // Report 1 is box 0. Boxes past the end of the ratings keep the value the frame gave them.
        for (int i = 0; i < in.ratings.size(); ++i)
            Choose(Control<QComboBox>(QString("cboEPR(%1)").arg(i)), in.ratings.at(i));
        Next();
        for (const int medal : in.medals)
            LeftPress(Control<QWidget>(QString("imgMedalColor(%1)").arg(medal)));
        Next();

        // Without a code the list keeps its starting choice, which the first data row expects to
        // be 00XXX.
        if (!in.afsc.isEmpty()) {
            auto* list = Control<QListWidget>("lstAFSC");
            QListWidgetItem* entry = list->findItems(in.afsc, Qt::MatchExactly).value(0);
            // The click below lands at a position inside the viewport, so the entry has to be
            // scrolled into view first.
            list->scrollToItem(entry);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
        }
        // "96" picks button 1, an empty text or "97" button 0, and anything else the own number:
        // "0" and "350.125" both give 2.
        const int choice = in.cutOff == "96" ? 1 : (in.cutOff.isEmpty() || in.cutOff == "97") ? 0 : 2;
        QTest::mouseClick(Control<QRadioButton>(QString("optChoice(%1)").arg(choice)), Qt::LeftButton);
        if (choice == 2) {
            auto* own = Control<QLineEdit>("txtCutOff(2)");
            // Clears what the box holds, so that the typed keys are the whole text and not an
            // addition to it.
            own->selectAll();
            QTest::keyClick(own, Qt::Key_Delete);
            QTest::keyClicks(own, in.cutOff);
        }
        // Read before Next(), while the frame with the cut-off boxes is still shown.
        const QString cutOff = Control<QLineEdit>(QString("txtCutOff(%1)").arg(choice))->text();
        Next();

        auto label = [this](const char* name) { return Control<QLabel>(QLatin1String(name))->text(); };
        // The keys are the names of the JSON fields; sameFiguresAsTheFrames() looks each of them
        // up in the program's output.
        return {{"year", label("lblCycleYear")}, {"rank", label("lblRank")},     {"afsc", label("lblAFSC")},
                {"cutoff", cutOff},              {"tig", label("lblTIG")},       {"tis", label("lblTIS")},
                {"epr", label("lblEPR")},        {"medals", label("lblMedal")},  {"total", label("lblTotal")},
                {"pfe_needed", label("lblPFE")}, {"skt_needed", label("lblSKT")}};
    }

private slots:
    void initTestCase() { InitTestEnvironment(); }
    void init() { QVERIFY(Start()); }
    void cleanup() { QVERIFY(Stop()); }

    void sameFiguresAsTheFrames_data()
    {
        QTest::addColumn<Inputs>("inputs");
        // Figures known from the program's rules, checked besides the frames' own.
        QTest::addColumn<Figures>("known");
        const QDate start(1997, 12, 21);   // where both calendars start

        QTest::newRow("as the frames start") << Inputs{"1998", "SSgt", start, start, {}, false, {}, {}, {}}
                                             << Figures{{"afsc", "00XXX"}, {"cutoff", "317.27"}, {"tig", "10.50"},
                                                        {"tis", "3.33"},   {"epr", ".00"},       {"medals", "0"}};
        // The figures add up by hand: 45.50 + 30.17 + 135.00 + 7 = 217.67, and the missing 317.27
        // - 217.67 = 99.60 is split evenly into 49.80 and 49.80.
        QTest::newRow("worked example, own cut-off")
            << Inputs{"1998", "SSgt", {1992, 1, 10}, {1984, 8, 1}, {"5"}, false, {6}, {}, "317.27"}
            << Figures{{"tig", "45.50"}, {"tis", "30.17"},      {"epr", "135.00"},    {"medals", "7"},
                       {"total", "217.67"}, {"pfe_needed", "49.80"}, {"skt_needed", "49.80"}};
        // The cycle year lies before both dates, which takes the points below zero.
        QTest::newRow("negative TIG and TIS points")
            << Inputs{"1990", "SSgt", start, start, {"3", "4"}, false, {9}, "1A0X1", "96"}
            << Figures{{"tig", "-37.50"}, {"tis", "-12.67"}, {"cutoff", "321.56"}};
        QTest::newRow("empty --epr") << Inputs{"1997", "TSgt", {1995, 3, 20}, {1990, 3, 15}, {}, true, {}, {}, {}}
                                     << Figures{{"tig", "20.50"}, {"tis", "16.83"}, {"epr", ".00"}};
        QTest::newRow("cap of 25, two Medals of Honor")
            << Inputs{"2005", "MSgt", {2001, 6, 14}, {1985, 2, 16}, {"5", "5", "4"}, false, {0, 0}, "8C000", "97"}
            << Figures{{"medals", "25"}, {"cutoff", "400.22"}};
        // The round brackets matter: QList<int>(26, 17) is 26 clicks on medal 17, while braces
        // would make a list of the two numbers 26 and 17.
        QTest::newRow("cap of 25, twenty-six clicks of 1")
            << Inputs{"2000", "TSgt", start, start, {}, false, QList<int>(26, 17), "1W0X1A", "96"}
            << Figures{{"medals", "25"}, {"cutoff", "339.71"}};
        QTest::newRow("ten reports, a gap, the 1996 cut-off")
            << Inputs{"2010", "TSgt", {2004, 8, 31}, {1992, 1, 1}, {"0", "4", "5", "0", "3", "5", "5", "1", "2", "4"},
                      false, {1, 13, 18}, "9S200", "96"}
            << Figures{{"cutoff", "284.86"}, {"medals", "15"}};
        // The dates and year of the first row give 10.50 + 3.33 again, so with 108.00 the total is
        // 121.83. An own cut-off of 0 is shown as 0 but leaves nothing to reach.
        QTest::newRow("own cut-off 0") << Inputs{"1998", "SSgt", start, start, {"4"}, false, {}, "2A5X1", "0"}
                                       << Figures{{"cutoff", "0"},          {"epr", "108.00"},
                                                  {"total", "121.83"},      {"pfe_needed", "No cut-off"},
                                                  {"skt_needed", "No cut-off"}};
        QTest::newRow("own cut-off with decimals")
            << Inputs{"2100", "MSgt", {2090, 12, 15}, {2080, 7, 16}, {"2", "3"}, false, {2, 16}, "4R0X2", "350.125"}
            << Figures{{"cutoff", "350.125"}};
        QTest::newRow("table cut-off of 0") << Inputs{"1998", "MSgt", start, start, {}, false, {}, "1N0X2", "97"}
                                            << Figures{{"cutoff", "0"}, {"pfe_needed", "No cut-off"}};
        QTest::newRow("no cut-off for the rank")
            << Inputs{"2003", "MSgt", {1999, 10, 1}, {1986, 4, 12}, {"5", "5"}, false, {9}, "1W0X1", "97"}
            << Figures{{"afsc", "1W0X1"}, {"cutoff", "0"}, {"pfe_needed", "No cut-off"}, {"skt_needed", "No cut-off"}};
        // The final true changes the command line alone; the JSON must still carry the frames'
        // spelling.
        QTest::newRow("any letter case")
            << Inputs{"1999", "TSgt", {1996, 2, 29}, {1988, 11, 30}, {"5", "4"}, false, {8, 12}, "1W0X1A", "97", true}
            << Figures{{"rank", "TSgt"}, {"afsc", "1W0X1A"}, {"cutoff", "343.33"}};
        QTest::newRow("edges of the calendars")
            << Inputs{"2100", "SSgt", {1900, 1, 1}, {2200, 12, 31}, {"1"}, false, {}, "9S200", "96"}
            << Figures{{"tig", "60.00"}};
    }
    void sameFiguresAsTheFrames()
    {
        QFETCH(Inputs, inputs);
        QFETCH(Figures, known);

        const CliRun run = RunTvl98(ScoreArguments(inputs));
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(run.out.endsWith('\n'));
        // Output that is not valid JSON gives an empty object here and fails at the count of keys
        // below.
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();

        const Figures frames = FromFrames(inputs);
        // Equal counts, together with finding every frame key below, mean the JSON has no extra
        // field either.
        QCOMPARE(json.keys().size(), frames.size());
        for (auto it = frames.cbegin(); it != frames.cend(); ++it) {
            // toString() turns a value that is not a string into an empty text, so the type is
            // checked first.
            QVERIFY2(json.value(it.key()).isString(), qPrintable(it.key()));
            QCOMPARE(json.value(it.key()).toString(), it.value());
        }
        // Checking the frames is enough, as the JSON has just been found equal to them.
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            QCOMPARE(frames.value(it.key()), it.value());
    }
};

// The frames are widgets and need the application object this macro creates.
QTEST_MAIN(TestScoreCli)
#include "tst_scorecli.moc"
