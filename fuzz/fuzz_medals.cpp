// AddMedalPoints over any sequence of clicks and "Zeroize" from the start total "0",
// and once over an arbitrary total text.
//
// Input: a sequence of operation bytes.  0-189: a click on medal byte % 19;
// 190-219: "Zeroize"; 220-249: a click at an index read as the next 4 bytes (any
// int, mostly outside the board); 250-255: AddMedalPoints on the rest of the
// input as total text with the medal of the next byte, which ends the sequence.
#include "factors/medals.h"
#include "factors/pointstext.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsPlainTotal(const QString& text)
{
    if (text == QLatin1String("0"))
        return true;
    if (text.isEmpty() || text.size() > 2 || text[0] < u'1' || text[0] > u'9')
        return false;
    return text.size() == 1 || (text[1] >= u'0' && text[1] <= u'9');
}

int PointsOf(int index)
{
    return index >= 0 && index < kMedalCount ? Medals()[static_cast<std::size_t>(index)].points
                                             : 0;
}

// A total text that did not come from the board: a whole number stays plain digits
// and the sum is cut to 25.
void CheckForeignTotal(const QString& total, int index)
{
    const QString sum = AddMedalPoints(total, index);
    const double before = TextToNumber(total);
    const double after = TextToNumber(sum);
    const QString detail = total + QStringLiteral(" + medal ") + QString::number(index) +
                           QStringLiteral(" -> ") + sum;
    Require(std::isfinite(after) && after <= kMaxMedalPoints, "a medal total is at most 25",
            detail);
    if (before == std::floor(before) && std::fabs(before) < 9e15) {
        const double expected = std::min<double>(kMaxMedalPoints, before + PointsOf(index));
        Require(after == expected, "a whole total plus the medal, cut to 25", detail);
        const bool digits = !sum.isEmpty() && std::all_of(sum.begin(), sum.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || c == u'-';
        });
        Require(digits, "a whole total is written in plain digits", detail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    QString total = QStringLiteral("0");
    int sinceZeroize = 0;
    QString trail = total;
    while (!in.empty()) {
        const std::uint8_t op = in.Byte();
        if (op >= 250) {
            const int index = in.Byte() % 21 - 1;
            CheckForeignTotal(in.Rest(), index);
            break;
        }
        if (op >= 190 && op < 220) {
            total = QStringLiteral("0");
            sinceZeroize = 0;
            trail += QStringLiteral(" Z");
            continue;
        }
        const int index = op < 190 ? op % kMedalCount : static_cast<int>(in.Int32());
        const QString before = total;
        total = AddMedalPoints(total, index);
        sinceZeroize = std::min(sinceZeroize + PointsOf(index), 1000);
        trail += QStringLiteral(" +%1=%2").arg(index).arg(total);
        if (trail.size() > 400)
            trail = QStringLiteral("...") + trail.right(300);

        Require(IsPlainTotal(total), "the medal total is plain digits", trail);
        const double value = TextToNumber(total);
        Require(value >= 0 && value <= kMaxMedalPoints, "the medal total is 0 to 25", trail);
        Require(value >= TextToNumber(before), "a click never lowers the total", trail);
        Require(value == std::min(kMaxMedalPoints, sinceZeroize),
                "the total is min(25, points clicked since the last Zeroize)", trail);
    }
    return 0;
}
