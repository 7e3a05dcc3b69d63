// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <csignal>

#include "files/native_path.h"
#include "files/system_file.h"

namespace duruvu {

int openForReading(const QByteArray& nativePath) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of started
    // programs.
    return ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

qint64 readSome(int fd, char* data, qint64 size) {
    for (;;) {
        const ssize_t got = ::read(fd, data, static_cast<std::size_t>(size));
        // A read cut short by a signal is retried; any other failure returns -1 with errno kept.
        if (got >= 0 || errno != EINTR) return got;
    }
}

void closeFile(int fd) {
    ::close(fd);
}

// A file system that cannot sync (a pipe, some network mounts) says EINVAL: nothing to wait for.
bool syncToDisk(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

QString refusedFileName(const QString&) {
    return {};
}

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(nativePath(path).constData(), &status) != 0) return std::nullopt;
    // stat follows symbolic links, so a link and its target give the same device and inode.
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

void failWritesPastTheSizeLimit() {
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace duruvu
