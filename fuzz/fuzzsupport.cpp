/*
 * Reads fuzz input and judges results for the fuzz targets. Each read moves one shared position
 * forward, so the order of a target's calls fixes which bytes feed which value. The points checks
 * work on printed decimal digits and characters instead of rounding arithmetic, and a failed check
 * ends the process through Fail.
 */
#include "fuzzsupport.h"

#include <QByteArray>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

void Fail(const char* invariant, const QString& detail)
{
    std::fprintf(stderr, "\n==== broken invariant: %s\n     %s\n", invariant,
                 detail.toUtf8().constData());
    // abort need not flush open streams, so the report is pushed out first.
    std::fflush(stderr);
    std::abort();
}

std::uint8_t ByteReader::Byte()
{
    return m_pos < m_size ? m_data[m_pos++] : 0;
}

std::int16_t ByteReader::Int16()
{
    // Separate statements fix the order of the two reads; within one expression it would be
    // unspecified.
    const unsigned low = Byte();
    const unsigned high = Byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

std::int32_t ByteReader::Int32()
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

QString ByteReader::Text()
{
    std::size_t length = Byte();
    if (m_pos >= m_size)
        return QString();
    // m_pos is below m_size here, so the subtraction cannot wrap. A length byte of 200 with 5
    // bytes left takes those 5.
    if (length > m_size - m_pos)
        length = m_size - m_pos;
    const auto* first = reinterpret_cast<const char*>(m_data + m_pos);
    m_pos += length;
    return QString::fromUtf8(first, static_cast<qsizetype>(length));
}

QString ByteReader::Rest()
{
    if (m_pos >= m_size)
        return QString();
    const auto* first = reinterpret_cast<const char*>(m_data + m_pos);
    const auto length = static_cast<qsizetype>(m_size - m_pos);
    m_pos = m_size;
    return QString::fromUtf8(first, length);
}

QString ReferencePoints(double value)
{
    if (std::isnan(value))
        return QStringLiteral(".00");
    if (std::isinf(value))
        value = value < 0 ? -DBL_MAX : DBL_MAX;

    // Printed with every decimal the value has, so nothing is rounded here: at most
    // 52 for a magnitude of 1 or more, 1074 for the smallest subnormal.
    static char buffer[DBL_MAX_10_EXP + 1200];
    const double magnitude = std::fabs(value);
    // Prints the magnitude so that no sign gets among the digits; the sign is put back at the end.
    // At least 60 decimals also guarantee that point + 3 exists.
    std::snprintf(buffer, sizeof buffer, "%.*f", magnitude >= 1.0 ? 60 : 1100, magnitude);
    const std::string exact(buffer);
    const std::size_t point = exact.find('.');

    // All digits down to the hundredths, then the third decimal decides.
    std::string cents = exact.substr(0, point) + exact.substr(point + 1, 2);
    // Rounds up by carrying through the text: 9.996 gives "999", the 6 turns it into "000", and
    // the inserted 1 makes "1000", so 10.00.
    if (exact[point + 3] >= '5') {
        std::size_t i = cents.size();
        while (i > 0 && cents[i - 1] == '9')
            cents[--i] = '0';
        if (i == 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[i - 1];
    }
    std::string whole = cents.substr(0, cents.size() - 2);
    const std::string decimals = cents.substr(cents.size() - 2);
    // For all zeros the search gives npos and erase empties the string, so 0.5 becomes ".50".
    whole.erase(0, whole.find_first_not_of('0'));
    // Returns before the sign is added, so -0.004 gives ".00".
    if (whole.empty() && decimals == "00")
        return QStringLiteral(".00");
    const std::string text = (value < 0 ? "-" : "") + whole + "." + decimals;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsPointsShaped(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = i < n && text[i] == u'-';
    if (negative)
        ++i;
    const qsizetype firstDigit = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    // Having no integer digits is fine: ".50" passes, "0.50" does not.
    if (i > firstDigit && text[firstDigit] == u'0')
        return false;
    // The length test comes first and keeps text[i] in range.
    if (i + 3 != n || text[i] != u'.')
        return false;
    for (qsizetype d = i + 1; d < n; ++d) {
        if (text[d] < u'0' || text[d] > u'9')
            return false;
    }
    return !(negative && text == QLatin1String("-.00"));
}

bool Near(double a, double b, double absolute, double relative)
{
    const long double difference = std::fabs(static_cast<long double>(a) - b);
    const long double scale = std::fmax(std::fabs(a), std::fabs(b));
    // A NaN on either side makes the comparison false, so it never counts as near.
    return difference <= absolute + relative * scale;
}

QString Show(double value)
{
    // 17 digits tell any two different doubles apart.
    return QString::number(value, 'g', 17);
}
