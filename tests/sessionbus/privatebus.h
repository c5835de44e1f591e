#pragma once
// Real buses of the test's own: Debian's dbus-daemon as a session bus, and the accessibility
// service as desktops run it (at-spi-bus-launcher, from at-spi2-core, with the accessibility
// bus it starts), each ended with its object.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// A session bus of the test's own: dbus-daemon with the session configuration, listening on a
// socket in a temporary folder; ended with the object.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty())
            return;
        const QString path = m_dir.filePath("bus");
        // The daemon prints its address once it listens; the socket's file alone comes a
        // moment earlier, when a connection is still refused.
        m_daemon.start(daemon, {"--session", "--nofork", "--nopidfile", "--print-address",
                                "--address=unix:path=" + path});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        if (m_daemon.canReadLine() && QFile::exists(path))
            m_address = "unix:path=" + QFile::encodeName(path);
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished(2000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when dbus-daemon (Debian's dbus-daemon, installed by scripts/deps.sh) did not start.
    QByteArray address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QByteArray m_address;
};

// at-spi-bus-launcher on the session bus at the address, with accessibility turned on (as a
// desktop does for a screen reader) and its accessibility bus started; either may be stopped
// (SIGSTOP), as a hung service is. Nothing is written outside the object's own folder.
class AccessibilityLauncher {
public:
    explicit AccessibilityLauncher(const QByteArray& sessionBus)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");   // no root-window property of its own
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(sessionBus));
        for (const char* place : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            environment.insert(place, m_dir.path());
        environment.insert("GSETTINGS_BACKEND", "memory");
        m_launcher.setProcessEnvironment(environment);
        m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_launcher.start("/usr/libexec/at-spi-bus-launcher", {"--launch-immediately", "--a11y=1"});
        if (!m_launcher.waitForStarted(5000))
            return;
        // The service answers once it has started its accessibility bus; on a loaded machine
        // that takes seconds, so the wait is bounded by time rather than by tries. It is asked
        // only once it owns its name: asked before, the session bus would start a launcher of
        // its own to answer.
        const auto ask = [&environment](const QString& destination, const QStringList& call) {
            QProcess send;
            send.setProcessEnvironment(environment);
            send.start("dbus-send", QStringList{"--session", "--print-reply", "--dest=" + destination} + call);
            send.waitForFinished(5000);
            return QString::fromLocal8Bit(send.readAllStandardOutput());
        };
        const QString owner = QString("uint32 %1\n").arg(m_launcher.processId());
        const QDeadlineTimer deadline(30000);
        while (m_address.isEmpty() && !deadline.hasExpired()) {
            const bool ours = ask("org.freedesktop.DBus", {"/org/freedesktop/DBus",
                                                           "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                                           "string:org.a11y.Bus"})
                                  .contains(owner);
            const QRegularExpressionMatch found =
                QRegularExpression("string \"([^\"]+)\"")
                    .match(ours ? ask("org.a11y.Bus", {"/org/a11y/bus", "org.a11y.Bus.GetAddress"}) : QString());
            if (found.hasMatch())
                m_address = found.captured(1).toLocal8Bit();
            else
                QTest::qWait(50);
        }
        // The accessibility bus's daemon is the launcher's child.
        for (const QString& task : QDir(QString("/proc/%1/task").arg(m_launcher.processId())).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(QString("/proc/%1/task/%2/children").arg(m_launcher.processId()).arg(task));
            if (children.open(QIODevice::ReadOnly) && m_daemon == 0)
                m_daemon = children.readAll().trimmed().split(' ').first().toInt();
        }
    }
    ~AccessibilityLauncher()
    {
        if (m_daemon > 0)
            ::kill(m_daemon, SIGKILL);
        m_launcher.kill();
        m_launcher.waitForFinished(5000);
    }
    AccessibilityLauncher(const AccessibilityLauncher&) = delete;
    AccessibilityLauncher& operator=(const AccessibilityLauncher&) = delete;

    // The accessibility bus's address; empty when the service did not start.
    QByteArray address() const { return m_daemon > 0 ? m_address : QByteArray(); }
    void StopService() { ::kill(static_cast<pid_t>(m_launcher.processId()), SIGSTOP); }
    void StopBus() { ::kill(m_daemon, SIGSTOP); }

private:
    QTemporaryDir m_dir;
    QProcess m_launcher;
    QByteArray m_address;
    pid_t m_daemon = 0;
};
