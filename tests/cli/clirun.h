#pragma once
// Runs the real program (or another) with arguments and an environment, and keeps what it wrote.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

struct CliRun {
    bool finished = false;      // ended by itself, not by a signal or the time limit
    int status = -1;            // its exit status
    QByteArray out;
    QByteArray err;
};

// boundMs: how long it may take before it is killed (and counts as not finished).
inline CliRun RunProgram(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                         int boundMs = 60000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CliRun run;
    if (!process.waitForFinished(boundMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The lines the program itself wrote on standard error (Qt's own notes aside).
inline QStringList OwnLines(const QByteArray& err)
{
    QStringList own;
    for (const QString& line : QString::fromLocal8Bit(err).split('\n'))
        if (line.startsWith("tvl98"))
            own << line;
    return own;
}

#ifdef TVL98_PROGRAM   // the program the test names
inline CliRun RunTvl98(const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return RunProgram(QStringLiteral(TVL98_PROGRAM), arguments, environment);
}
#endif

// The environment of a machine with no desktop: no display, no platform asked for.
inline QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}
