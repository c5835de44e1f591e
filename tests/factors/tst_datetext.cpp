// The date boxes' text: the locale's short date form with every two-digit year in full.
#include "factors/datetext.h"

#include <QDate>
#include <QTest>

// Checks four text functions against fixed tables and then against the locales Qt knows. Qt Test
// runs each slot with a matching _data slot once per row of its table, while the two locale sweeps
// run once and loop by themselves. The slots share no state, so a row can be added or a slot moved
// without touching the others.
class TestDateText : public QObject {
    Q_OBJECT

private slots:
    void pattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("full");
        QTest::newRow("en_US") << "M/d/yy" << "M/d/yyyy";
        QTest::newRow("year first") << "yy. M. d." << "yyyy. M. d.";
        QTest::newRow("already in full") << "dd/MM/yyyy" << "dd/MM/yyyy";
        QTest::newRow("in full, first") << "yyyy-MM-dd" << "yyyy-MM-dd";
        // Text in single quotes is literal in a date pattern, so only the unquoted yy grows.
        QTest::newRow("quoted text") << "d.MM.yy 'yy'." << "d.MM.yyyy 'yy'.";
        // A doubled quote inside quoted text is one literal quote mark and doesn't end the
        // quotation. The first yy is therefore still literal, and only the last one is a year.
        QTest::newRow("quote mark in quotes") << "'it''s yy' yy" << "'it''s yy' yyyy";
        // Outside quotes the doubled mark opens no quotation, so the yy on either side are both
        // years.
        QTest::newRow("quote mark outside") << "yy''yy" << "yyyy''yyyy";
        QTest::newRow("lone y, a literal") << "d y M" << "d y M";
        // Runs are judged whole: replacing each yy by itself would turn the yyyy into eight
        // letters.
        QTest::newRow("two years") << "yy/yyyy" << "yyyy/yyyy";
        QTest::newRow("no year") << "MM-dd" << "MM-dd";
        QTest::newRow("empty") << "" << "";
    }
    void pattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, full);
        QCOMPARE(FullYearPattern(pattern), full);
        QCOMPARE(FullYearPattern(full), full);   // never a second time longer
    }

    void text_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // Locales named by language and territory keep the expected texts independent of the
        // machine's own settings.
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("en_US 1997") << us << QDate(1997, 3, 21) << "3/21/1997";
        // With a two-digit year this row and the next would both end in 05.
        QTest::newRow("en_US 1905") << us << QDate(1905, 3, 21) << "3/21/1905";
        QTest::newRow("en_US 2005") << us << QDate(2005, 3, 21) << "3/21/2005";
        QTest::newRow("en_US first offered") << us << QDate(1900, 1, 1) << "1/1/1900";
        QTest::newRow("en_US last offered") << us << QDate(2200, 12, 31) << "12/31/2200";
        QTest::newRow("de_DE 1905") << german << QDate(1905, 3, 21) << "21.03.1905";
        QTest::newRow("de_DE 2005") << german << QDate(2005, 3, 21) << "21.03.2005";
        QTest::newRow("en_GB, in full already") << british << QDate(1905, 3, 21) << "21/03/1905";
    }
    void text()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(DateBoxText(date, locale), text);
    }

    // The calendar's day names leave the weekday to the column header.
    void withoutWeekday_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("rest");
        // The comma and space after the weekday go with it; when it comes last, as in "weekday
        // last", those before it go.
        QTest::newRow("en_US") << "dddd, MMMM d, yyyy" << "MMMM d, yyyy";
        QTest::newRow("en_GB") << "dddd, d MMMM yyyy" << "d MMMM yyyy";
        QTest::newRow("de_DE") << "dddd, d. MMMM yyyy" << "d. MMMM yyyy";
        QTest::newRow("weekday last") << "d MMMM yyyy, dddd" << "d MMMM yyyy";
        QTest::newRow("short weekday") << "ddd d MMM yyyy" << "d MMM yyyy";
        QTest::newRow("no separators") << "yyyy'年'M'月'd'日'dddd" << "yyyy'年'M'月'd'日'";
        QTest::newRow("quoted dddd") << "'dddd' d MMMM" << "'dddd' d MMMM";
        // Only runs of three or four d name a weekday; dd is the day's number and stays.
        QTest::newRow("day of month only") << "dd/MM/yyyy" << "dd/MM/yyyy";
        QTest::newRow("empty") << "" << "";
    }
    void withoutWeekday()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, rest);
        QCOMPARE(WithoutWeekdayPattern(pattern), rest);
    }

    // In every locale Qt knows, a day's name holds its day, month and year, and no weekday.
    void calendarDayInEveryLocale()
    {
        const QDate date(1995, 3, 20);   // a Monday
        QCOMPARE(CalendarDayText(date, QLocale(QLocale::English, QLocale::UnitedStates)), QString("March 20, 1995"));
        const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : locales) {
            const QString text = CalendarDayText(date, locale);
            // Qt numbers weekdays from 1 for Monday, the weekday of this date.
            QVERIFY2(!text.contains(locale.dayName(1, QLocale::LongFormat)), qPrintable(locale.name() + ": " + text));
            // With the weekday gone, March 20 and 21 differ only by the day's number, so equal
            // texts would mean it was lost.
            QVERIFY2(text != CalendarDayText(date.addDays(1), locale), qPrintable(locale.name()));
            // The locale writes the expected year itself, because some locales use digits other
            // than 0 to 9.
            QVERIFY2(text.contains(locale.toString(date, QStringLiteral("yyyy"))), qPrintable(locale.name()));
        }
    }

    // In every locale Qt knows, 1905 and 2005 read apart and the year shows in full.
    void everyLocale()
    {
        const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(locales.size() > 100);
        for (const QLocale& locale : locales) {
            const QString early = DateBoxText(QDate(1905, 3, 21), locale);
            const QString late = DateBoxText(QDate(2005, 3, 21), locale);
            QVERIFY2(early != late, qPrintable(locale.name()));
            QVERIFY2(early.contains(locale.toString(QDate(1905, 3, 21), QStringLiteral("yyyy"))), qPrintable(locale.name()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
