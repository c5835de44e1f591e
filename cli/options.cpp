/*
 * Splits a command's arguments into named values by a table of rules, and builds the one-line
 * texts that tell the user what was wrong. Parsing checks only names, missing values and repeats;
 * what a value means is left to the command, which reports a bad one by throwing the result of
 * BadValue. The first fault ends the parsing with an exception, so a caller never sees a
 * half-filled result.
 */
#include "cli/options.h"

// An option that is missing and one given with an empty value both come back empty; Has tells them
// apart.
QString ParsedOptions::Value(const QString& name) const
{
    const QStringList given = values.value(name);
    return given.isEmpty() ? QString() : given.constFirst();
}

namespace {
// The pointer leads into the caller's vector and is good only as long as that vector is unchanged.
// Names must match exactly, with no abbreviations.
const OptionRule* FindRule(const std::vector<OptionRule>& rules, const QString& name)
{
    for (const OptionRule& rule : rules)
        if (name == QLatin1String(rule.name))
            return &rule;
    return nullptr;
}

QString OptionNames(const std::vector<OptionRule>& rules)
{
    QStringList names;
    for (const OptionRule& rule : rules)
        names << QString::fromLatin1(rule.name);
    names << QStringLiteral("--help");
    return names.join(QStringLiteral(", "));
}
} // namespace

UsageError BadValue(const QString& option, const QString& value, const QString& reason)
{
    return {QStringLiteral("%1 \"%2\": %3").arg(option, value, reason)};
}

ParsedOptions ParseOptions(const QStringList& arguments, const std::vector<OptionRule>& rules)
{
    ParsedOptions parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("-")) || argument == QLatin1String("-"))
            throw UsageError{QStringLiteral("unexpected argument \"%1\"; the options are %2")
                                 .arg(argument, OptionNames(rules))};
        // The first '=' ends the name, so "--pdf=a=b" is the option --pdf with the value "a=b".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionRule* rule = FindRule(rules, name);
        if (!rule)
            throw UsageError{QStringLiteral("unknown option \"%1\"; the options are %2").arg(name, OptionNames(rules))};
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else {
            if (i + 1 >= arguments.size())
                throw UsageError{QStringLiteral("%1 needs a value: %2").arg(name, rule->accepts)};
            // The next argument is taken whatever it looks like, which lets "--cutoff -5" and
            // "--pdf -" work; it also means that a --help standing here is a value and not a
            // request for help.
            value = arguments.at(++i);
        }
        QStringList& given = parsed.values[name];
        // An empty value counts as given: after "--epr=" the list holds one empty text, so a
        // second --epr is refused.
        if (!given.isEmpty() && !rule->repeatable)
            throw UsageError{QStringLiteral("%1 given twice (\"%2\" and \"%3\"); give it once: %4")
                                 .arg(name, given.constFirst(), value, rule->accepts)};
        given << value;
    }
    return parsed;
}

void RequireOption(const ParsedOptions& options, const OptionRule& rule)
{
    if (!options.Has(QLatin1String(rule.name)))
        throw UsageError{QStringLiteral("%1 is required: %2").arg(QLatin1String(rule.name), rule.accepts)};
}

bool SameLettersIgnoringCase(const QString& given, const QString& name)
{
    // Equal lengths are also what keeps the index within both texts in the loop below.
    if (given.size() != name.size())
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; };
    for (qsizetype i = 0; i < given.size(); ++i)
        if (lower(given.at(i).unicode()) != lower(name.at(i).unicode()))
            return false;
    return true;
}

QString OneOfText(const QStringList& choices)
{
    if (choices.size() < 2)
        return choices.join(QString());
    return choices.mid(0, choices.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + choices.last();
}
