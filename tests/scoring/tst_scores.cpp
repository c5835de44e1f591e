/*
 * Checks the arithmetic from cut-off and factor texts to result texts: how a float cut-off is
 * written, how a typed one is read back, which of three boxes counts and what total and needed
 * score follow. Data slots supply rows of input and expected output, and the slots of the same
 * name without _data run once per row. Text reading is compared bit for bit through Bits, while
 * other doubles go through QCOMPARE. Later tests build on earlier functions: ComputeResults gets
 * its cut-off from ChosenCutOff, and its worked example starts from a text made by CutOffText.
 */
#include "factors/pointstext.h"
#include "scoring/cutofftext.h"
#include "scoring/scores.h"

#include <QRegularExpression>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

using CutOffTexts = std::array<QString, 3>;
// Lets a test table hold this type as a column and QFETCH take it out again. The alias is needed
// here: the macro takes one argument, and the comma in std::array<QString, 3> would split it in
// two.
Q_DECLARE_METATYPE(CutOffTexts)

class TestScores : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a data slot by its name alone, the test's name plus _data. Rename one without
    // the other and the rows no longer reach the test. Slots run in the order declared here.
    void cutOffText_data();
    void cutOffText();
    // Has no data slot, as it works out its own cases in a loop.
    void cutOffTextShowsTableValuesAsListed();
    void ownCutOffToNumber_data();
    void ownCutOffToNumber();
    void ownCutOffInTheLocalesWriting_data();
    void ownCutOffInTheLocalesWriting();
    void chosenCutOff_data();
    void chosenCutOff();
    void chosenCutOffFollowsTheDefaultLocale();
    void computeResults_data();
    void computeResults();
    void hugeOwnCutOffGivesSaneTexts_data();
    void hugeOwnCutOffGivesSaneTexts();
};

// The expected texts have at most seven significant digits, no trailing zeros after the point and
// no exponent, however large or small the number.
void TestScores::cutOffText_data()
{
    // Values streamed into a row must have exactly the column's type, hence the f on the literals
    // below; a plain 377.0 would be a double and stop the test program.
    QTest::addColumn<float>("cutOff");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 377.0f << "377";
    QTest::newRow("one decimal") << 356.6f << "356.6";
    QTest::newRow("two decimals") << 317.27f << "317.27";
    // The nearest float is about 214.1499939, a little under the listed value, so cutting off
    // digits instead of rounding would show 214.14.
    QTest::newRow("held below") << 214.15f << "214.15";
    // The opposite case: the nearest float is about 400.2200012, and the excess must not show.
    QTest::newRow("held above") << 400.22f << "400.22";
    QTest::newRow("368.45") << 368.45f << "368.45";
    QTest::newRow("358.3") << 358.3f << "358.3";
    QTest::newRow("no cut-off") << 0.0f << "0";
    // Zero loses its sign, while the negative number in the next row keeps it.
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("negative") << -356.6f << "-356.6";
    // The nearest float is 99999.9921875; rounding to seven digits brings back 99999.99.
    QTest::newRow("seven digits") << 99999.99f << "99999.99";
    QTest::newRow("seven whole digits") << 1234567.0f << "1234567";
    // A float holds 12345678 exactly, so the rounding comes from the text: seven digits give
    // 1234568, and a zero fills the last place.
    QTest::newRow("eight whole digits rounded") << 12345678.0f << "12345680";
    QTest::newRow("below one") << 0.1f << "0.1";
    QTest::newRow("tiny, no exponent") << 1e-10f << "0.0000000001";
    // The value is about 1.401298e-45, so its first digit stands in the 45th decimal place, behind
    // 44 zeros.
    QTest::newRow("smallest float") << std::numeric_limits<float>::denorm_min()
                                    << "0." + QString(44, '0') + "1401298";
    // About 3.402823e38, a number of 39 digits: the seven that count and 32 zeros.
    QTest::newRow("largest float, no exponent") << FLT_MAX << "3402823" + QString(32, '0');
    QTest::newRow("infinity as largest") << std::numeric_limits<float>::infinity()
                                         << "3402823" + QString(32, '0');
    // NaN shows like a missing cut-off, whereas infinity above is held at the largest float.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "0";
}

void TestScores::cutOffText()
{
    QFETCH(float, cutOff);
    QFETCH(QString, expected);
    QCOMPARE(CutOffText(cutOff), expected);
}

// Goes through 0.00 to 999.99 in steps of a hundredth. The first mismatch ends the function,
// because QFAIL and QCOMPARE return from it.
void TestScores::cutOffTextShowsTableValuesAsListed()
{
    // Every cut-off with up to two decimals below 1000, stored as a float, shows
    // as its decimal value and reads back as that value.
    for (int hundredths = 0; hundredths < 100000; ++hundredths) {
        // Both operands are whole numbers that a float holds exactly, so only the division rounds,
        // and it gives the float nearest to the decimal value.
        const float cutOff = float(hundredths) / 100.0f;
        // The expected text is built from integers alone, so no floating-point rounding can creep
        // into it. For example, 31705 gives 317 and 5 cents, hence 317.05.
        QString listed = QString::number(hundredths / 100);
        const int cents = hundredths % 100;
        // With no cents there is no point either: 37700 is listed as 377.
        if (cents != 0) {
            // Padding on the left keeps 5 cents apart from 50: 05 against 50.
            listed += QLatin1Char('.') + QString::number(cents).rightJustified(2, QLatin1Char('0'));
            // One chop is enough, since cents is not 0 here and so cannot leave two zeros: 35660
            // gives 356.60, then 356.6.
            if (listed.endsWith(QLatin1Char('0')))
                listed.chop(1);
        }
        const QString shown = CutOffText(cutOff);
        if (shown != listed)
            QFAIL(qPrintable(QStringLiteral("%1 shows as %2").arg(listed, shown)));
        // Compares with QCOMPARE's tolerance for doubles, about one part in 10^12, so it is a
        // little looser than the bitwise checks further down.
        QCOMPARE(TextToNumber(shown), hundredths / 100.0);
    }
}

namespace {
quint64 Bits(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// One character (QString::fromUcs4 would drop a byte order mark).
QString Char(char32_t c)
{
    // Above U+FFFF one QChar is too small, so the character becomes a pair: 0xE0001 gives 0xDB40
    // followed by 0xDC01.
    if (QChar::requiresSurrogates(c))
        return QString(QChar(QChar::highSurrogate(c))) + QChar(QChar::lowSurrogate(c));
    // The cast loses nothing, as the characters left here fit into 16 bits.
    return QString(QChar(static_cast<char16_t>(c)));
}
} // namespace

// Expected values are compared by their bits, so a row with 0.0 also demands that the result is
// not -0.0.
void TestScores::ownCutOffToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("expected");

    // Leading white space of every kind and invisible format characters are skipped.
    const struct {
        const char* name;
        // Wide enough for the last entry, which does not fit into a char16_t.
        char32_t c;
    } invisible[] = {
        {"no-break space", 0x00A0},       {"figure space", 0x2007},       {"thin space", 0x2009},
        {"narrow no-break space", 0x202F}, {"zero-width space", 0x200B},   {"word joiner", 0x2060},
        {"byte order mark", 0xFEFF},      {"ideographic space", 0x3000},  {"em space", 0x2003},
        {"line separator", 0x2028},       {"next line", 0x0085},          {"vertical tab", 0x000B},
        {"form feed", 0x000C},            {"left-to-right mark", 0x200E}, {"right-to-left override", 0x202E},
        {"soft hyphen", 0x00AD},          {"zero-width non-joiner", 0x200C}, {"Mongolian vowel separator", 0x180E},
        {"language tag, beyond the BMP", 0xE0001},
    };
    for (const auto& c : invisible) {
        // Two rows per character, because the sign has to be found behind the skipped character as
        // well as the digits.
        QTest::addRow("%s", c.name) << Char(c.c) + "317.27" << "." << 317.27;
        QTest::addRow("%s, negative", c.name) << Char(c.c) + "-317.27" << "." << -317.27;
    }
    QTest::newRow("a run of them with blanks")
        << QString::fromUtf8("\u00a0 \ufeff\t\u200b\u2009\r\n 317.27") << "." << 317.27;
    // Once these are skipped nothing is left to read, which counts as 0 just like an empty text.
    QTest::newRow("only invisible characters") << QString::fromUtf8("\u00a0\u200b\ufeff") << "." << 0.0;
    QTest::newRow("plain text") << "317.27" << "." << 317.27;
    QTest::newRow("ASCII blanks as before") << " \t317.27" << "." << 317.27;
    QTest::newRow("empty") << "" << "." << 0.0;

    // Anything else still ends the reading, as in TextToNumber.
    QTest::newRow("invisible after the minus") << QString::fromUtf8("-\u00a0317") << "." << 0.0;
    // A no-break space is white space, not a format character, so it is skipped only in front.
    // Here it ends the number at 317, while a zero-width space in the middle of a number is passed
    // over, as the rows below show.
    QTest::newRow("invisible inside the number") << QString::fromUtf8("317\u00a0.27") << "." << 317.0;
    QTest::newRow("control character") << QString(QChar(1)) + "317" << "." << 0.0;
    QTest::newRow("NUL") << QString(QChar(0)) + "317" << "." << 0.0;
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) + "317" << "." << 0.0;
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + "317" << "." << 0.0;
    QTest::newRow("letter") << "a317" << "." << 0.0;
    // Digits of another script count even though the call names no zero digit.
    QTest::newRow("fullwidth digits") << QString::fromUtf8("\uff13\uff11\uff17") << "." << 317.0;
    QTest::newRow("letters after") << "350abc" << "." << 350.0;

    // Invisible format characters count nowhere, not only at the start: the number reads as
    // it shows. The minus sign U+2212 is a minus.
    QTest::newRow("right-to-left mark before the point") << QString::fromUtf8("350\u200f.5") << "." << 350.5;
    QTest::newRow("right-to-left mark after the point") << QString::fromUtf8("350.\u200f5") << "." << 350.5;
    QTest::newRow("marks between the digits") << QString::fromUtf8("3\u200b5\u20600\ufeff.\u200e5\u00ad") << "."
                                              << 350.5;
    QTest::newRow("mark after the minus") << QString::fromUtf8("-\u200e350.5") << "." << -350.5;
    QTest::newRow("beyond the BMP between the digits") << Char(0xE0001) + "35" + Char(0xE0041) + "0" << "." << 350.0;
    QTest::newRow("minus sign") << QString::fromUtf8("\u2212350.5") << "." << -350.5;
    QTest::newRow("minus sign, comma") << QString::fromUtf8("\u2212350,5") << "," << -350.5;
    QTest::newRow("minus sign behind a mark") << QString::fromUtf8("\u200f\u2212350.5") << "." << -350.5;
    // Only one minus is taken. The second is no digit, so nothing has been read and the result is
    // 0.0, without a sign.
    QTest::newRow("two minus signs") << QString::fromUtf8("\u2212-350") << "." << 0.0;
    QTest::newRow("a blank inside still ends") << "350 .5" << "." << 350.0;

    // A decimal comma counts where the locale writes one, and only there.
    QTest::newRow("comma, comma locale") << "317,27" << "," << 317.27;
    QTest::newRow("comma, point locale") << "317,27" << "." << 317.0;
    // Naming a separator other than the comma does not let the comma count, so the reading ends at
    // 317.
    QTest::newRow("comma, Arabic separator") << "317,27" << QString(QChar(0x066B)) << 317.0;
    QTest::newRow("comma, negative") << "-317,27" << "," << -317.27;
    QTest::newRow("comma first") << ",5" << "," << 0.5;
    QTest::newRow("comma, no digit after") << "317," << "," << 317.0;
    QTest::newRow("comma, then letters") << "317,x5" << "," << 317.0;
    // The point is accepted beside the locale's own separator, not replaced by it.
    QTest::newRow("point, comma locale") << "317.27" << "," << 317.27;
    QTest::newRow("second comma ends") << "317,27,5" << "," << 317.27;
    // The point is taken as the decimal separator, and the comma is then a second one and ends the
    // number: 1.234, not 1234.5.
    QTest::newRow("grouping is no grouping") << "1.234,5" << "," << 1.234;
    QTest::newRow("comma behind a no-break space") << QString::fromUtf8("\u00a0317,27") << "," << 317.27;
    // The sign is read but must not survive on a zero, which the bitwise comparison would show.
    QTest::newRow("minus zero with a comma") << "-0,0" << "," << 0.0;
    // A thousand digits must still round to the double nearest to one third, with no overflow and
    // no error in the last bit.
    QTest::newRow("long decimals with a comma") << "0," + QString(1000, '3') << "," << 1.0 / 3.0;
}

void TestScores::ownCutOffToNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    // Bitwise, so that -0.0 is caught.
    QCOMPARE(Bits(OwnCutOffToNumber(text, separator)), Bits(expected));
}

// The own cut-off as a locale writes numbers: its decimal separator, whatever character it
// is, and its own digits, as the program shows them in the date boxes there.
void TestScores::ownCutOffInTheLocalesWriting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("expected");

    QTest::newRow("Arabic separator, ASCII digits, ar_EG") << QString::fromUtf8("317\u066b27") << "ar_EG" << 317.27;
    QTest::newRow("Arabic-Indic digits, ar_EG") << QString::fromUtf8("\u0663\u0661\u0667\u066b\u0662\u0667")
                                                << "ar_EG" << 317.27;
    QTest::newRow("Arabic-Indic digits with a point, ar_EG") << QString::fromUtf8("\u0663\u0661\u0667.\u0662\u0667")
                                                             << "ar_EG" << 317.27;
    QTest::newRow("ASCII with a point, ar_EG") << "317.27" << "ar_EG" << 317.27;
    // The minus here is two characters, the format character U+061C and a hyphen. The first is
    // skipped and the second makes the number negative.
    QTest::newRow("the locale's minus, ar_EG") << QString::fromUtf8("\u061c-\u0663\u0661\u0667\u066b\u0665")
                                               << "ar_EG" << -317.5;
    QTest::newRow("separator first, ar_EG") << QString::fromUtf8("\u066b\u0665") << "ar_EG" << 0.5;
    QTest::newRow("separator, no digit after, ar_EG") << QString::fromUtf8("\u0663\u0661\u0667\u066bx") << "ar_EG"
                                                      << 317.0;
    // Scripts may change from digit to digit: ASCII 3, Arabic-Indic 1, ASCII 7, and so on.
    QTest::newRow("mixed digits, ar_EG") << QString::fromUtf8("3\u06617\u066b2\u0667") << "ar_EG" << 317.27;
    QTest::newRow("Persian digits, fa_IR") << QString::fromUtf8("\u06f3\u06f1\u06f7\u066b\u06f2\u06f7") << "fa_IR"
                                           << 317.27;
    QTest::newRow("Arabic separator, ASCII digits, fa_IR") << QString::fromUtf8("317\u066b27") << "fa_IR" << 317.27;
    QTest::newRow("comma, fa_IR") << "317,27" << "fa_IR" << 317.0;
    // Each of these digits takes two QChars, so a reader going by single QChars would find none.
    // The script's zero is U+11136, so U+11139 is 3.
    QTest::newRow("digits beyond the BMP, ccp_BD") << QString::fromUtf8("\U00011139\U00011137\U0001113d.\U00011138\U0001113d")
                                                   << "ccp_BD" << 317.27;
    // Digits of every script count in every locale, and so does the Arabic decimal separator
    // and the minus sign U+2212.
    QTest::newRow("Persian digits, ar_EG") << QString::fromUtf8("\u06f3\u06f1\u06f7") << "ar_EG" << 317.0;
    QTest::newRow("Arabic-Indic digits, fa_IR") << QString::fromUtf8("\u0663\u0665\u0660\u066b\u0665") << "fa_IR"
                                                << 350.5;
    QTest::newRow("Persian digits, ar_EG, with decimals") << QString::fromUtf8("\u06f3\u06f5\u06f0\u066b\u06f5")
                                                          << "ar_EG" << 350.5;
    QTest::newRow("Arabic-Indic digits, en_US") << QString::fromUtf8("\u0663\u0661\u0667") << "en_US" << 317.0;
    QTest::newRow("Devanagari digits, en_US") << QString::fromUtf8("\u0969\u0967\u096d.\u0968\u096d") << "en_US"
                                              << 317.27;
    QTest::newRow("Arabic separator, en_US") << QString::fromUtf8("317\u066b27") << "en_US" << 317.27;
    QTest::newRow("Arabic separator, de_DE") << QString::fromUtf8("317\u066b27") << "de_DE" << 317.27;
    QTest::newRow("minus sign, fa_IR") << QString::fromUtf8("\u2212\u06f3\u06f5\u06f0\u066b\u06f5") << "fa_IR"
                                       << -350.5;
    QTest::newRow("minus sign, sv_SE") << QString::fromUtf8("\u2212350,5") << "sv_SE" << -350.5;
}

void TestScores::ownCutOffInTheLocalesWriting()
{
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(double, expected);
    const QLocale writing(locale);
    QCOMPARE(writing.name(), locale);   // the locale is known, not C
    // Separator and zero digit both come from the row's locale, so no row depends on the default
    // locale of the machine.
    QCOMPARE(Bits(OwnCutOffToNumber(text, writing.decimalPoint(), writing.zeroDigit())), Bits(expected));
}

// Index 0 and 1 choose the table's boxes and 2 the user's own. Only the own box gets the lenient
// reading with skipped characters and a decimal comma.
void TestScores::chosenCutOff_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<CutOffTexts>("texts");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<double>("expected");

    const CutOffTexts table{"377", "356.6", "0"};
    QTest::newRow("1997 box") << 0 << table << "." << 377.0;
    QTest::newRow("1996 box") << 1 << table << "." << 356.6;
    QTest::newRow("own box at 0") << 2 << table << "." << 0.0;
    QTest::newRow("own box emptied") << 2 << CutOffTexts{"377", "356.6", ""} << "." << 0.0;
    QTest::newRow("own box with letters") << 2 << CutOffTexts{"377", "356.6", "350abc"} << "." << 350.0;
    QTest::newRow("own box not a number") << 2 << CutOffTexts{"377", "356.6", "abc350"} << "." << 0.0;
    QTest::newRow("own box with decimals") << 2 << CutOffTexts{"377", "356.6", " 317.27"} << "." << 317.27;
    QTest::newRow("own box behind a zero-width space")
        << 2 << CutOffTexts{"377", "356.6", QString::fromUtf8("\u200b317.27")} << "." << 317.27;
    QTest::newRow("own box, decimal comma") << 2 << CutOffTexts{"377", "356.6", "317,27"} << "," << 317.27;
    QTest::newRow("own box, comma in a point locale") << 2 << CutOffTexts{"377", "356.6", "317,27"} << "." << 317.0;
    // The table's boxes keep the plain reading.
    QTest::newRow("table box, comma") << 0 << CutOffTexts{"317,27", "356.6", "0"} << "," << 317.0;
    // The same character in front of the own box's number would be skipped; in a table box it ends
    // the reading at once, giving 0.
    QTest::newRow("table box behind a no-break space")
        << 1 << CutOffTexts{"377", QString::fromUtf8("\u00a0356.6"), "0"} << "." << 0.0;
    // A 0 in the chosen box stands: the 300 in the own box does not take its place.
    QTest::newRow("no cut-off in the table") << 0 << CutOffTexts{"0", "356.6", "300"} << "." << 0.0;
    // An index outside 0 to 2 gives 0, which ComputeResults treats as no cut-off, instead of
    // reading past the array.
    QTest::newRow("index below") << -1 << table << "." << 0.0;
    QTest::newRow("index above") << 3 << table << "." << 0.0;
}

void TestScores::chosenCutOff()
{
    QFETCH(int, index);
    QFETCH(CutOffTexts, texts);
    QFETCH(QString, separator);
    QFETCH(double, expected);
    QCOMPARE(ChosenCutOff(index, texts, separator), expected);
}

// Without a separator given, the own cut-off is read with the default locale's writing.
void TestScores::chosenCutOffFollowsTheDefaultLocale()
{
    // A QLocale made without arguments is a copy of the current default, kept to be put back
    // below.
    const QLocale saved;
    const CutOffTexts texts{"377", "356.6", "317,27"};
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const double german = ChosenCutOff(2, texts);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The same text as before must now end at its comma. A separator remembered from the German
    // call would give 317.27 again.
    const double american = ChosenCutOff(2, texts);
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    const double persian = ChosenCutOff(2, {"377", "356.6", QString::fromUtf8("\u06f3\u06f1\u06f7\u066b\u06f2\u06f7")});
    // The default locale belongs to the whole process. It is restored before the comparisons,
    // because a failing QCOMPARE returns at once and would leave the Persian locale to the tests
    // that follow.
    QLocale::setDefault(saved);
    QCOMPARE(german, 317.27);
    QCOMPARE(american, 317.0);
    QCOMPARE(persian, 317.27);
}

// The score needed is half of what the total lacks to the cut-off. Texts have two decimals and no
// zero before the point, so nothing is written as .00.
void TestScores::computeResults_data()
{
    QTest::addColumn<QString>("tig");
    QTest::addColumn<QString>("tis");
    QTest::addColumn<QString>("epr");
    QTest::addColumn<QString>("medal");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<CutOffTexts>("cutOffs");
    QTest::addColumn<QString>("shownTig");
    QTest::addColumn<QString>("shownTis");
    QTest::addColumn<QString>("shownEpr");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("needed");

    // 7 + 135.00 + 45.50 + 30.17 = 217.67, and (317.27 - 217.67) / 2 = 49.80. The cut-off passes
    // through CutOffText first, so the float's error does not reach the result.
    QTest::newRow("worked example")
        << "45.50" << "30.17" << "135.00" << "7" << 0 << CutOffTexts{CutOffText(317.27f), "300", "0"}
        << "45.50" << "30.17" << "135.00" << "217.67" << "49.80";
    QTest::newRow("total equals cut-off")
        << "40.00" << "20.00" << "135.00" << "5" << 2 << CutOffTexts{"377", "356.6", "200"}
        << "40.00" << "20.00" << "135.00" << "200.00" << ".00";
    // (200 - 210) / 2 = -5: a total past the cut-off gives a negative score, not one held at 0.
    QTest::newRow("total above cut-off")
        << "45.00" << "25.00" << "135.00" << "5" << 2 << CutOffTexts{"377", "356.6", "200"}
        << "45.00" << "25.00" << "135.00" << "210.00" << "-5.00";
    QTest::newRow("1996 box chosen")
        << "45.00" << "25.00" << "135.00" << "5" << 1 << CutOffTexts{"377", "356.6", "200"}
        << "45.00" << "25.00" << "135.00" << "210.00" << "73.30";
    // Start-up points, no EPR rated, no medal: EPR "0" becomes .00, medal "0" stays.
    // A cut-off of 0 is none: no score needed is shown, everything else is.
    QTest::newRow("own cut-off 0")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", "0"}
        << "10.50" << "4.00" << ".00" << "14.50" << "No cut-off";
    QTest::newRow("own cut-off emptied")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", ""}
        << "10.50" << "4.00" << ".00" << "14.50" << "No cut-off";
    // The text starts with a letter, so it reads as 0 although a number follows.
    QTest::newRow("own cut-off holds no number")
        << "45.50" << "30.17" << "135.00" << "7" << 2 << CutOffTexts{"377", "356.6", "about 300"}
        << "45.50" << "30.17" << "135.00" << "217.67" << "No cut-off";
    QTest::newRow("own cut-off 0.00")
        << "45.50" << "30.17" << "135.00" << "7" << 2 << CutOffTexts{"377", "356.6", "0.00"}
        << "45.50" << "30.17" << "135.00" << "217.67" << "No cut-off";
    QTest::newRow("table gives no cut-off")
        << "40.00" << "20.00" << "135.00" << "5" << 0 << CutOffTexts{"0", "341.17", "350"}
        << "40.00" << "20.00" << "135.00" << "200.00" << "No cut-off";
    QTest::newRow("the smallest own cut-off counts")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", "0.01"}
        << "10.50" << "4.00" << ".00" << "14.50" << "-7.25";
    // Only 0 means no cut-off. Here (-10 - 14.50) / 2 = -12.25.
    QTest::newRow("a negative own cut-off counts")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", "-10"}
        << "10.50" << "4.00" << ".00" << "14.50" << "-12.25";
    QTest::newRow("own cut-off 350abc")
        << "10.50" << "4.00" << "0" << "0" << 2 << CutOffTexts{"377", "356.6", "350abc"}
        << "10.50" << "4.00" << ".00" << "14.50" << "167.75";
    // Points may be negative: 27 - 37.50 - 12.50 = -23, and (377 + 23) / 2 = 200, which is not
    // capped at 100.
    QTest::newRow("score needed above 100")
        << "-37.50" << "-12.50" << "27.00" << "0" << 0 << CutOffTexts{"377", "356.6", "0"}
        << "-37.50" << "-12.50" << "27.00" << "-23.00" << "200.00";
    // The sum is built medal + EPR + TIG + TIS: at 1e16 the two single points
    // are each lost, where adding them first would keep them.
    QTest::newRow("order of the additions")
        << "1" << "0" << "1" << "10000000000000000" << 2 << CutOffTexts{"0", "0", "2"}
        << "1.00" << ".00" << "1.00" << "10000000000000000.00" << "-4999999999999999.00";
}

void TestScores::computeResults()
{
    QFETCH(QString, tig);
    QFETCH(QString, tis);
    QFETCH(QString, epr);
    QFETCH(QString, medal);
    QFETCH(int, chosen);
    QFETCH(CutOffTexts, cutOffs);
    QFETCH(QString, shownTig);
    QFETCH(QString, shownTis);
    QFETCH(QString, shownEpr);
    QFETCH(QString, total);
    QFETCH(QString, needed);

    // The point is given as the separator so that the default locale has no say in these rows.
    const ResultTexts results = ComputeResults(FactorTexts{tig, tis, epr, medal},
                                               ChosenCutOff(chosen, cutOffs, QStringLiteral(".")));
    QCOMPARE(results.tig, shownTig);
    QCOMPARE(results.tis, shownTis);
    QCOMPARE(results.epr, shownEpr);
    // Compared with the input itself: the medal text is passed on as it came, whereas 0 in the EPR
    // text turns into .00.
    QCOMPARE(results.medal, medal);
    QCOMPARE(results.total, total);
    // One number serves both tests, so pfe and skt must show the same text, including the words
    // for a missing cut-off.
    QCOMPARE(results.pfe, needed);
    QCOMPARE(results.skt, needed);
}

// 400 digits are far beyond the largest double, which has 309. The reading is expected to stop at
// that largest value, with its sign, instead of becoming infinite; half of it is then the score
// needed.
void TestScores::hugeOwnCutOffGivesSaneTexts_data()
{
    QTest::addColumn<QString>("ownCutOff");
    QTest::addColumn<double>("needed");

    QTest::newRow("400 nines") << QString(400, '9') << DBL_MAX / 2;
    QTest::newRow("minus 400 nines") << "-" + QString(400, '9') << -DBL_MAX / 2;
}

void TestScores::hugeOwnCutOffGivesSaneTexts()
{
    QFETCH(QString, ownCutOff);
    QFETCH(double, needed);
    const double cutOff = ChosenCutOff(2, CutOffTexts{"377", "356.6", ownCutOff}, QStringLiteral("."));
    QVERIFY(std::isfinite(cutOff));
    const ResultTexts results = ComputeResults(FactorTexts{"45.50", "30.17", "135.00", "7"}, cutOff);
    // The factors' total must come out as usual, whatever the cut-off.
    QCOMPARE(results.total, QStringLiteral("217.67"));
    // Rules out inf, nan and an exponent. The digits before the point are optional, as in .00.
    const QRegularExpression pattern(QStringLiteral("^-?[0-9]*\\.[0-9][0-9]$"));
    QVERIFY2(pattern.match(results.pfe).hasMatch(), qPrintable(results.pfe));
    QCOMPARE(results.skt, results.pfe);
    // The 217.67 vanish next to the cut-off: half of the largest double remains,
    // written with every digit.
    QCOMPARE(TextToNumber(results.pfe), needed);
}

// Starts the tests without an application object, which strings and QLocale do not need. A test
// that relies on events or on QCoreApplication would need another main macro.
QTEST_APPLESS_MAIN(TestScores)
#include "tst_scores.moc"
