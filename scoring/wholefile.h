#pragma once
// Writing a file so that it appears whole or not at all: the bytes go into a new file
// beside the target, which replaces the target only once every byte is written, flushed
// to the disk and the file closed without an error. Any failure on the way (a full disk,
// a file size limit, an I/O error) leaves the old file as it was and no new file behind.
#include <QByteArray>
#include <QString>

// Writes the bytes to the path; false, with the reason in *reason (one line, without the
// path: "No space left on device", "it is a FIFO, not a regular file"), when it cannot.
// A path that exists and is not a regular file (a folder, a FIFO, a device, a socket) is
// refused untouched. A symbolic link is followed: the file it names is replaced.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* reason);
