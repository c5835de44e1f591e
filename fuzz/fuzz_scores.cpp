// ChosenCutOff and ComputeResults over any factor texts and cut-offs.
//
// Input: the 1997 and 1996 cut-offs as two little-endian floats (the boxes show them
// through CutOffText), the chosen index as a signed byte, then the own cut-off text
// and the TIG, TIS, EPR and medal texts (each a length byte and UTF-8 bytes).
#include "factors/pointstext.h"
#include "fuzzsupport.h"
#include "scoring/cutofftext.h"
#include "scoring/scores.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

float ReadFloat(ByteReader& in)
{
    const std::int32_t bits = in.Int32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Plain decimal text: an optional minus, no leading zero, no trailing zero after
// the point, no trailing point, at most seven significant digits.
bool IsPlainCutOff(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    if (!shape.match(text).hasMatch() || text == QLatin1String("-0"))
        return false;
    QString digits = text;
    digits.remove(u'-').remove(u'.');
    while (digits.startsWith(u'0') && digits.size() > 1)
        digits.remove(0, 1);
    while (digits.endsWith(u'0') && digits.size() > 1)
        digits.chop(1);
    return digits.size() <= 7;
}

QString CheckedCutOffText(float cutOff)
{
    const QString text = CutOffText(cutOff);
    const QString detail = Show(cutOff) + QStringLiteral(" -> ") + text;
    Require(IsPlainCutOff(text), "a cut-off is plain decimal text of up to 7 digits", detail);
    double expected = cutOff;
    if (std::isnan(cutOff))
        expected = 0.0;
    else if (std::isinf(cutOff))
        expected = cutOff < 0 ? -FLT_MAX : FLT_MAX;
    Require(Near(TextToNumber(text), expected, 0.0, 5.000001e-7),
            "a cut-off text reads back to seven significant digits", detail);
    if (cutOff == std::trunc(cutOff) && std::fabs(cutOff) < 1e7f)
        Require(TextToNumber(text) == cutOff, "a whole cut-off reads back exactly", detail);
    return text;
}

// What a points text must show for an unrounded value.
void RequirePoints(const QString& text, double value, const char* invariant,
                   const QString& detail)
{
    Require(IsPointsShaped(text), "result texts are written as ###.00", detail);
    Require(text == ReferencePoints(value), invariant, detail + QStringLiteral(", exact ") +
                                                           ReferencePoints(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    const float cutOff1997 = ReadFloat(in);
    const float cutOff1996 = ReadFloat(in);
    const int chosen = static_cast<std::int8_t>(in.Byte());
    const std::array<QString, 3> boxes{CheckedCutOffText(cutOff1997),
                                       CheckedCutOffText(cutOff1996), in.Text()};
    FactorTexts factors;
    factors.tig = in.Text();
    factors.tis = in.Text();
    factors.epr = in.Text();
    factors.medal = in.Text();

    // The table's boxes read with TextToNumber, the own one as an own cut-off, with the
    // decimal separator of the locale.
    const double cutOff = ChosenCutOff(chosen, boxes, QStringLiteral("."));
    const double commaCutOff = ChosenCutOff(chosen, boxes, QStringLiteral(","));
    double expectedCutOff = 0.0;
    double expectedCommaCutOff = 0.0;
    if (chosen == 0 || chosen == 1) {
        expectedCutOff = TextToNumber(boxes[static_cast<std::size_t>(chosen)]);
        expectedCommaCutOff = expectedCutOff;
    } else if (chosen == 2) {
        expectedCutOff = OwnCutOffToNumber(boxes[2], QStringLiteral("."));
        expectedCommaCutOff = OwnCutOffToNumber(boxes[2], QStringLiteral(","));
    }
    Require(cutOff == expectedCutOff && commaCutOff == expectedCommaCutOff,
            "the chosen cut-off is the chosen box read as a number", QString::number(chosen));

    const ResultTexts results = ComputeResults(factors, cutOff);
    const QString detail = QStringLiteral("tig '%1' tis '%2' epr '%3' medal '%4' cut-off %5")
                               .arg(factors.tig, factors.tis, factors.epr, factors.medal,
                                    Show(cutOff));

    RequirePoints(results.tig, TextToNumber(factors.tig), "TIG rewritten with two decimals",
                  detail + QStringLiteral(" -> ") + results.tig);
    RequirePoints(results.tis, TextToNumber(factors.tis), "TIS rewritten with two decimals",
                  detail + QStringLiteral(" -> ") + results.tis);
    RequirePoints(results.epr, TextToNumber(factors.epr), "EPR rewritten with two decimals",
                  detail + QStringLiteral(" -> ") + results.epr);
    Require(results.medal == factors.medal, "the medal text is passed on unchanged", detail);

    // medal + EPR + TIG + TIS in double precision, in that order.
    double total = TextToNumber(factors.medal);
    total += TextToNumber(factors.epr);
    total += TextToNumber(factors.tig);
    total += TextToNumber(factors.tis);
    RequirePoints(results.total, total, "total = medal + EPR + TIG + TIS",
                  detail + QStringLiteral(" -> total ") + results.total);
    Require(results.pfe == results.skt, "the PFE and the SKT need the same score",
            detail + QStringLiteral(" -> ") + results.pfe + QStringLiteral(" / ") + results.skt);
    if (cutOff == 0.0)
        Require(results.pfe == QLatin1String("No cut-off"), "a cut-off of 0 gives \"No cut-off\"",
                detail + QStringLiteral(" -> pfe ") + results.pfe);
    else
        RequirePoints(results.pfe, (cutOff - total) / 2.0, "score needed = (cut-off - total) / 2",
                      detail + QStringLiteral(" -> pfe ") + results.pfe);

    // Read back, the results stay within half a hundredth of what they stand for.
    if (std::isfinite(total)) {
        Require(Near(TextToNumber(results.total), total, 0.005, 1e-15),
                "the total reads back within half a hundredth", detail);
        if (cutOff != 0.0)
            Require(Near(TextToNumber(results.pfe), (cutOff - total) / 2.0, 0.005, 1e-15),
                    "the score needed reads back within half a hundredth", detail);
    }
    return 0;
}
