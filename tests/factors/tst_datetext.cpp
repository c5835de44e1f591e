// The date boxes' text: the locale's short date form with every two-digit year in full.
#include "factors/datetext.h"

#include <QDate>
#include <QTest>

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending.
class TestDateText : public QObject {
    Q_OBJECT

private slots:
    void pattern_data()
    {
        // The columns must exist before the first row, and their names and types must match what
        // QFETCH asks for in pattern().
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("full");
        QTest::newRow("en_US") << "M/d/yy" << "M/d/yyyy";
        QTest::newRow("year first") << "yy. M. d." << "yyyy. M. d.";
        QTest::newRow("already in full") << "dd/MM/yyyy" << "dd/MM/yyyy";
        QTest::newRow("in full, first") << "yyyy-MM-dd" << "yyyy-MM-dd";
        QTest::newRow("quoted text") << "d.MM.yy 'yy'." << "d.MM.yyyy 'yy'.";
        // Inside quotes, a doubled quote mark stands for one mark and doesn't end the quoted text,
        // so the first yy stays literal and just the last one grows.
        QTest::newRow("quote mark in quotes") << "'it''s yy' yy" << "'it''s yy' yyyy";
        // Outside quotes, the same two marks are a literal quote mark and open no quoted text, so
        // the yy on both sides grows.
        QTest::newRow("quote mark outside") << "yy''yy" << "yyyy''yyyy";
        QTest::newRow("lone y, a literal") << "d y M" << "d y M";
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
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("en_US 1997") << us << QDate(1997, 3, 21) << "3/21/1997";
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

    // In every locale Qt knows, 1905 and 2005 read apart and the year shows in full.
    void everyLocale()
    {
        const QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        // Keeps the test from passing on an empty or very short list, where the loop would check
        // little or nothing.
        QVERIFY(locales.size() > 100);
        for (const QLocale& locale : locales) {
            const QString early = DateBoxText(QDate(1905, 3, 21), locale);
            const QString late = DateBoxText(QDate(2005, 3, 21), locale);
            QVERIFY2(early != late, qPrintable(locale.name()));
            // The locale writes the expected year itself, because some locales use digits other
            // than 0 to 9 and a fixed "1905" would not be found in their text.
            QVERIFY2(early.contains(locale.toString(QDate(1905, 3, 21), QStringLiteral("yyyy"))), qPrintable(locale.name()));
        }
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
