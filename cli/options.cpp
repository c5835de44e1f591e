#include "cli/options.h"

QString ParsedOptions::Value(const QString& name) const
{
    const QStringList given = values.value(name);
    return given.isEmpty() ? QString() : given.constFirst();
}

namespace {
const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const QString& name)
{
    for (const OptionSpec& spec : specs)
        if (name == QLatin1String(spec.name))
            return &spec;
    return nullptr;
}

QString OptionNames(const std::vector<OptionSpec>& specs)
{
    QStringList names;
    for (const OptionSpec& spec : specs)
        names << QString::fromLatin1(spec.name);
    names << QStringLiteral("--help");
    return names.join(QStringLiteral(", "));
}
} // namespace

UsageError BadValue(const QString& option, const QString& value, const QString& reason)
{
    return {QStringLiteral("%1 \"%2\": %3").arg(option, value, reason)};
}

ParsedOptions ParseOptions(const QStringList& arguments, const std::vector<OptionSpec>& specs)
{
    ParsedOptions parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--help")) {
            parsed.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("-")) || argument == QLatin1String("-"))
            throw UsageError{QStringLiteral("unexpected argument \"%1\"; the options are %2")
                                 .arg(argument, OptionNames(specs))};
        const int equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionSpec* spec = FindSpec(specs, name);
        if (!spec)
            throw UsageError{QStringLiteral("unknown option \"%1\"; the options are %2").arg(name, OptionNames(specs))};
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else {
            if (i + 1 >= arguments.size())
                throw UsageError{QStringLiteral("%1 needs a value: %2").arg(name, QLatin1String(spec->accepts))};
            value = arguments.at(++i);
        }
        QStringList& given = parsed.values[name];
        if (!given.isEmpty() && !spec->repeatable)
            throw UsageError{QStringLiteral("%1 given twice (\"%2\" and \"%3\"); give it once: %4")
                                 .arg(name, given.constFirst(), value, QLatin1String(spec->accepts))};
        given << value;
    }
    return parsed;
}

void RequireOption(const ParsedOptions& options, const OptionSpec& spec)
{
    if (!options.Has(QLatin1String(spec.name)))
        throw UsageError{QStringLiteral("%1 is required: %2").arg(QLatin1String(spec.name), QLatin1String(spec.accepts))};
}
