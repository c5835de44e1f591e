/*
 * Turns the texts of the `score` options into a checked ScoreRequest, and holds the rank and
 * format rules in a form other commands can use. Each parser either returns a value in the form
 * the calculation expects or throws a UsageError that names the option, the value and what would
 * be accepted. Single values are checked first and combinations of options last, so the later
 * stages need not test the request again. The constants at the top build on one another and are
 * initialised in the order they stand in, so that order matters.
 */
#include "cli/scorerequest.h"

#include "factors/medals.h"
#include "factors/yearsandranks.h"

#include <QDate>
#include <QRegularExpression>

#include <tuple>

namespace {
// "1990 to 2100": the years of the year list, for the messages.
const QString kYears = QStringLiteral("%1 to %2").arg(kFirstYearTesting).arg(kLastYearTesting);

// The zero padding gives messages the same form that ParseDate demands: year 1900, month 1, day 1
// becomes "1900-01-01".
QString DateText(const CalendarDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}
// "a date YYYY-MM-DD from 1900-01-01 to 2200-12-31": the dates the calendars offer.
const QString kDates =
    QStringLiteral("a date YYYY-MM-DD from %1 to %2").arg(DateText(kFirstCalendarDate), DateText(kLastCalendarDate));

// The second text of a rule serves both the help and the error messages, so it has to read well
// after "--year needs a value:" as well as in a column.
const OptionRule kYear{"--year", QStringLiteral("the year testing in, ") + kYears};
const OptionRule kDateOfRank{"--date-of-rank", kDates};
const OptionRule kTafms{"--tafms", kDates};
const OptionRule kEpr{"--epr", "up to ten ratings 0 to 5, most recent first, separated by commas"};
// The true makes this the one option here that may be given more than once.
const OptionRule kMedal{"--medal", "a medal's name as the board shows it, once for each decoration held", true};
const OptionRule kAfsc{"--afsc", "an AFSC code as \"tvl98 cutoffs\" lists it, or all"};
const OptionRule kCutOff{"--cutoff", "97, 96 or your own cut-off as a decimal number such as 312.5"};
const QList<OutputFormat> kFormats{OutputFormat::Text, OutputFormat::Json};
const OptionRule kFormat = FormatOption(kFormats);
const OptionRule kPdf{"--pdf", "the file to write the results sheet to, or - for standard output"};

QString Name(const OptionRule& rule) { return QString::fromLatin1(rule.name); }

QString ParseYear(const QString& value)
{
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{4}\\z"));
    // The pattern is tested first because toInt alone would also take a sign, as in "+1998". \A
    // and \z tie it to the whole text, where a closing $ would let a final line break through.
    if (!digits.match(value).hasMatch() || value.toInt() < kFirstYearTesting || value.toInt() > kLastYearTesting)
        throw BadValue(Name(kYear), value, QStringLiteral("not a year from ") + kYears);
    return value;
}

bool OnOrAfter(const CalendarDate& a, const CalendarDate& b)
{
    // Tuples compare from the left, so 1998-03-01 is after 1998-02-28 by its month and the day is
    // never looked at.
    return std::tie(a.year, a.month, a.day) >= std::tie(b.year, b.month, b.day);
}

CalendarDate ParseDate(const OptionRule& rule, const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral("\\A([0-9]{4})-([0-9]{2})-([0-9]{2})\\z"));
    const QRegularExpressionMatch match = pattern.match(value);
    // The pattern checks only the shape; QDate checks the calendar. "1998-02-30" has the right
    // shape but gives an invalid date, and text of another shape is given an invalid one on
    // purpose, so both end in the same message.
    const QDate date = match.hasMatch()
                           ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())
                           : QDate();
    // The narrowing loses nothing: the pattern allows at most 9999 for the year, and an invalid
    // date yields zeros, which the next test refuses.
    const CalendarDate picked{static_cast<std::int16_t>(date.year()), static_cast<std::int16_t>(date.month()),
                              static_cast<std::int16_t>(date.day())};
    if (!date.isValid() || !OnOrAfter(picked, kFirstCalendarDate) || !OnOrAfter(kLastCalendarDate, picked))
        throw BadValue(Name(rule), value, QStringLiteral("not ") + kDates);
    return picked;
}

std::array<QString, 10> ParseRatings(const QString& value)
{
    std::array<QString, 10> boxes;
    boxes.fill(QStringLiteral("0"));
    // Splitting an empty text would give one empty rating, which the loop refuses. A missing --epr
    // arrives here as empty text too, so both mean ten zeros.
    if (value.isEmpty())
        return boxes;   // no report rated
    const QStringList ratings = value.split(QLatin1Char(','));
    if (ratings.size() > static_cast<int>(boxes.size()))
        throw BadValue(Name(kEpr), value,
                       QStringLiteral("%1 ratings; give at most ten, 0 to 5, separated by commas")
                           .arg(ratings.size()));
    for (int i = 0; i < ratings.size(); ++i) {
        // Exactly one digit: blanks are refused here as in every other option's value.
        const QString rating = ratings.at(i);
        // The length is tested first so that at(0) is never asked of an empty text. "5,4," splits
        // into three parts, and the empty third is reported as rating 3. Boxes beyond the ratings
        // given keep their "0", so "5,4" fills two and leaves eight.
        if (rating.size() != 1 || rating.at(0) < QLatin1Char('0') || rating.at(0) > QLatin1Char('5'))
            throw BadValue(Name(kEpr), value,
                           QStringLiteral("rating %1 (\"%2\") is not a whole number from 0 to 5")
                               .arg(QString::number(i + 1), rating));
        boxes[static_cast<std::size_t>(i)] = rating;   // the box's entry: "0" to "5"
    }
    return boxes;
}

// The result is an index into Medals(), from 0 to kMedalCount - 1. The names are collected during
// the search, so the list is complete exactly when no medal matched and the message needs it.
int ParseMedal(const QString& value)
{
    QStringList names;
    for (int i = 0; i < kMedalCount; ++i) {
        const QString name = QString::fromLatin1(Medals()[static_cast<std::size_t>(i)].name);
        if (SameLettersIgnoringCase(value, name))
            return i;
        names << name;
    }
    throw BadValue(Name(kMedal), value, QStringLiteral("not a medal of the board; use one of ") + names.join(QStringLiteral(", ")));
}

int ParseAfscRow(const QString& value, const CutOffTableData& table)
{
    // Table rows count from 1 up to and including RowCount, so the result can be used directly as
    // an index into table.Code.
    for (int row = 1; row <= table.RowCount; ++row)
        if (SameLettersIgnoringCase(value, table.Code[static_cast<std::size_t>(row)]))
            return row;
    throw BadValue(Name(kAfsc), value,
                   QStringLiteral("not an AFSC code of the built-in table; use a code as \"tvl98 cutoffs\" lists it, or all"));
}

// 97 and 96 choose the table's boxes; any other decimal number is the user's own cut-off.
void ParseCutOff(const QString& value, ScoreRequest& request)
{
    // Digits are needed after a point but not before it: ".5" and "-3" pass, while "5.", "1e3" and
    // "312,5" are refused.
    static const QRegularExpression number(QStringLiteral("\\A-?([0-9]+(\\.[0-9]+)?|\\.[0-9]+)\\z"));
    if (value == QLatin1String("97")) {
        request.cutOffChoice = 0;
    } else if (value == QLatin1String("96")) {
        request.cutOffChoice = 1;
    } else if (number.match(value).hasMatch()) {
        request.cutOffChoice = 2;
        // The text is kept as typed and not converted. Since 97 and 96 are compared as text,
        // "97.0" comes here and is an own cut-off of that size.
        request.ownCutOff = value;
    } else {
        throw BadValue(Name(kCutOff), value,
                       QStringLiteral("not 97, 96 or a decimal number such as 312.5"));
    }
}
} // namespace

const std::vector<OptionRule>& ScoreOptions()
{
    // Help lines and the list of options in error messages follow this order. The vector is built
    // once and lives as long as the program, so references to it and pointers to its rules stay
    // good.
    static const std::vector<OptionRule> options{kYear, RankOption(), kDateOfRank, kTafms, kEpr,
                                                 kMedal, kAfsc, kCutOff, kFormat, kPdf};
    return options;
}

QStringList RankTexts()
{
    QStringList ranks;
    for (const char* rank : kRanks)
        ranks << QString::fromLatin1(rank);
    return ranks;
}

const OptionRule& RankOption()
{
    // Built on the first call, so it does not depend on the order in which file-level constants
    // are initialised.
    static const OptionRule rank{"--rank", OneOfText(RankTexts())};
    return rank;
}

// Returns the spelling of the rank list and not the user's, so later code can compare ranks
// exactly.
QString ParseRank(const QString& value)
{
    for (const QString& rank : RankTexts())
        if (SameLettersIgnoringCase(value, rank))
            return rank;
    throw BadValue(Name(RankOption()), value, QStringLiteral("not a rank; use ") + RankOption().accepts);
}

namespace {
struct KnownFormat {
    const char* name;
    OutputFormat format;
};
// Must stay constexpr: kFormat, higher up, is built from this table at start-up, before
// initialisation would get this far down the file.
constexpr KnownFormat kKnownFormats[] = {{"text", OutputFormat::Text}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};

QStringList FormatNames(const QList<OutputFormat>& offered)
{
    QStringList names;
    // The names come in the order of the table above, whatever the order of the formats offered.
    for (const KnownFormat& known : kKnownFormats)
        if (offered.contains(known.format))
            names << QString::fromLatin1(known.name);
    return names;
}
} // namespace

OptionRule FormatOption(const QList<OutputFormat>& offered) { return {"--format", OneOfText(FormatNames(offered))}; }

OutputFormat ParseFormat(const QString& value, const QList<OutputFormat>& offered)
{
    // Unlike ranks, medals and codes, a format must be typed in lower case. A format that exists
    // but is not offered is refused like an unknown one: "csv" fails for `score`, which offers
    // text and json.
    for (const KnownFormat& known : kKnownFormats)
        if (offered.contains(known.format) && value == QLatin1String(known.name))
            return known.format;
    throw BadValue(QStringLiteral("--format"), value, QStringLiteral("not a format; use ") + OneOfText(FormatNames(offered)));
}

ScoreRequest ParseScoreRequest(const ParsedOptions& options, const CutOffTableData& table)
{
    // All four are tested for presence before any value is read, so a missing --tafms is reported
    // ahead of a bad --year.
    for (const OptionRule& rule : {kYear, RankOption(), kDateOfRank, kTafms})
        RequireOption(options, rule);

    ScoreRequest request;
    request.year = ParseYear(options.Value(Name(kYear)));
    request.rank = ParseRank(options.Value(Name(RankOption())));
    request.dateOfRank = ParseDate(kDateOfRank, options.Value(Name(kDateOfRank)));
    request.tafmsDate = ParseDate(kTafms, options.Value(Name(kTafms)));
    request.ratings = ParseRatings(options.Value(Name(kEpr)));
    // One entry is added for each --medal, so a name given twice is in the list twice and its
    // points are added twice.
    for (const QString& medal : options.values.value(Name(kMedal)))
        request.medals << ParseMedal(medal);
    // Has is asked, not whether the value is empty, so that "--afsc=" is refused as an unknown
    // code instead of passing for a missing option. Without the option, the row stays as
    // ScoreRequest sets it.
    if (options.Has(Name(kAfsc))) {
        const QString afsc = options.Value(Name(kAfsc));
        if (SameLettersIgnoringCase(afsc, QStringLiteral("all")))
            request.allAfscs = true;
        else
            request.afscRow = ParseAfscRow(afsc, table);
    }
    if (options.Has(Name(kCutOff)))
        ParseCutOff(options.Value(Name(kCutOff)), request);
    if (options.Has(Name(kFormat)))
        request.format = ParseFormat(options.Value(Name(kFormat)), kFormats);
    if (options.Has(Name(kPdf))) {
        request.pdfPath = options.Value(Name(kPdf));
        if (request.pdfPath.isEmpty())
            throw BadValue(Name(kPdf), request.pdfPath, QStringLiteral("no file name; give the file to write the sheet to"));
        // Any --format conflicts here, even "text", which is why the test asks whether the option
        // was given and not which format was chosen.
        if (request.pdfPath == QLatin1String("-") && options.Has(Name(kFormat)))
            throw BadValue(Name(kPdf), request.pdfPath,
                           QStringLiteral("standard output holds the sheet alone; leave out --format or give a file"));
    }

    // An own cut-off would be the same for each code, so all rows would need the same score and
    // the ranking would fall back to the order of the codes.
    if (request.allAfscs && request.cutOffChoice == 2)
        throw BadValue(Name(kCutOff), request.ownCutOff,
                       QStringLiteral("an own cut-off cannot rank the AFSCs with --afsc all; use 97 or 96"));
    // RunScore returns from its ranking branch without looking at pdfPath; without this test the
    // file would silently not be written.
    if (request.allAfscs && !request.pdfPath.isEmpty())
        throw BadValue(Name(kPdf), request.pdfPath,
                       QStringLiteral("the sheet holds one AFSC; give --afsc a code, not all"));
    return request;
}
