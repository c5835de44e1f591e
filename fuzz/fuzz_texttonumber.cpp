// TextToNumber and OwnCutOffToNumber over any text: the input bytes read as UTF-8, as
// Latin-1 and as raw UTF-16 code units (lone surrogates included).
#include "factors/pointstext.h"
#include "fuzzsupport.h"
#include "scoring/cutofftext.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of characters the number is made of: blanks skipped, an optional minus,
// digits, and a point (or, with commaIsPoint, a comma) only when a digit follows it.
// Empty when no digit is there.
std::string NumberRun(const QString& text, bool commaIsPoint = false)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string run;
    if (i < text.size() && text[i] == u'-') {
        run += '-';
        ++i;
    }
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, digits = true)
        run += static_cast<char>(text[i].unicode());
    const bool point = i < text.size() && (text[i] == u'.' || (commaIsPoint && text[i] == u','));
    if (point && i + 1 < text.size() && IsDigit(text[i + 1])) {
        run += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digits = true)
            run += static_cast<char>(text[i].unicode());
    }
    return digits ? run : std::string();
}

// strtod in the "C" locale, with overflow counted as the largest double and -0 as 0.
double Reference(const std::string& run)
{
    if (run.empty())
        return 0.0;
    double expected = std::strtod(run.c_str(), nullptr);
    if (std::isinf(expected))
        expected = expected < 0 ? -DBL_MAX : DBL_MAX;
    if (expected == 0.0)
        expected = 0.0;
    return expected;
}

// The text as an own cut-off reads it, whole code points at a time: its invisible format
// characters dropped wherever they stand, then its leading white space; the digits of every
// script written as ASCII digits, the minus sign U+2212 as '-' and the Arabic decimal
// separator U+066B as '.'.
QString AsOwnCutOffReads(const QString& text)
{
    QString plain;
    bool leading = true;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const QString original = text.mid(i, pair ? 2 : 1);
        i += pair ? 2 : 1;
        if (QChar::category(c) == QChar::Other_Format || (leading && QChar::isSpace(c)))
            continue;
        leading = false;
        if (QChar::category(c) == QChar::Number_DecimalDigit)
            plain += QChar(u'0' + QChar::digitValue(c));
        else if (c == 0x2212)
            plain += u'-';
        else if (c == 0x066B)
            plain += u'.';
        else
            plain += original;
    }
    return plain;
}

void CheckOwnCutOff(const QString& text)
{
    const QString rest = AsOwnCutOffReads(text);
    for (const bool comma : {false, true}) {
        const double value = OwnCutOffToNumber(text, comma ? QStringLiteral(",") : QStringLiteral("."));
        Require(std::isfinite(value), "OwnCutOffToNumber is finite", text);
        Require(!(value == 0.0 && std::signbit(value)), "OwnCutOffToNumber never gives -0", text);
        const double expected = Reference(NumberRun(rest, comma));
        Require(Near(value, expected, 0.0, 1e-15),
                "an own cut-off reads as the number it shows, in any script's digits",
                text + (comma ? QStringLiteral(" (comma) -> ") : QStringLiteral(" -> ")) + Show(value) +
                    QStringLiteral(", strtod ") + Show(expected));
    }
}

// In a locale of its own digits and separator (Arabic: U+0660 to U+0669, U+066B) the own
// cut-off stays a finite number, never -0.
void CheckOwnCutOffInArabic(const QString& text)
{
    const double value = OwnCutOffToNumber(text, QString(QChar(0x066B)), QString(QChar(0x0660)));
    Require(std::isfinite(value), "OwnCutOffToNumber in Arabic is finite", text);
    Require(!(value == 0.0 && std::signbit(value)), "OwnCutOffToNumber in Arabic never gives -0", text);
}

void Check(const QString& text)
{
    const double value = TextToNumber(text);
    Require(std::isfinite(value), "TextToNumber is finite", text);
    Require(!(value == 0.0 && std::signbit(value)), "TextToNumber never gives -0", text);

    const std::string run = NumberRun(text);
    if (run.empty()) {
        Require(value == 0.0, "a text that does not begin with a number gives 0",
                text + QStringLiteral(" -> ") + Show(value));
    } else {
        const double expected = Reference(run);
        Require(Near(value, expected, 0.0, 1e-15),
                "a text reads as the number it begins with",
                text + QStringLiteral(" -> ") + Show(value) + QStringLiteral(", strtod ") +
                    Show(expected));
    }

    const QString written = FormatPoints(value);
    Require(IsPointsShaped(written), "FormatPoints writes ###.00", written);
    const double readBack = TextToNumber(written);
    Require(Near(readBack, value, 0.005, 1e-15),
            "FormatPoints(TextToNumber(text)) reads back within half a hundredth",
            text + QStringLiteral(" -> ") + Show(value) + QStringLiteral(" -> ") + written);

    CheckOwnCutOff(text);
    CheckOwnCutOffInArabic(text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    Check(QString::fromUtf8(bytes, length));
    Check(QString::fromLatin1(bytes, length));
    QString units(length / 2, Qt::Uninitialized);
    std::memcpy(units.data(), data, static_cast<std::size_t>(units.size()) * 2);
    Check(units);
    return 0;
}
