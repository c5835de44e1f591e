#include "scoring/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// What a path that is not a regular file holds, for the message.
QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO (a named pipe), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}

// Writes all the bytes, however many calls it takes; false with errno set on an error.
bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// A name for a file beside the target that no other file has yet: short, so that a target
// of any length the file system takes leaves room for it.
QByteArray NameBeside(const QString& folder)
{
    const QString name = QStringLiteral(".tvl98-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    return QFile::encodeName(QDir(folder).filePath(name));
}

// A new, unnamed file in the folder, which no signal can leave behind; -1 where the file
// system makes none (errno tells why), or where it could not be named later: that takes
// its link in /proc.
int CreateUnnamed(const QString& folder)
{
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// A new file of a name no other file has, in the folder.
int CreateNamed(const QString& folder, QByteArray* created)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *created = NameBeside(folder);
        const int fd = ::open(created->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file to replace keeps its owner, group and permissions in the new file: the owner and
// group where the program may give them (root may give any; a user only a group of theirs,
// and a file of another user becomes theirs), the permissions always. False, with the
// reason, when setting them fails otherwise.
bool KeepOwnerAndMode(int fd, const struct stat& old, QString* why)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        *why = Reason(errno);
        return false;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        const bool mayNot = errno == EPERM && ::geteuid() != 0;
        if (!mayNot) {
            *why = QStringLiteral("cannot give the new file the owner and group of the old one (%1)").arg(Reason(errno));
            return false;
        }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        *why = QStringLiteral("cannot give the new file the permissions of the old one (%1)").arg(Reason(errno));
        return false;
    }
    return true;
}

// The signals that end the program, held back while the new file has a name of its own: a
// signal that comes then takes effect once the file has the target's name.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            sigaddset(&ending, signal);
        pthread_sigmask(SIG_BLOCK, &ending, &m_before);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t m_before;
};
} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));

    // The file to replace: the path itself, or the file a symbolic link names.
    QString target = path;
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return fail(KindOf(old.st_mode));
        target = QFileInfo(path).canonicalFilePath();
        if (::access(QFile::encodeName(target).constData(), W_OK) != 0)
            return fail(QStringLiteral("the file is not writable (%1)").arg(Reason(errno)));
    } else if (errno != ENOENT) {
        return fail(Reason(errno));
    } else if (QFileInfo(path).isSymLink()) {
        target = QFileInfo(path).symLinkTarget();   // a link to a file yet to be written
    }
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));

    // The bytes go into an unnamed file where the file system makes one, so that nothing is
    // left if the program is ended on the way; only a whole file is given a name. Elsewhere
    // the file is named from the start, and the signals that end the program wait until
    // it has taken the target's place or is gone.
    std::optional<EndingSignalsHeld> held;
    QByteArray created;
    int fd = CreateUnnamed(folder);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(Reason(errno));
        held.emplace();
        fd = CreateNamed(folder, &created);
        if (fd < 0)
            return fail(Reason(errno));
    }
    const auto removeCreated = [&] {
        if (!created.isEmpty())
            ::unlink(created.constData());
    };
    QString why;
    if (exists && !KeepOwnerAndMode(fd, old, &why)) {
        ::close(fd);
        removeCreated();
        return fail(why);
    }
    // Every step may report the failure of an earlier write: the flush to the disk and the
    // close as well as the write itself. Only then does the new file take the old one's place.
    bool whole = WriteAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (whole && unnamed) {
        // The whole file is given a name beside the target, and then the target's.
        held.emplace();
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            created = NameBeside(folder);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, created.constData(), AT_SYMLINK_FOLLOW) == 0)
                break;
            error = errno;
            created.clear();
            if (error != EEXIST)
                break;
        }
        whole = !created.isEmpty();
    }
    if (::close(fd) != 0 && whole) {
        whole = false;
        error = errno;
    }
    if (whole && ::rename(created.constData(), QFile::encodeName(target).constData()) != 0) {
        whole = false;
        error = errno;
    }
    if (!whole) {
        removeCreated();
        return fail(Reason(error));
    }
    held.reset();
    // The new name itself reaches the disk (a failure here changes nothing already done).
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
