#pragma once
// The options of one command: `--name value` or `--name=value`, each option at most once
// unless it may be repeated. Anything wrong is a UsageError, whose text is the one line the
// user reads.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct UsageError {
    QString message;   // without the program name: "--rank "Sgt": not a rank; ..."
};

struct OptionRule {
    const char* name;      // "--year"
    QString accepts;       // what a value may be, for the messages: "the year testing in, 1990 to 2100"
    bool repeatable = false;
};

struct ParsedOptions {
    bool Has(const QString& name) const { return values.contains(name); }
    QString Value(const QString& name) const;   // the one value, or an empty text
    QHash<QString, QStringList> values;         // by option name, in the order given
    bool help = false;                          // --help or -h was given
};

// Reads the arguments that follow the command word. --help (or -h) may stand anywhere.
ParsedOptions ParseOptions(const QStringList& arguments, const std::vector<OptionRule>& rules);

// Fails with "--name is required: <accepts>" when the option is missing.
void RequireOption(const ParsedOptions& options, const OptionRule& rule);

// "--name "value": <reason>"
UsageError BadValue(const QString& option, const QString& value, const QString& reason);

// The choices for a message: "a", "a or b", "a, b or c".
QString OneOfText(const QStringList& choices);

// True when the text is the name in another letter case, ASCII letters only: "ssgt" is
// "SSgt", while "ſſgt" (with the long s that Unicode folds to s) is not.
bool SameLettersIgnoringCase(const QString& given, const QString& name);
