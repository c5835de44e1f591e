#pragma once
// What the fuzz targets share: the failure report, a reader that cuts the fuzzer's
// bytes into values, and references for the points texts that do not use the
// program's own formatting code.
#include <QString>

#include <cstddef>
#include <cstdint>

// Prints what broke, with the value that broke it, and aborts so that libFuzzer
// saves the input.
[[noreturn]] void Fail(const char* invariant, const QString& detail);
inline void Require(bool holds, const char* invariant, const QString& detail = QString())
{
    if (!holds)
        Fail(invariant, detail);
}

// Takes values from the front of the input; past its end every value is 0 or empty.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_pos >= m_size; }
    std::uint8_t Byte();
    std::int16_t Int16();   // little-endian
    std::int32_t Int32();   // little-endian
    // One length byte, then that many bytes as UTF-8 (invalid sequences become U+FFFD).
    QString Text();
    // Everything that is left, as UTF-8.
    QString Rest();

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The text FormatPoints must write for value, worked out from the exact decimal
// expansion that printf gives (glibc prints every digit exactly): the third
// decimal decides, 5 or more rounds away from zero.  NaN gives ".00", infinities
// count as the largest finite doubles.
QString ReferencePoints(double value);

// "###.00": an optional minus sign, integer digits without a leading zero, a
// point and two decimals; never "-.00".
bool IsPointsShaped(const QString& text);

// |a - b| <= absolute + relative * max(|a|, |b|), in long double.
bool Near(double a, double b, double absolute, double relative);

// The value for a message: 17 significant digits.
QString Show(double value);
