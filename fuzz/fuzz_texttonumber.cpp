// TextToNumber over any text: the input bytes read as UTF-8, as Latin-1 and as
// raw UTF-16 code units (lone surrogates included).
#include "factors/pointstext.h"
#include "fuzzsupport.h"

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
// digits, and a point only when a digit follows it.  Empty when no digit is there.
std::string NumberRun(const QString& text)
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
    if (i + 1 < text.size() && text[i] == u'.' && IsDigit(text[i + 1])) {
        run += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, digits = true)
            run += static_cast<char>(text[i].unicode());
    }
    return digits ? run : std::string();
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
        // strtod in the "C" locale, with overflow counted as the largest double.
        double expected = std::strtod(run.c_str(), nullptr);
        if (std::isinf(expected))
            expected = expected < 0 ? -DBL_MAX : DBL_MAX;
        if (expected == 0.0)
            expected = 0.0;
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
