// A seeded random user: at least 20,000 random actions (8,000 under the sanitizers) across the
// welcome frame and all five frames, with the program's promises checked after every one. The seed is printed at the
// start; TVL_SEED=<number> replays that run, TVL_SEED=random takes a seed from the clock,
// and without TVL_SEED the run is the same fixed one every time. TVL_STEPS=<number> makes
// the run longer or shorter.
#include "invariants.h"
#include "qualitysupport.h"
#include "randomuser.h"

#include "../print/sheettools.h"
#include "factors/selectedrank.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>

namespace {
constexpr quint32 kFixedSeed = 19980801;
// Under the sanitizers every step costs many times as much: the run is shorter there, so that
// it ends well inside its time on two loaded cores, and still reaches every frame.
#ifdef TVL_SANITIZED_BUILD
constexpr int kSteps = 8000;
#else
constexpr int kSteps = 20000;
#endif

QStringList g_warnings;
QtMessageHandler g_chained = nullptr;

// Every warning of Qt or of the program is a finding, except what QTest says about key
// events nobody took (a user pressing keys that do nothing) and the offscreen platform's
// notes on what it cannot do.
void CollectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) &&
        !message.startsWith(QLatin1String("Keyboard event not accepted")) &&
        !message.startsWith(QLatin1String("This plugin does not support")))
        g_warnings << message;
    if (g_chained)
        g_chained(type, context, message);
}

bool SeedFromEnvironment(quint32* seed)
{
    const QByteArray value = qgetenv("TVL_SEED").trimmed();
    if (value.isEmpty()) {
        *seed = kFixedSeed;
        return true;
    }
    if (value == "random") {
        *seed = quint32(QDateTime::currentMSecsSinceEpoch() % 4294967291u);
        return true;
    }
    bool ok = false;
    *seed = value.toUInt(&ok);
    return ok;
}

int StepsFromEnvironment()
{
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("TVL_STEPS", &ok);
    return ok && steps > 0 ? steps : kSteps;
}

// A run of the random user on a freshly started program. The trace holds, for each step,
// the action and what the user has entered afterwards.
struct Run {
    int steps = 0;
    QString failure;
    QStringList trace;
    QMap<QString, int> counts;
    int resultsChecked = 0;
    QStringList framesSeen;
    qint64 slowestStepMs = 0;
    QString slowestStep;
};

Run RunRandomUser(quint32 seed, int steps, bool keepTrace)
{
    Run run;
    SelectedRank.clear();   // as in a program just started: empty until the first frame loads
    RunningProgram program;
    RandomUser user(program, seed);
    PromiseChecker promises(program.main());
    // TVL_TRACE=<step> prints every action from that step on, with the frames shown after it.
    bool traced = false;
    const int traceFrom = qEnvironmentVariableIntValue("TVL_TRACE", &traced);
    QElapsedTimer stepTimer;
    for (run.steps = 1; run.steps <= steps; ++run.steps) {
        const int notedBefore = user.noted();
        stepTimer.start();
        QString broken = user.Step();
        if (broken.isEmpty())
            broken = promises.Broken();
        if (broken.isEmpty() && !g_warnings.isEmpty())
            broken = "warning: " + g_warnings.join(" / ");
        if (stepTimer.elapsed() > run.slowestStepMs) {
            run.slowestStepMs = stepTimer.elapsed();
            run.slowestStep = user.RecentActions().value(user.RecentActions().size() - 1);
        }
        if (Frame* shown = TheShownFrame(program.main()); shown && !run.framesSeen.contains(shown->objectName()))
            run.framesSeen << shown->objectName();
        if (traced && run.steps >= traceFrom) {
            QStringList shown;
            for (Frame* frame : ShownFrames(program.main()))
                shown << frame->objectName();
            const QStringList recent = user.RecentActions();
            qInfo("step %d: %s => %s", run.steps,
                  qPrintable(recent.mid(recent.size() - std::min(user.noted() - notedBefore, int(recent.size()))).join(" ; ")),
                  qPrintable(shown.join(", ")));
        }
        if (keepTrace) {
            const QByteArray state = EnteredState(program.main()).toUtf8();
            run.trace << user.RecentActions().value(user.RecentActions().size() - 1) + " => " +
                             QCryptographicHash::hash(state, QCryptographicHash::Md5).toHex() + " " + state.left(160);
        }
        if (!broken.isEmpty()) {
            run.failure = QString("seed %1 step %2: %3\nlast actions:\n  %4\n"
                                  "replay with TVL_SEED=%1 TVL_STEPS=%2 (TVL_TRACE=%5 prints the steps before)")
                              .arg(seed)
                              .arg(run.steps)
                              .arg(broken, user.RecentActions().join("\n  "))
                              .arg(std::max(1, run.steps - 50));
            break;
        }
    }
    if (run.failure.isEmpty() && QFileInfo::exists(user.printedSheet()))
        run.failure = PdfStructureProblems(user.printedSheet());   // the last sheet printed is sound
    run.steps = std::min(run.steps, steps);
    run.counts = user.counts();
    run.resultsChecked = promises.resultsChecked();
    CloseMenus();
    return run;
}
} // namespace

class TestRandomUser : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitTestEnvironment();
        g_chained = qInstallMessageHandler(CollectWarnings);
    }
    void cleanupTestCase() { qInstallMessageHandler(g_chained); }
    void init() { g_warnings.clear(); }

    // The long run: every step a random action, every promise checked after it.
    void keepsItsPromises()
    {
        quint32 seed = 0;
        QVERIFY2(SeedFromEnvironment(&seed), "TVL_SEED must be a number or \"random\"");
        const int steps = StepsFromEnvironment();
        qInfo("seed %u", seed);
        QElapsedTimer timer;
        timer.start();
        const Run run = RunRandomUser(seed, steps, false);
        QStringList counts;
        for (auto it = run.counts.cbegin(); it != run.counts.cend(); ++it)
            counts << QString("%1 %2").arg(it.key()).arg(it.value());
        qInfo("%d steps in %lld ms (slowest step %lld ms: %s); results checked %d times; frames seen: %s", run.steps,
              timer.elapsed(), run.slowestStepMs, qPrintable(run.slowestStep.left(100)), run.resultsChecked,
              qPrintable(run.framesSeen.join(", ")));
        qInfo("%s", qPrintable(counts.join(", ")));
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        if (steps >= kSteps) {
            // A run this long reaches every frame and the results many times over.
            QCOMPARE(run.framesSeen.size(), 5);
            QVERIFY(run.resultsChecked > 0);
        }
    }

    // A seed gives the same run every time: the replay of a failure is the failure.
    void sameSeedSameRun()
    {
        quint32 seed = 0;
        QVERIFY(SeedFromEnvironment(&seed));
        const Run first = RunRandomUser(seed + 1, 600, true);
        QVERIFY2(first.failure.isEmpty(), qPrintable(first.failure));
        const Run second = RunRandomUser(seed + 1, 600, true);
        QVERIFY2(second.failure.isEmpty(), qPrintable(second.failure));
        for (int i = 0; i < std::min(first.trace.size(), second.trace.size()); ++i)
            QVERIFY2(first.trace[i] == second.trace[i],
                     qPrintable(QString("step %1:\n  %2\n  %3").arg(i + 1).arg(first.trace[i], second.trace[i])));
        QCOMPARE(first.trace.size(), second.trace.size());
    }
};

QTEST_MAIN(TestRandomUser)
#include "tst_randomuser.moc"
