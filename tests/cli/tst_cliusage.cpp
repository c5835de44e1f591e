// The command line as a script meets it: bad input, the ranking of all AFSCs, the table, the
// text sheet, help and version, and no display needed at all.
#include "clirun.h"
#include "../print/sheettools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The options every `score` run here starts from. Since a repeated option is refused (row "given
// twice"), a row that needs one of these missing or wrong can't use Score() and spells out its
// whole argument list.
const QStringList kRequired{"--year", "1998", "--rank", "SSgt", "--date-of-rank", "1997-12-21", "--tafms", "1996-06-01"};

// Puts `more` at the very end, which the row "value missing" relies on: Score({"--afsc"}) ends
// with --afsc, so no word is left to be its value.
QStringList Score(const QStringList& more) { return QStringList{"score"} + kRequired + more; }

// Runs the program and parses its standard output as an array or an object. A failed run only
// warns here: output that can't be parsed becomes an empty object, whose toArray() is empty too,
// so it is the caller's comparison that fails.
QJsonValue Json(const QStringList& arguments)
{
    const CliRun run = RunTvl98(arguments);
    if (!run.finished || run.status != 0 || !run.err.isEmpty())
        qWarning("%s", run.err.constData());
    return QJsonDocument::fromJson(run.out).isArray() ? QJsonValue(QJsonDocument::fromJson(run.out).array())
                                                       : QJsonValue(QJsonDocument::fromJson(run.out).object());
}

// A table cell of the text output, as a number.
double Number(const QJsonValue& value) { return value.toString().toDouble(); }

// Gives false when the file can't be opened or takes fewer bytes than given. The file is closed on
// return, so a program started afterwards finds the text in place.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A file that is missing and one that is empty both give an empty array, so callers must check by
// other means whether the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Run in a mount namespace of its own: an 8 KiB file system over the folder ($1), with the
// old sheet in it when $2 is 1 and the rest filled up; then the program ($3, its arguments
// after) writes its sheet there. Standard output: the program's, its status, what the
// folder holds and the old sheet, parted by the record separator.
const char* const kFullDiskScript =
    "set -u; dir=$1 old=$2 program=$3; shift 3\n"
    "mount -t tmpfs -o size=8k tvl98-full \"$dir\" || exit 97\n"
    "[ \"$old\" = 1 ] && printf 'old sheet' > \"$dir/keep.pdf\"\n"
    "head -c 100000 /dev/zero > \"$dir/filler\" 2>/dev/null\n"
    "\"$program\" \"$@\"; status=$?\n"
    "printf '\\036tvl98 status %d\\036' $status; ls -A \"$dir\"; printf '\\036'\n"
    "[ -f \"$dir/keep.pdf\" ] && cat \"$dir/keep.pdf\"\n"
    "exit 0\n";

// The environment with the stand-in for some system calls preloaded (failingcalls.cpp) and
// its settings; a sanitized program is told not to mind a library loaded before its runtime.
QProcessEnvironment WithCallsFailing(const QList<QPair<QString, QString>>& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", TVL_FAILING_CALLS);
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", (asan.isEmpty() ? QString() : asan + ':') + "verify_asan_link_order=0");
    for (const auto& [name, value] : settings)
        environment.insert(name, value);
    return environment;
}
} // namespace

class TestCliUsage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
private slots:
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("named");   // what the one line must name

        QTest::newRow("unknown option") << Score({"--foo", "1"}) << QStringList{"--foo", "--year", "--pdf"};
        QTest::newRow("no command options") << QStringList{"score"} << QStringList{"--year", "1990 to 2100"};
        QTest::newRow("missing rank") << QStringList{"score", "--year", "1998", "--date-of-rank", "1997-12-21",
                                                     "--tafms", "1997-12-21"}
                                      << QStringList{"--rank", "SSgt, TSgt or MSgt"};
        QTest::newRow("value missing") << Score({"--afsc"}) << QStringList{"--afsc", "all"};
        QTest::newRow("stray word") << Score({"1A0X1"}) << QStringList{"1A0X1", "--afsc"};
        QTest::newRow("rank") << QStringList{"score", "--year", "1998", "--rank", "Sgt", "--date-of-rank",
                                             "1997-12-21", "--tafms", "1997-12-21"}
                              << QStringList{"--rank", "\"Sgt\"", "SSgt, TSgt or MSgt"};
        for (const char* year : {"1989", "2101", "98", "1998.0", "abcd"})
            QTest::addRow("year %s", year)
                << QStringList{"score", "--year", year, "--rank", "SSgt", "--date-of-rank", "1997-12-21", "--tafms",
                               "1997-12-21"}
                << QStringList{"--year", QString("\"%1\"").arg(year), "1990 to 2100"};
        for (const char* date : {"1997-02-30", "1899-12-31", "2201-01-01", "21.12.1997", "1997-12-21x", ""})
            QTest::addRow("date %s", date)
                << QStringList{"score", "--year", "1998", "--rank", "SSgt", "--date-of-rank", date, "--tafms",
                               "1997-12-21"}
                << QStringList{"--date-of-rank", QString("\"%1\"").arg(date), "YYYY-MM-DD"};
        // A value with a line break at its end is refused, and the message stays one line, the
        // line break shown as '?'.
        QTest::newRow("year with a line break")
            << QStringList{"score", "--year", "1998\n", "--rank", "SSgt", "--date-of-rank", "1997-12-21", "--tafms",
                           "1997-12-21"}
            << QStringList{"--year", "\"1998?\"", "1990 to 2100"};
        QTest::newRow("date with a line break")
            << QStringList{"score", "--year", "1998", "--rank", "SSgt", "--date-of-rank", "1995-01-01\n", "--tafms",
                           "1997-12-21"}
            << QStringList{"--date-of-rank", "\"1995-01-01?\"", "YYYY-MM-DD"};
        QTest::newRow("cut-off with a line break") << Score({"--cutoff", "312.5\n"})
                                                   << QStringList{"--cutoff", "\"312.5?\""};
        // Characters that would act on the terminal show as '?', as in every line the program
        // writes about its environment: an escape and a CSI of C1.
        QTest::newRow("year with an escape")
            << QStringList{"score", "--year", "19\x1b[2J98", "--rank", "SSgt", "--date-of-rank", "1997-12-21", "--tafms",
                           "1997-12-21"}
            << QStringList{"--year", "\"19?[2J98\"", "1990 to 2100"};
        QTest::newRow("cut-off with a C1 CSI") << Score({"--cutoff", "31\u009b2J2"}) << QStringList{"--cutoff", "\"31?2J2\""};
        QTest::newRow("tafms") << QStringList{"score", "--year", "1998", "--rank", "SSgt", "--date-of-rank",
                                              "1997-12-21", "--tafms", "yesterday"}
                               << QStringList{"--tafms", "\"yesterday\"", "YYYY-MM-DD"};
        QTest::newRow("rating 6") << Score({"--epr", "5,6"}) << QStringList{"--epr", "\"5,6\"", "0 to 5"};
        QTest::newRow("rating -1") << Score({"--epr", "-1"}) << QStringList{"--epr", "\"-1\"", "0 to 5"};
        QTest::newRow("rating 4.5") << Score({"--epr", "4.5"}) << QStringList{"--epr", "\"4.5\"", "0 to 5"};
        QTest::newRow("empty rating") << Score({"--epr", "5,,4"}) << QStringList{"--epr", "\"5,,4\"", "0 to 5"};
        QTest::newRow("eleven ratings") << Score({"--epr", "1,1,1,1,1,1,1,1,1,1,1"})
                                        << QStringList{"--epr", "11 ratings", "at most ten"};
        // Blanks around a rating are refused, as around every other option's value.
        QTest::newRow("rating after a blank") << Score({"--epr", " 5"}) << QStringList{"--epr", "\" 5\"", "0 to 5"};
        QTest::newRow("rating before a blank") << Score({"--epr", "5 "}) << QStringList{"--epr", "\"5 \"", "0 to 5"};
        QTest::newRow("blank after a comma") << Score({"--epr", "5, 4"}) << QStringList{"--epr", "\"5, 4\"", "rating 2"};
        QTest::newRow("only a blank") << Score({"--epr", " "}) << QStringList{"--epr", "\" \"", "0 to 5"};
        QTest::newRow("year after a blank") << Score({}).replaceInStrings("1998", " 1998")
                                            << QStringList{"--year", "\" 1998\""};
        QTest::newRow("medal") << Score({"--medal", "Gold Star"})
                               << QStringList{"--medal", "\"Gold Star\"", "Medal of Honor", "Air Force Achievement Medal"};
        QTest::newRow("afsc") << Score({"--afsc", "1A0X9"}) << QStringList{"--afsc", "\"1A0X9\"", "cutoffs", "all"};
        QTest::newRow("cut-off letters") << Score({"--cutoff", "abc"})
                                         << QStringList{"--cutoff", "\"abc\"", "97, 96 or a decimal number"};
        QTest::newRow("cut-off exponent") << Score({"--cutoff", "3e2"}) << QStringList{"--cutoff", "\"3e2\""};
        QTest::newRow("cut-off comma") << Score({"--cutoff", "312,5"}) << QStringList{"--cutoff", "\"312,5\""};
        QTest::newRow("own cut-off with all") << Score({"--afsc", "all", "--cutoff", "312.5"})
                                              << QStringList{"--cutoff", "\"312.5\"", "all", "97 or 96"};
        QTest::newRow("format") << Score({"--format", "xml"}) << QStringList{"--format", "\"xml\"", "text or json"};
        QTest::newRow("csv is for the table") << Score({"--format", "csv"}) << QStringList{"--format", "\"csv\""};
        QTest::newRow("given twice") << Score({"--year", "1999"}) << QStringList{"--year", "1998", "1999"};
        QTest::newRow("empty pdf name") << Score({"--pdf", ""}) << QStringList{"--pdf"};
        QTest::newRow("cutoffs rank") << QStringList{"cutoffs", "--rank", "Amn"}
                                      << QStringList{"--rank", "\"Amn\"", "SSgt, TSgt or MSgt"};
        QTest::newRow("cutoffs format") << QStringList{"cutoffs", "--format", "yaml"}
                                        << QStringList{"--format", "\"yaml\"", "text, csv or json"};
        QTest::newRow("cutoffs option") << QStringList{"cutoffs", "--afsc", "1A0X1"}
                                        << QStringList{"--afsc", "--rank", "--format"};
        // Names match in any ASCII letter case only: Unicode folds the long s to s.
        QTest::newRow("rank with a long s") << QStringList{"score", "--year", "1998", "--rank", "\u017f\u017fgt",
                                                           "--date-of-rank", "1997-12-21", "--tafms", "1997-12-21"}
                                            << QStringList{"--rank", "SSgt, TSgt or MSgt"};
        QTest::newRow("medal with a long s") << Score({"--medal", "Silver \u017ftar"}) << QStringList{"--medal", "Silver Star"};
        QTest::newRow("code with a long s") << Score({"--afsc", "2\u017f0X1"}) << QStringList{"--afsc", "cutoffs"};
        // --help and --version take nothing more, like the commands.
        QTest::newRow("version with a word") << QStringList{"--version", "extra"} << QStringList{"\"extra\"", "none"};
        QTest::newRow("help with an option") << QStringList{"--help", "--bogus"} << QStringList{"\"--bogus\"", "none"};
        QTest::newRow("pdf to standard output with a format") << Score({"--pdf", "-", "--format", "json"})
                                                              << QStringList{"--pdf", "\"-\"", "--format"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, named);
        const CliRun run = RunTvl98(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, run.err.constData());
        QVERIFY2(run.err.startsWith("tvl98 " + arguments.first().toUtf8() + ": "), run.err.constData());
        for (const QString& name : named)
            QVERIFY2(QString::fromUtf8(run.err).contains(name), qPrintable(name + " in " + run.err));
    }

    // A first word that is no command and none of Qt's options is refused with the commands
    // named, at once: no window is tried (there is no display here, which would give 1).
    void unknownCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("misspelt command") << QStringList{"scores", "--year", "1998"};
        // Commands must be written in small letters, unlike ranks, which `cutoffs --rank tsgt`
        // shows are taken in any case.
        QTest::newRow("command in capitals") << QStringList{"Score"};
        QTest::newRow("a word") << QStringList{"1998"};
        QTest::newRow("unknown option") << QStringList{"--bogus"};
        // One dash is not enough for the long option, although the short form -h is accepted in
        // helpAndVersion().
        QTest::newRow("single-dash word") << QStringList{"-version"};
        QTest::newRow("Qt option with an equals sign it does not take") << QStringList{"-platform=offscreen"};
        // An empty first word is not the same as no word: it must be reported as an unknown
        // command with nothing between the quotes.
        QTest::newRow("empty word") << QStringList{""};
    }
    void unknownCommand()
    {
        QFETCH(QStringList, arguments);
        const CliRun run = RunTvl98(arguments, WithoutDisplay());
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith("tvl98: unknown command \"" + arguments.first().toUtf8() + "\"") &&
                     run.err.count('\n') == 1,
                 run.err.constData());
        // The one line must also tell the user what could have been typed instead.
        for (const char* command : {"score", "cutoffs", "--help", "--version"})
            QVERIFY2(run.err.contains(command), command);
    }

    // No DISPLAY, no platform asked for: the commands still work, and Qt never looks for a
    // platform plugin.
    void noDisplayNeeded_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("score") << Score({"--epr", "5", "--medal", "Air Medal"});
        QTest::newRow("score all") << Score({"--afsc", "all", "--format", "json"});
        QTest::newRow("score with a sheet") << Score({"--pdf", m_dir.filePath("no-display.pdf")});
        QTest::newRow("cutoffs") << QStringList{"cutoffs", "--format", "csv"};
        QTest::newRow("help") << QStringList{"--help"};
    }
    void noDisplayNeeded()
    {
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert("QT_DEBUG_PLUGINS", "1");
        const CliRun run = RunTvl98(arguments, environment);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());   // the plugin loader would have spoken
        QVERIFY(run.out.endsWith('\n'));
        if (const int pdf = arguments.indexOf("--pdf"); pdf >= 0)
            QCOMPARE(PdfStructureProblems(arguments.value(pdf + 1)), QString());

        environment.insert("LD_DEBUG", "files");
        const CliRun traced = RunTvl98(arguments, environment);
        QCOMPARE(traced.status, 0);
        QVERIFY(traced.err.contains("libQt6Core"));   // the trace itself works
        QVERIFY2(!traced.err.contains("/platforms/"), "a platform plugin was loaded");
        QCOMPARE(traced.out, run.out);
    }

    // The text sheet holds the JSON's figures, one line each, under the results frame's captions.
    void textSheetMatchesJson()
    {
        // The cut-off chosen here also sets a caption: with 96 the line must read "96 Cut-Off:".
        const QStringList more{"--epr", "5,4,4", "--medal", "Bronze Star", "--afsc", "2A5X1", "--cutoff", "96"};
        const QJsonObject json = Json(Score(more + QStringList{"--format", "json"})).toObject();
        const CliRun run = RunTvl98(Score(more));
        QCOMPARE(run.status, 0);
        const QStringList lines = QString::fromUtf8(run.out).split('\n');
        // The output ends with a line feed, so the split leaves an empty last piece. That is the
        // one extra in the count below: 11 captions give 12 pieces.
        QCOMPARE(lines.last(), QString());
        const QList<QPair<QString, QString>> expected{
            {"Cycle Year:", "year"},   {"Rank testing for:", "rank"},       {"AFSC testing in:", "afsc"},
            {"96 Cut-Off:", "cutoff"}, {"EPR Points:", "epr"},              {"Medal Points:", "medals"},
            {"Total Points:", "total"}, {"Time in Grade Points:", "tig"},   {"Time in Service Points:", "tis"},
            {"PFE Score Needed:", "pfe_needed"}, {"SKT Score Needed:", "skt_needed"}};
        QCOMPARE(lines.size(), expected.size() + 1);
        for (int i = 0; i < expected.size(); ++i) {
            // Caption and figure are at least two spaces apart, while the words of a caption have
            // one between them. "Cycle Year:   1998" thus splits into exactly "Cycle Year:" and
            // "1998".
            const QStringList parts = lines.at(i).split(QRegularExpression("  +"));
            // The JSON figures are strings, so this compares the digits as shown and not just
            // their numeric values.
            QCOMPARE(parts, (QStringList{expected.at(i).first, json.value(expected.at(i).second).toString()}));
        }
    }

    // --afsc all: every AFSC with a chosen cut-off that is not 0, lowest score needed first,
    // each row the sheet `score --afsc CODE` gives.
    void allAfscs_data()
    {
        // One row for each of the table's six columns. The number of zeros fixes the length of the
        // ranking: SSgt 97 has 24 of them, so 216 - 24 = 192 AFSCs must be ranked.
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<int>("zeros");   // cut-offs of 0 in the table's column
        QTest::newRow("SSgt 97") << "SSgt" << "97" << 24;
        QTest::newRow("SSgt 96") << "SSgt" << "96" << 23;
        QTest::newRow("TSgt 97") << "TSgt" << "97" << 33;
        QTest::newRow("TSgt 96") << "TSgt" << "96" << 30;
        QTest::newRow("MSgt 97") << "MSgt" << "97" << 31;
        QTest::newRow("MSgt 96") << "MSgt" << "96" << 30;
    }
    // Checks the ranking against two independent sources: the `cutoffs` table for which AFSCs
    // belong in it, and single `score --afsc CODE` runs for what a row holds.
    void allAfscs()
    {
        QFETCH(QString, rank);
        QFETCH(QString, cutOff);
        QFETCH(int, zeros);
        const QStringList args{"score",  "--year", "2001",   "--rank",  rank, "--date-of-rank", "1999-04-15",
                               "--tafms", "1990-10-01", "--epr", "5,5,4", "--medal", "Air Medal", "--cutoff", cutOff};
        const QJsonArray ranked = Json(args + QStringList{"--afsc", "all", "--format", "json"}).toArray();
        QCOMPARE(ranked.size(), 216 - zeros);

        const QJsonArray table = Json({"cutoffs", "--rank", rank, "--format", "json"}).toArray();
        // Builds the member name used by the table's JSON, for example "SSgt" and "97" to
        // "ssgt97".
        const QString column = rank.toLower() + cutOff;
        QStringList expectedCodes;
        for (const QJsonValue& row : table)
            if (Number(row[column]) != 0)
                expectedCodes << row["afsc"].toString();
        QStringList codes;
        int tiesOfOtherCutOffs = 0;   // equal scores shown for cut-offs that differ
        for (int i = 0; i < ranked.size(); ++i) {
            const QJsonValue row = ranked.at(i);
            codes << row["afsc"].toString();
            // Both scores needed are equal in a row, so checking the order by one of them covers
            // the other.
            QCOMPARE(row["pfe_needed"], row["skt_needed"]);
            if (i > 0) {
                const QJsonValue before = ranked.at(i - 1);
                QVERIFY(Number(before["pfe_needed"]) <= Number(row["pfe_needed"]));
                // Equal scores as shown go by code, whatever cut-off lies behind them.
                if (before["pfe_needed"] == row["pfe_needed"]) {
                    // Strictly smaller, so the same code listed twice in a row fails here too.
                    QVERIFY2(before["afsc"].toString() < row["afsc"].toString(),
                             qPrintable(before["afsc"].toString() + " before " + row["afsc"].toString()));
                    // The comparison counts as 0 or 1. Rows with the same cut-off naturally need
                    // the same score; only ties between different cut-offs, which look equal once
                    // rounded for display, test the order by code.
                    tiesOfOtherCutOffs += before["cutoff"] != row["cutoff"];
                }
            }
        }
        QVERIFY(tiesOfOtherCutOffs > 0);   // the ranking meets the case it must order
        // The ranking goes by score and the table has an order of its own, so both lists are
        // sorted before they are compared. The ranking's order was checked in the loop above; this
        // finds AFSCs that are missing, extra or doubled.
        std::sort(codes.begin(), codes.end());
        std::sort(expectedCodes.begin(), expectedCodes.end());
        QCOMPARE(codes, expectedCodes);

        // Every comparison starts another process, so only the first two rows and the last are
        // tried. The cast gives the list a single type, since size() is wider than int.
        for (const int i : {0, 1, static_cast<int>(ranked.size()) - 1}) {
            const QString code = ranked.at(i)["afsc"].toString();
            // Compares the whole object, so a member that is present in only one of the two forms
            // fails as well.
            QCOMPARE(QJsonValue(Json(args + QStringList{"--afsc", code, "--format", "json"}).toObject()), ranked.at(i));
        }

        // The text table: a header, then the same rows in the same order.
        const CliRun text = RunTvl98(args + QStringList{"--afsc", "all"});
        QCOMPARE(text.status, 0);
        QStringList lines = QString::fromUtf8(text.out).split('\n');
        QCOMPARE(lines.takeLast(), QString());
        // The captions contain single spaces, so the header is split at two or more. The rows
        // below have no spaces inside a field and can be split at every run of them.
        QCOMPARE(lines.takeFirst().split(QRegularExpression("  +")),
                 (QStringList{"AFSC", cutOff + " Cut-Off", "PFE Score Needed", "SKT Score Needed"}));
        QCOMPARE(lines.size(), ranked.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QJsonValue row = ranked.at(i);
            QCOMPARE(lines.at(i).split(' ', Qt::SkipEmptyParts),
                     (QStringList{row["afsc"].toString(), row["cutoff"].toString(), row["pfe_needed"].toString(),
                                  row["skt_needed"].toString()}));
            // Equal line lengths mean that the last column ends at the same place in each row,
            // however many digits its figures have.
            QCOMPARE(lines.at(i).size(), lines.first().size());   // the figures are right-aligned
        }
    }

    // The built-in table in its three forms; the rows as the table holds them.
    void cutOffsTable()
    {
        // The CSV is held against fixed lines first and then serves as the measure for the text
        // and JSON forms, so a wrong figure in either shows up as a difference from it.
        const CliRun csv = RunTvl98({"cutoffs", "--format", "csv"});
        QCOMPARE(csv.status, 0);
        QStringList lines = QString::fromUtf8(csv.out).split('\n');
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), 217);
        QCOMPARE(lines.at(0), QString("afsc,ssgt97,ssgt96,tsgt97,tsgt96,msgt97,msgt96"));
        // Figures carry no padding zeros: 356.6 is not written as 356.60, and a whole number such
        // as 377 has no point.
        QCOMPARE(lines.at(1), QString("00XXX,317.27,230.58,356.6,281.68,346.22,274.7"));
        QCOMPARE(lines.at(4), QString("1A1X1B,332.08,325.18,377,380.22,356.58,364.06"));
        // A 0 stays visible in this table, while `score --afsc all` leaves out the AFSCs that have
        // one in the chosen column.
        QCOMPARE(lines.at(19), QString("1N0X2,0,301.79,0,347.51,0,341.17"));
        QCOMPARE(lines.at(177).section(',', 0, 0), QString("4R0X2"));
        QCOMPARE(lines.at(216), QString("9S200,0,236.27,357.67,284.86,346.19,283.27"));

        const QJsonArray json = Json({"cutoffs", "--format", "json"}).toArray();
        const CliRun text = RunTvl98({"cutoffs"});
        QStringList textLines = QString::fromUtf8(text.out).split('\n');
        QCOMPARE(textLines.takeLast(), QString());
        QCOMPARE(textLines.takeFirst().split(QRegularExpression("  +")),
                 (QStringList{"AFSC", "SSgt 97", "SSgt 96", "TSgt 97", "TSgt 96", "MSgt 97", "MSgt 96"}));
        QCOMPARE(json.size(), 216);
        QCOMPARE(textLines.size(), 216);
        const QStringList names = lines.at(0).split(',');
        for (int row = 0; row < 216; ++row) {
            const QStringList fields = lines.at(row + 1).split(',');
            QCOMPARE(textLines.at(row).split(' ', Qt::SkipEmptyParts), fields);
            // The CSV header doubles as the list of JSON member names, which ties the names of the
            // two forms together.
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(json.at(row)[names.at(i)].toString(), fields.at(i));
        }

        // One rank: its two columns, in any letter case.
        const CliRun tsgt = RunTvl98({"cutoffs", "--rank", "tsgt", "--format", "csv"});
        QCOMPARE(tsgt.status, 0);
        const QStringList tsgtLines = QString::fromUtf8(tsgt.out).split('\n');
        // Only the code and the two columns of the rank remain, and the header is in small letters
        // however the rank was typed.
        QCOMPARE(tsgtLines.at(0), QString("afsc,tsgt97,tsgt96"));
        QCOMPARE(tsgtLines.at(3), QString("1A0X1,368.45,358.3"));
    }

    void helpAndVersion()
    {
        const CliRun help = RunTvl98({"--help"});
        QCOMPARE(help.status, 0);
        QCOMPARE(help.err, QByteArray());
        for (const char* option : {"score", "cutoffs", "--version", "--year", "--rank", "--date-of-rank", "--tafms",
                                   "--epr", "--medal", "--afsc", "--cutoff", "--format", "--pdf", "Medal of Honor",
                                   "Air Force Achievement Medal"})
            QVERIFY2(help.out.contains(option), option);
        QCOMPARE(RunTvl98({"score", "--help"}).out, help.out);
        // -h as --help, after a command as before it.
        for (const QStringList& arguments : {QStringList{"score", "-h"}, Score({"-h"}), QStringList{"cutoffs", "-h"}}) {
            const CliRun shortAfter = RunTvl98(arguments, WithoutDisplay());
            QCOMPARE(shortAfter.status, 0);
            QCOMPARE(shortAfter.out, help.out);
        }
        const CliRun shortHelp = RunTvl98({"-h"}, WithoutDisplay());
        QCOMPARE(shortHelp.status, 0);
        QCOMPARE(shortHelp.out, help.out);

        const CliRun version = RunTvl98({"--version"});
        QCOMPARE(version.status, 0);
        QVERIFY2(QRegularExpression("^tvl98 [0-9]+\\.[0-9]+\\.[0-9]+\\n$").match(QString::fromUtf8(version.out)).hasMatch(),
                 version.out.constData());
    }

    // The sheet as PDF: its text read back holds every caption and every figure of the JSON.
    void pdfSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        const QStringList more{"--epr", "5,3", "--medal", "Silver Star", "--afsc", "1W0X1", "--cutoff", "300.5"};
        const CliRun run = RunTvl98(Score(more + QStringList{"--format", "json", "--pdf", path}));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        const QJsonObject json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json.value("afsc").toString(), QString("1W0X1"));   // the output is there as without --pdf

        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        QVERIFY2(pdftotext.waitForFinished(60000), "pdftotext not found (package poppler-utils)");
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        for (const char* caption : {"Your Results!", "Cycle Year:", "Rank testing for:", "AFSC testing in:",
                                    "EPR Points:", "Medal Points:", "Total Points:"})
            QVERIFY2(text.contains(caption), caption);
        for (const char* member : {"year", "rank", "afsc", "tig", "tis", "epr", "medals", "total", "pfe_needed"})
            QVERIFY2(text.contains(' ' + json.value(member).toString() + ' '), member);
        // Under the panel, the cut-off it was counted with.
        QVERIFY2(text.contains("Counted with Your Cut-Off: 300.5"), qPrintable(text));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet.pdf"});
        QCOMPARE(PdfStructureProblems(path), QString());
    }

    // A score needed of 15 and of 300 digits is whole in the JSON and on the sheet: in its box
    // in smaller type, or under the panel when even that is too narrow.
    void wideFiguresWhole_data()
    {
        QTest::addColumn<QString>("cutOff");
        QTest::addColumn<bool>("inItsBox");
        QTest::newRow("15 digits") << "99999999999999" << true;
        QTest::newRow("400 digits") << "1" + QString(400, '0') << false;
    }
    void wideFiguresWhole()
    {
        QFETCH(QString, cutOff);
        QFETCH(bool, inItsBox);
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        const QJsonObject json = Json(Score({"--cutoff", cutOff, "--format", "json", "--pdf", path})).toObject();
        const QString needed = json.value("pfe_needed").toString();
        QVERIFY2(QRegularExpression("^[0-9]{14,}\\.[0-9]{2}$").match(needed).hasMatch(), qPrintable(needed));
        QCOMPARE(json.value("cutoff").toString(), cutOff);
        QString text = PdfText(path);
        if (inItsBox)
            QVERIFY2(text.contains("Needed: " + needed + ' '), qPrintable(text));
        text.remove(' ');
        QVERIFY2(text.contains("CountedwithYourCut-Off:" + cutOff), qPrintable(text));
        QCOMPARE(text.contains("PFEScoreNeeded,whole:" + needed), !inItsBox);
        QCOMPARE(text.contains("SKTScoreNeeded,whole:" + needed), !inItsBox);
    }

    // --pdf -: the sheet alone on standard output, the same bytes as the file.
    void pdfToStandardOutput()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        const QStringList more{"--epr", "4", "--afsc", "2A5X1", "--cutoff", "96"};
        QCOMPARE(RunTvl98(Score(more + QStringList{"--pdf", path})).status, 0);
        const CliRun run = RunTvl98(Score(more + QStringList{"--pdf", "-"}));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(run.out, file.readAll());
        QCOMPARE(PdfStructureProblems(path), QString());   // and so the bytes on standard output
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"sheet.pdf"});   // no file named "-"
    }

    // A write that fails only part of the way (a size limit on files, a full file system): the
    // old sheet stays as it was, a new one does not appear, no temporary file is left, and the
    // one line says why. Status 1, not success, and nothing on standard output. (A path that
    // cannot be written at all is refused by the sheet's writer: tests/print/tst_resultssheet.)
    void pdfWriteFailsPartWay_data()
    {
        QTest::addColumn<QString>("limit");   // "size": RLIMIT_FSIZE of 1 KiB; "full": an 8 KiB file system filled up
        QTest::addColumn<bool>("oldSheet");
        QTest::addColumn<QString>("reason");
        // The reasons are the system's own texts for the errors EFBIG and ENOSPC, so the message
        // must carry the true cause and not a general one.
        QTest::newRow("file size limit, old sheet") << "size" << true << "File too large";
        QTest::newRow("file size limit, new sheet") << "size" << false << "File too large";
        QTest::newRow("full file system, old sheet") << "full" << true << "No space left on device";
        QTest::newRow("full file system, new sheet") << "full" << false << "No space left on device";
    }
    // Sets up the failure in one of two ways, then brings both to the same values (out, left and
    // kept, next to err), so that the checks at the end serve all four rows.
    void pdfWriteFailsPartWay()
    {
        QFETCH(QString, limit);
        QFETCH(bool, oldSheet);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(oldSheet ? "keep.pdf" : "new.pdf");
        QProcess process;
        QStringList arguments = Score({"--pdf", path});
        QString program = TVL98_PROGRAM;
        if (limit == "size") {
            if (oldSheet)
                QVERIFY(WriteText(path, "old sheet"));
            // The modifier runs in the child between fork and exec. The limit therefore holds for
            // the program and not for this test, which still has to write files itself.
            process.setChildProcessModifier([] {
                const rlimit oneKiB{1024, 1024};
                setrlimit(RLIMIT_FSIZE, &oneKiB);
            });
        } else {
            // The small file system lives in a mount namespace of the child's own, so only
            // the child sees it; what it holds afterwards is reported by the script.
            const CliRun probe = RunProgram("unshare", {"--mount", "true"});
            if (!probe.finished || probe.status != 0)
                QSKIP(qPrintable("a private mount namespace needs root (CAP_SYS_ADMIN): " + probe.err.trimmed()));
            // After `sh -c` and the script, the next word becomes $0, here "sh". The folder is
            // thus $1, the flag $2 and the program $3; the script shifts those three away and
            // passes on the rest as the program's arguments.
            arguments = QStringList{"--mount", "sh", "-c", kFullDiskScript, "sh", dir.path(), oldSheet ? "1" : "0", program} +
                        arguments;
            // Must come after the list above, which still needs the real program's path.
            program = "unshare";
        }
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(60000));
        // Writing past the file size limit raises SIGXFSZ, which ends a process by default. A
        // normal exit shows that the program survived it and could report the error.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, "ended by a signal");
        const QByteArray err = process.readAllStandardError();
        QByteArray out = process.readAllStandardOutput();
        // Hidden files are listed too, because a temporary file left behind may well have a name
        // that starts with a dot.
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QByteArray kept = ReadAll(dir.filePath("keep.pdf"));
        if (limit == "full") {   // what the script saw inside the namespace
            // 97 is the script's own status for a mount that failed, in which case the program was
            // never started.
            if (process.exitCode() == 97)
                QSKIP(qPrintable("no small file system can be mounted here: " + err.trimmed()));
            QVERIFY2(out.contains("tvl98 status "), out.constData());
            // The script prints three separators, which makes four parts: the program's output,
            // its status, the folder's listing and the old sheet. The last part is there but empty
            // when there was no old sheet.
            const QList<QByteArray> parts = out.split('\x1e');
            QCOMPARE(parts.size(), 4);
            // The script ends with 0 whatever the program returned, so the program's own status
            // has to be read from the text.
            QCOMPARE(process.exitCode(), 0);
            // "tvl98 status 1" gives 1. Text that is no number would give 0 and fail the
            // comparison below.
            const int status = parts[1].mid(QByteArray("tvl98 status ").size()).trimmed().toInt();
            QCOMPARE(status, 1);
            // Replaces the listing taken outside, where the small file system can't be seen. `ls
            // -A` includes hidden names, as the QDir flags do.
            left = QString::fromUtf8(parts[2]).split('\n', Qt::SkipEmptyParts);
            // The filler is the script's own file, put there to use up the space.
            left.removeAll("filler");
            kept = parts[3];
            out = parts[0];
        } else {
            QCOMPARE(process.exitCode(), 1);
        }
        QCOMPARE(out, QByteArray());
        // The path is compared in the bytes the file system uses, and the system's reason must
        // follow it directly.
        QVERIFY2(err.startsWith("tvl98 score: cannot write " + QFile::encodeName(path) + ": " + reason.toUtf8()) &&
                     err.count('\n') == 1,
                 err.constData());
        // With an old sheet only that file may remain; without one the folder must be empty, with
        // neither half a sheet nor a temporary file.
        QCOMPARE(left, oldSheet ? QStringList{"keep.pdf"} : QStringList());
        if (oldSheet)
            QCOMPARE(kept, QByteArray("old sheet"));
    }

    // The program ended by a signal while its sheet is flushed to the disk: no file is left
    // behind, and an old sheet is as it was.
    void endedWhileTheSheetIsSynced_data()
    {
        QTest::addColumn<bool>("oldSheet");
        QTest::addColumn<bool>("unnamed");   // the file system makes unnamed files
        QTest::newRow("new sheet") << false << true;
        QTest::newRow("old sheet") << true << true;
        QTest::newRow("new sheet, no unnamed files") << false << false;
        QTest::newRow("old sheet, no unnamed files") << true << false;
    }
    void endedWhileTheSheetIsSynced()
    {
        QFETCH(bool, oldSheet);
        QFETCH(bool, unnamed);
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        if (oldSheet)
            QVERIFY(WriteText(path, "old sheet"));
        QProcess process;
        QList<QPair<QString, QString>> settings{{"TVL_TEST_TERM_AT_FSYNC", "1"}};
        if (!unnamed)
            settings.append(qMakePair(QString("TVL_TEST_NO_UNNAMED"), QString("1")));
        process.setProcessEnvironment(WithCallsFailing(settings));
        process.start(TVL98_PROGRAM, Score({"--pdf", path}));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);   // ended by the signal
        const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        if (unnamed) {
            // Ended at the sync: the sheet never had a name, and an old one is as it was.
            QCOMPARE(left, oldSheet ? QStringList{"sheet.pdf"} : QStringList());
            if (oldSheet)
                QCOMPARE(ReadAll(path), QByteArray("old sheet"));
        } else {
            // The signal waits until the named file has taken the sheet's place: the new sheet
            // is there, whole, and nothing else.
            QCOMPARE(left, QStringList{"sheet.pdf"});
            QCOMPARE(PdfStructureProblems(path), QString());
        }
    }

    // A replaced sheet whose owner, group or permissions cannot be given to the new one: the
    // old sheet stays, nothing is left, and the one line says why.
    void ownerOrModeNotKept_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("reason");
        QTest::newRow("permissions") << "fchmod" << "cannot give the new file the permissions of the old one";
        QTest::newRow("owner and group") << "fchown" << "cannot give the new file the owner and group of the old one";
    }
    void ownerOrModeNotKept()
    {
        QFETCH(QString, call);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("sheet.pdf");
        QVERIFY(WriteText(path, "old sheet"));
        if (call == "fchown") {
            // The owner is given only where it differs, and only root may give another's.
            if (geteuid() != 0)
                QSKIP("giving a sheet another user's owner needs root");
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        QProcess process;
        process.setProcessEnvironment(WithCallsFailing({{"TVL_TEST_FAIL", call}}));
        process.start(TVL98_PROGRAM, Score({"--pdf", path}));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(err == "tvl98 score: cannot write " + QFile::encodeName(path) + ": " + reason.toUtf8() +
                            " (Input/output error)\n",
                 err.constData());
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"sheet.pdf"});
        QCOMPARE(ReadAll(path), QByteArray("old sheet"));
    }

    // The figures are the same in every locale: the own cut-off is read with its point.
    void sameInEveryLocale()
    {
        const QStringList arguments = Score({"--cutoff", "312.5", "--epr", "4,5", "--format", "json"});
        const CliRun plain = RunTvl98(arguments);
        QCOMPARE(plain.status, 0);
        // For the check below: with a total of 112.5, the score needed would be (312.5 - 112.5) /
        // 2 = 100. Rounding to hundredths moves a figure by up to 0.005, and the small rest of the
        // tolerance allows for binary fractions.
        const QJsonDocument json = QJsonDocument::fromJson(plain.out);
        // Half the way from the total to 312.5, to the hundredth shown.
        QVERIFY(std::abs(Number(json["pfe_needed"]) - (312.5 - Number(json["total"])) / 2) <= 0.0051);
        // German and French write a decimal comma, so reading "312.5" or printing a figure by the
        // locale's rules would give an error or other bytes than the plain run.
        for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "ar_EG.UTF-8", "C"}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("LANG", locale);
            // LC_ALL overrides LANG and the single LC_ variables, so a setting inherited from the
            // machine can't hide the locale under test.
            environment.insert("LC_ALL", locale);
            QCOMPARE(RunTvl98(arguments, environment).out, plain.out);
            QCOMPARE(RunTvl98({"cutoffs"}, environment).out, RunTvl98({"cutoffs"}).out);
        }
    }

    // Output that cannot be written is a failure, not a success.
    void fullDisk()
    {
        QProcess process;
        // Every write to /dev/full fails for lack of space. Buffered output may meet that error
        // only when it is flushed, so the program has to check the flush as well before it reports
        // success.
        process.setStandardOutputFile("/dev/full");
        process.start(TVL98_PROGRAM, Score({}));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        // The prefix has no command name here, unlike the message about a sheet that can't be
        // written, which starts with "tvl98 score: ".
        QVERIFY2(err.startsWith("tvl98: cannot write the output: ") && err.count('\n') == 1, err.constData());
    }

    // Output to a pipe whose reader has gone ends the program by SIGPIPE, as the man page
    // says, without a word on standard error.
    void readerGone()
    {
        int ends[2];
        QVERIFY(::pipe(ends) == 0);
        ::close(ends[0]);
        QProcess process;
        process.setChildProcessModifier([write = ends[1]] { ::dup2(write, STDOUT_FILENO); });
        // The shell tells how the program ended: 141 is 128 + SIGPIPE.
        process.start("sh", {"-c", "\"$0\" cutoffs; echo $? >&2", TVL98_PROGRAM});
        const bool finished = process.waitForFinished(60000);
        ::close(ends[1]);
        QVERIFY(finished);
        QCOMPARE(process.readAllStandardError(), QByteArray::number(128 + SIGPIPE) + '\n');
    }
};

// Runs the tests under a QCoreApplication, so the test program itself needs no display either. The
// moc file is included after it because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCliUsage)
#include "tst_cliusage.moc"
