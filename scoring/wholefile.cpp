#include "scoring/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// A new file of a name no other file has, in the folder of the target; its permissions are
// the old file's, or those a new file gets (the umask applies).
int CreateBeside(const QString& target, const struct stat* old, QByteArray* created)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                               QLatin1Char('0'));
        *created = QFile::encodeName(info.dir().filePath(name));
        const int fd = ::open(created->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (old)
                ::fchmod(fd, old->st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}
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

    QByteArray created;
    const int fd = CreateBeside(target, exists ? &old : nullptr, &created);
    if (fd < 0)
        return fail(Reason(errno));
    // Every step may report the failure of an earlier write: the flush to the disk and the
    // close as well as the write itself. Only then does the new file take the old one's place.
    bool whole = WriteAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && whole) {
        whole = false;
        error = errno;
    }
    if (whole && ::rename(created.constData(), QFile::encodeName(target).constData()) != 0) {
        whole = false;
        error = errno;
    }
    if (!whole) {
        ::unlink(created.constData());
        return fail(Reason(error));
    }
    // The new name itself reaches the disk (a failure here changes nothing already done).
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
