/*
 * Checks the two conversions between numbers and points text: FormatPoints, which writes two
 * decimals and no zero before the point, and TextToNumber, which reads such text back. Tables of
 * rows fix the edge cases, while loops over random values compare FormatPoints with a separate
 * reference, with a table of rounded eighths and with what TextToNumber reads back. The random
 * generators have fixed seeds, so a failing value turns up again on the next run. The last test
 * switches the process's numeric locale and must put it back before it compares anything.
 */
#include "factors/pointstext.h"

#include <QRandomGenerator>
#include <QTest>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// DBL_MAX = (2^53 - 1) * 2^971, all 309 digits.
const char* const kDblMaxDigits =
    "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";

// Gives the raw bits of a double, so that 0.0 and -0.0 differ. Copying the bytes avoids reading a
// double through a pointer to another type, which the language doesn't allow.
quint64 Bits(double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Independent reference for values that are not exact ties: the standard
// library's exact fixed-point conversion, reshaped to the "###.00" pattern.
QString ReferenceFormat(double value)
{
    // The longest text is that of -DBL_MAX: a sign, 309 digits, the point and two decimals, 313
    // characters in all.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, 2);
    // std::to_chars writes no terminating NUL, so the end of the text has to come from result.ptr.
    std::string text(buffer, result.ptr);
    // The sign is taken off first so that the zero before the point is at the front for both
    // signs: "-0.50" becomes "0.50", then ".50", and ends as "-.50".
    const bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    if (text.compare(0, 2, "0.") == 0)
        text.erase(0, 1);
    // A value that rounds to zero loses its minus sign here: -0.004 arrives as "-0.00" and leaves
    // as ".00".
    if (text == ".00")
        return QStringLiteral(".00");
    return QString::fromStdString((negative ? "-" : "") + text);
}

} // namespace

class TestPointsText : public QObject {
    Q_OBJECT

private slots:
    void formatPoints_data();
    void formatPoints();
    void formatPointsMatchesExactConversionAwayFromTies();
    void formatPointsRoundsExactTiesAwayFromZero();
    void textToNumber_data();
    void textToNumber();
    void textToNumberIsCorrectlyRoundedForLongTexts();
    void roundTripStaysWithinHalfAHundredth();
    void ignoresTheNumericLocale();
};

void TestPointsText::formatPoints_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << ".00";
    QTest::newRow("negative zero") << -0.0 << ".00";
    QTest::newRow("half") << 0.5 << ".50";
    QTest::newRow("ten and a half") << 10.5 << "10.50";
    QTest::newRow("135") << 135.0 << "135.00";
    QTest::newRow("negative") << -37.5 << "-37.50";
    QTest::newRow("a third of ten") << 10.0 / 3.0 << "3.33";
    // The sum is worked out in float and then widened, giving about 16.8333, so the row covers a
    // value that carries float error into the double.
    QTest::newRow("float sixth sum") << double(16.0f + 5.0f * (1.0f / 6.0f)) << "16.83";
    // Exact ties go away from zero.
    QTest::newRow("tie .125") << 0.125 << ".13";
    QTest::newRow("tie -.125") << -0.125 << "-.13";
    QTest::newRow("tie float 43.875") << double(43.875f) << "43.88";
    QTest::newRow("tie .375") << 0.375 << ".38";
    // Decimal ties that binary holds just below or above the half.
    QTest::newRow("float 47.925 below half") << double(47.925f) << "47.92";
    QTest::newRow("2.675 below half") << 2.675 << "2.67";
    // The double nearest to -0.005 lies slightly further from zero than -0.005 itself, so it
    // rounds to a whole hundredth; 1.005 on the next row is held slightly low and goes down.
    QTest::newRow("-0.005 above half") << -0.005 << "-.01";
    QTest::newRow("1.005 below half") << 1.005 << "1.00";
    // Carries into the integer digits.
    QTest::newRow("carry to one") << 0.9999 << "1.00";
    QTest::newRow("carry to hundred") << 99.995000001 << "100.00";
    // The fraction is 255/256, which a double still holds exactly at this size. Its 99.6
    // hundredths round to 100, and the carry must run through to the integer digits.
    QTest::newRow("carry at 2^44") << 17592186044415.99609375 << "17592186044416.00";
    QTest::newRow("carry negative") << -9.996 << "-10.00";
    // Rounds to zero: no minus sign.
    QTest::newRow("tiny negative") << -0.004 << ".00";
    QTest::newRow("denormal negative") << -4.9e-324 << ".00";
    QTest::newRow("below a cent") << 0.004999 << ".00";
    // Large magnitudes keep every integer digit.
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << "9007199254740994.00";
    // 1e22 is exactly representable as a double, so its digits are a one and 22 zeros with no
    // stray digits at the end.
    QTest::newRow("1e22") << 1e22 << "10000000000000000000000.00";
    QTest::newRow("DBL_MAX") << DBL_MAX << QString::fromLatin1(kDblMaxDigits) + ".00";
    QTest::newRow("-DBL_MAX") << -DBL_MAX << "-" + QString::fromLatin1(kDblMaxDigits) + ".00";
    // Infinities are written as the largest finite double of the same sign, and NaN as zero, so
    // the text consists of ordinary digits in these cases too.
    QTest::newRow("+inf") << std::numeric_limits<double>::infinity()
                          << QString::fromLatin1(kDblMaxDigits) + ".00";
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity()
                          << "-" + QString::fromLatin1(kDblMaxDigits) + ".00";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << ".00";
}

void TestPointsText::formatPoints()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatPoints(value), expected);
}

void TestPointsText::formatPointsMatchesExactConversionAwayFromTies()
{
    // Exact ties exist only where 8 * value is an odd integer; random values of
    // every magnitude almost never hit one, so they must agree with the exact
    // reference conversion (which rounds true ties to even).
    QRandomGenerator random(20240611);
    for (int i = 0; i < 200000; ++i) {
        // The exponent runs from -20 to 59 and scales a fraction below 1, so the values reach from
        // tiny ones that round to zero up to nearly 2^59.
        const int exponent = random.bounded(-20, 60);
        double value = std::ldexp(random.generateDouble(), exponent);
        if (random.bounded(2) == 1)
            value = -value;
        // Multiplying by 8 is exact in binary, so this finds true ties and no near ones: 0.125
        // gives 1 and is skipped, 0.25 gives 2 and is kept. Comparing the remainder with 0 and not
        // with 1 also catches negative ties, where fmod gives -1.
        const double eighths = value * 8.0;
        if (eighths == std::trunc(eighths) && std::fmod(eighths, 2.0) != 0.0)
            continue;
        const QString actual = FormatPoints(value);
        // The message shows 17 significant digits, enough to identify the exact double that
        // failed.
        if (actual != ReferenceFormat(value))
            QFAIL(qPrintable(QStringLiteral("%1 gives %2, expected %3")
                                 .arg(value, 0, 'g', 17).arg(actual, ReferenceFormat(value))));
    }
}

void TestPointsText::formatPointsRoundsExactTiesAwayFromZero()
{
    // whole + odd/8 lies exactly halfway when the eighths are 1, 3, 5 or 7:
    // 12.5, 37.5, 62.5 and 87.5 cents, rounded up in magnitude.
    const int upCents[8] = {0, 13, 25, 38, 50, 63, 75, 88};
    QRandomGenerator random(1998);
    for (int i = 0; i < 20000; ++i) {
        // Below 2^30 the whole part and three binary places fit easily into a double, so each sum
        // is exact and the ties are real.
        const qint64 whole = random.bounded(1 << 30);
        const int eighths = random.bounded(8);
        const double magnitude = double(whole) + eighths / 8.0;
        // A whole part of 0 contributes no digit, and the cents are padded to two places, so 0 and
        // 0 eighths give ".00".
        const QString digits = (whole == 0 ? QString() : QString::number(whole))
                               + QLatin1Char('.')
                               + QString::number(upCents[eighths]).rightJustified(2, QLatin1Char('0'));
        QCOMPARE(FormatPoints(magnitude), digits);
        // Zero is left out because it is written without a minus sign. The smallest other
        // magnitude, 0.125, rounds to .13, so the sign is always expected here.
        if (magnitude != 0.0)
            QCOMPARE(FormatPoints(-magnitude), QLatin1Char('-') + digits);
    }
}

void TestPointsText::textToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // 400 digits are well past the 309 of DBL_MAX, and as decimals they go well below the smallest
    // denormal.
    const QString nines400(400, '9');
    const QString zeros400(400, '0');

    // Text with no number at its start reads as 0. Otherwise the rows expect optional blanks, an
    // optional minus, digits and one point, with at least one digit on either side of the point,
    // and reading stops at the first character that doesn't fit.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blanks") << "   " << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("minus point") << "-." << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("plus sign is not read") << "+5" << 0.0;
    QTest::newRow("double minus") << "--5" << 0.0;
    QTest::newRow("blank after minus") << "- 5" << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point first") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("trailing minus point") << "-5." << -5.0;
    QTest::newRow("letters after") << "350abc" << 350.0;
    QTest::newRow("points text") << "45.50" << 45.5;
    QTest::newRow("points text no integer digits") << ".00" << 0.0;
    QTest::newRow("negative points text") << "-37.50" << -37.5;
    // A zero result is positive even after a minus sign, which also holds for "too small negative"
    // further down, where the digits aren't all zero.
    QTest::newRow("negative zero") << "-0" << 0.0;
    QTest::newRow("negative zero point") << "-0.000" << 0.0;
    QTest::newRow("leading zeros") << "00012" << 12.0;
    QTest::newRow("no exponent") << "1e5" << 1.0;
    QTest::newRow("comma is no separator") << "1,5" << 1.0;
    QTest::newRow("second point ends") << "5.5.5" << 5.5;
    QTest::newRow("all four blanks") << " \t\r\n 7" << 7.0;
    QTest::newRow("vertical tab is no blank") << "\v7" << 0.0;
    QTest::newRow("form feed is no blank") << "\f7" << 0.0;
    QTest::newRow("no-break space is no blank") << QString(QChar(0x00A0)) + "7" << 0.0;
    QTest::newRow("leading NUL") << QString(QChar(0)) + "5" << 0.0;
    // QString keeps a NUL as an ordinary character, so the text goes on after it and the 7 is
    // there to be read by mistake.
    QTest::newRow("embedded NUL ends") << "5" + QString(QChar(0)) + "7" << 5.0;
    QTest::newRow("control character") << QString(QChar(1)) + "5" << 0.0;
    // Unicode counts these as decimal digits too, so a general digit test such as QChar::isDigit
    // would accept them; here just 0 to 9 count.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << 0.0;
    QTest::newRow("fullwidth digit") << QString(QChar(0xFF13)) << 0.0;
    QTest::newRow("digit then arabic-indic") << "5" + QString(QChar(0x0663)) << 5.0;
    QTest::newRow("fullwidth point") << "5" + QString(QChar(0xFF0E)) + "5" << 5.0;
    // Values beyond the range stop at the largest finite double and don't become infinity, which
    // textToNumber() checks for every row.
    QTest::newRow("too large") << "1" + zeros400 << DBL_MAX;
    QTest::newRow("400 nines") << nines400 << DBL_MAX;
    QTest::newRow("too large negative") << "-" + nines400 << -DBL_MAX;
    QTest::newRow("too large with decimals") << nines400 + ".5" << DBL_MAX;
    QTest::newRow("too small") << "." + zeros400 + "1" << 0.0;
    QTest::newRow("too small negative") << "-0." + zeros400 + "1" << 0.0;
    // The length of a text says nothing about its size: thousands of leading zeros must neither
    // overflow nor push out the digits that count.
    QTest::newRow("thousands of zeros then a digit") << QString(3000, '0') + "42" << 42.0;
    QTest::newRow("DBL_MAX exactly") << QString::fromLatin1(kDblMaxDigits) << DBL_MAX;
    // The text stands for 5e-324, which rounds to the smallest denormal and not to zero.
    QTest::newRow("smallest denormal") << "0." + QString(323, '0') + "5" << 4.9406564584124654e-324;
}

void TestPointsText::textToNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = TextToNumber(text);
    QVERIFY(std::isfinite(actual));
    // Bitwise, so that -0.0 (which compares equal to 0) is caught.
    QCOMPARE(Bits(actual), Bits(expected));
}

// Reading just the first 17 or so digits would pass for ordinary texts but fail here, where a
// digit far along the text decides the rounding.
void TestPointsText::textToNumberIsCorrectlyRoundedForLongTexts()
{
    // 2^53 + 1 lies halfway between two doubles and goes to the even one ...
    QCOMPARE(TextToNumber("9007199254740993"), 9007199254740992.0);
    // ... but a single 1 a thousand digits further on decides the other way.
    QCOMPARE(TextToNumber("9007199254740993." + QString(1000, '0') + "1"), 9007199254740994.0);
    // A thousand threes after the point are the double nearest to 1/3.
    QCOMPARE(TextToNumber("0." + QString(1000, '3')), 1.0 / 3.0);
    QCOMPARE(TextToNumber("-0." + QString(1000, '3') + "xyz"), -1.0 / 3.0);
}

void TestPointsText::roundTripStaysWithinHalfAHundredth()
{
    QRandomGenerator random(317);
    for (int i = 0; i < 100000; ++i) {
        const double value = (random.generateDouble() * 2.0 - 1.0) * 1e6;
        const double back = TextToNumber(FormatPoints(value));
        // Two decimals can move a value by at most 0.005. The extra 1e-9 covers the rounding of
        // the doubles themselves, whose spacing just below 1e6 is about 1e-10.
        QVERIFY2(std::fabs(back - value) <= 0.005 + 1e-9,
                 qPrintable(QString::number(value, 'g', 17)));
    }
    for (int i = 0; i < 100000; ++i) {
        // Widening a float to double is exact, so the same bound holds although the value was
        // first rounded to float.
        const float value = float((random.generateDouble() * 2.0 - 1.0) * 1000.0);
        const double back = TextToNumber(FormatPoints(value));
        QVERIFY2(std::fabs(back - double(value)) <= 0.005 + 1e-9,
                 qPrintable(QString::number(double(value), 'g', 17)));
    }
}

void TestPointsText::ignoresTheNumericLocale()
{
    const char* const saved = std::setlocale(LC_NUMERIC, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    const std::string previous = saved ? saved : "C";
    // One of the two locales is enough, as both use a decimal comma. A failed setlocale changes
    // nothing, so the skip needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        QSKIP("no locale with a decimal comma is installed");
    // The results are collected first and compared after the locale is restored, because a failing
    // QCOMPARE returns at once and would leave the comma locale set for the whole process.
    const QString written = FormatPoints(45.5);
    const double read = TextToNumber("45.50");
    const double readComma = TextToNumber("45,50");
    std::setlocale(LC_NUMERIC, previous.c_str());
    QCOMPARE(written, QStringLiteral("45.50"));
    QCOMPARE(read, 45.5);
    // The comma ends the number even where the locale uses it as the decimal mark, so the .50 part
    // isn't read.
    QCOMPARE(readComma, 45.0);
}

QTEST_APPLESS_MAIN(TestPointsText)
#include "tst_pointstext.moc"
