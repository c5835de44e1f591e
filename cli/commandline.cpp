/*
 * Decides whether the first argument asks for the window or for a command, and carries a command
 * through to its exit status. RunCommandLine reads argv[1] without checking argc, so it may be
 * called only after IsCommandLine has said true. The arguments are parsed against the rules of the
 * chosen command, the command fills a byte buffer, and the buffer goes to standard output in one
 * piece at the end. Wrong input travels as a UsageError to a single catch, which prints one line
 * on standard error before anything has reached standard output.
 */
#include "cli/commandline.h"

#include "cli/cutoffscommand.h"
#include "cli/scorecommand.h"
#include "desktop/controlsmasked.h"
#include "factors/medals.h"

#include <QByteArray>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kUsageStatus = 2;
constexpr int kFailureStatus = 1;

// Names are padded to 15 characters, one more than "--date-of-rank" has, so that the explanations
// form a column. A name longer than that would push its own text to the right.
QString OptionLines(const std::vector<OptionRule>& rules)
{
    QString lines;
    for (const OptionRule& rule : rules)
        lines += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(rule.name).leftJustified(15), rule.accepts);
    return lines;
}

// The items joined by ", " into lines of at most 96 characters, ending with a point.
QString WrappedList(const QStringList& items)
{
    QString text;
    QString line;
    for (int i = 0; i < items.size(); ++i) {
        const QString item = items.at(i) + (i + 1 < items.size() ? QStringLiteral(",") : QStringLiteral("."));
        // The 1 is the blank before the item, and the item already carries its comma or point: a
        // line of 80 characters takes an item of 15 (80 + 1 + 15 = 96) but not one of 16. Without
        // the test for an empty line, an item too long for a line would put a blank line before
        // itself.
        if (!line.isEmpty() && line.size() + 1 + item.size() > 96) {
            text += line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QStringLiteral("  ") : QStringLiteral(" ")) + item;
    }
    return text + line + QLatin1Char('\n');
}

QString HelpText()
{
    QStringList medals;
    for (const Medal& medal : Medals())
        medals << QStringLiteral("%1 (%2)").arg(QLatin1String(medal.name), QString::number(medal.points));
    // The three texts go in through one call of arg(), so something like "%1" inside one of them
    // stays as it is; chained calls would take it for a placeholder.
    return QStringLiteral(
               "Usage: tvl98                        the calculator's window (Qt's own options still work)\n"
               "       tvl98 --help | -h | --version\n"
               "       tvl98 score --year YEAR --rank RANK --date-of-rank DATE --tafms DATE\n"
               "                   [--epr R1,R2,...] [--medal NAME]... [--afsc CODE|all]\n"
               "                   [--cutoff 97|96|NUMBER] [--format text|json] [--pdf FILE|-]\n"
               "       tvl98 cutoffs [--rank RANK] [--format text|csv|json]\n"
               "\n"
               "score: the points and the score needed on the PFE and the SKT, as the results frame shows them.\n"
               "%1"
               "Without --afsc, the first code of the table. --afsc all ranks every AFSC with a cut-off for the\n"
               "rank, lowest score needed first (as shown), equal scores by code. Reports not rated count as 0;\n"
               "each --medal is one click on the board, and the medal points stop at 25. The sheet file appears\n"
               "whole or not at all; --pdf - writes the sheet to standard output instead of the text.\n"
               "\n"
               "cutoffs: the built-in table, the 1997 and 1996 cut-offs of each AFSC code.\n"
               "%2"
               "\n"
               "Medals (points):\n%3"
               "\n"
               "Exit status: 0 done; 1 the sheet file or standard output could not be written, or the window\n"
               "found no display; 2 an unknown command, a bad option or value (nothing on standard output).\n")
        .arg(OptionLines(ScoreOptions()), OptionLines(CutOffsOptions()), WrappedList(medals));
}

// Writes everything or reports why not; a short write or a full disk is a failure.
bool WriteOut(const QByteArray& text)
{
    const std::size_t written = std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    // The flush has to come before the verdict: fwrite may leave the text in the stream's buffer,
    // and a full disk would then show only after the exit status was settled.
    if (std::fflush(stdout) == 0 && written == static_cast<std::size_t>(text.size()))
        return true;
    std::fprintf(stderr, "tvl98: cannot write the output: %s\n", std::strerror(errno));
    return false;
}

// The message can quote the user's arguments, so it passes through WithControlsMasked. The command
// is printed as it stands, because callers pass it only after it has matched a known word.
void ErrorLine(const QString& command, const QString& message)
{
    std::fprintf(stderr, "tvl98 %s: %s\n", command.toLocal8Bit().constData(), WithControlsMasked(message).toLocal8Bit().constData());
}
} // namespace

namespace {
// Qt's own options, which reach the window: those that take a value (as the next argument,
// or after '=' for the three that allow it) and those that stand alone. Qt takes each with
// one dash or two.
const char* const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "geometry", "qwindowicon", "icon",
                                           "qwindowtitle", "title", "session", "style", "stylesheet",
                                           "display", "name", "visual", "qmljsdebugger"};
// These names stand in the list above as well: that one is searched when the argument has no '=',
// this one when it has.
const char* const kQtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};
const char* const kQtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync"};

bool IsQtOption(const QByteArray& argument)
{
    if (!argument.startsWith('-') || argument == "--help" || argument == "--version")
        return false;
    QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
    const qsizetype equals = name.indexOf('=');
    // With an '=' only the part before it is compared: "--style=fusion" becomes "style" and
    // matches, while "-platform=xcb" matches nothing, counts as a command and is refused by
    // RunCommandLine.
    if (equals >= 0) {
        name.truncate(equals);
        for (const char* option : kQtOptionsWithEquals)
            if (name == option)
                return true;
        return false;
    }
    for (const char* option : kQtOptionsWithValue)
        if (name == option)
            return true;
    for (const char* option : kQtFlags)
        if (name == option)
            return true;
    return false;
}

} // namespace

// Nothing after the first argument is looked at, so "tvl98 -style fusion score" opens the window.
// A lone "-" matches no Qt name and therefore counts as a command.
bool IsCommandLine(int argc, char* argv[])
{
    return argc >= 2 && !IsQtOption(QByteArray(argv[1]));
}

int RunCommandLine(int argc, char* argv[])
{
    // A size limit on the files written would end the program at once, half-way through the
    // sheet; with the signal ignored the write fails instead, and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    QString command = QString::fromLocal8Bit(argv[1]);
    if (command == QLatin1String("-h"))
        command = QStringLiteral("--help");
    if (command == QLatin1String("--help") || command == QLatin1String("--version")) {
        if (argc > 2) {   // like the commands, they refuse what they do not take
            ErrorLine(command, QStringLiteral("unexpected argument \"%1\"; %2 takes none")
                                   .arg(QString::fromLocal8Bit(argv[2]), command));
            return kUsageStatus;
        }
        return WriteOut(command == QLatin1String("--help") ? HelpText().toUtf8() : QByteArrayLiteral("tvl98 " TVL_VERSION "\n"))
                   ? 0
                   : kFailureStatus;
    }
    if (command != QLatin1String("score") && command != QLatin1String("cutoffs")) {
        std::fprintf(stderr, "tvl98: unknown command \"%s\"; the commands are score, cutoffs, --help and --version, "
                             "and without one the window opens (see tvl98 --help)\n",
                     WithControlsMasked(command).toLocal8Bit().constData());
        return kUsageStatus;
    }

    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QByteArray out;
    try {
        const bool score = command == QLatin1String("score");
        const ParsedOptions options = ParseOptions(arguments, score ? ScoreOptions() : CutOffsOptions());
        // Tested before the command runs, so "score --help" prints the help although the required
        // options are missing. The whole list has been parsed by then, so an unknown option beside
        // --help is still refused.
        if (options.help)
            return WriteOut(HelpText().toUtf8()) ? 0 : kFailureStatus;
        if (score) {
            QString error;
            if (!RunScore(options, &out, &error)) {
                ErrorLine(command, error);
                return kFailureStatus;
            }
        } else {
            out = RunCutOffs(options);
        }
    } catch (const UsageError& usage) {
        ErrorLine(command, usage.message);
        return kUsageStatus;
    }
    // When --pdf named a file, the sheet is already on disk at this point, so a failure here gives
    // status 1 although the sheet was written.
    return WriteOut(out) ? 0 : kFailureStatus;
}
