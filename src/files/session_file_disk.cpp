// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/session_file_disk.h"

#include <sys/stat.h>

#include <QByteArray>
#include <cerrno>
#include <optional>
#include <span>

#include "files/disk_error.h"
#include "files/native_path.h"
#include "files/session_file.h"
#include "files/system_file.h"

namespace duruvu {

namespace {

DiskSession unreadable(const QString& reason) {
    return {DiskSession::Outcome::Unreadable, {}, reason};
}

DiskSession notASession(SessionFileError error) {
    return {DiskSession::Outcome::NotASession, {}, QString::fromStdString(describe(error))};
}

class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) closeFile(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// Why a path names nothing that can be read as a file, or nothing when it can be.
QString notAReadableFile(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return QStringLiteral("és una carpeta");
    if (!S_ISREG(status.st_mode)) return QStringLiteral("no és un arxiu normal");
    return {};
}

// Up to limit bytes; a read error gives nothing and leaves errno.
std::optional<QByteArray> readUpTo(int fd, qsizetype limit) {
    QByteArray bytes(limit, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < limit) {
        const qint64 got = readSome(fd, bytes.data() + filled, limit - filled);
        if (got == 0) break;
        if (got < 0) return std::nullopt;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

}  // namespace

// The file is looked at before it is opened, and again once open: opening a device or a pipe
// can block or act on it, and the name may have changed in between.
DiskSession readSessionFileFromDisk(const QString& path) {
    const QByteArray native = nativePath(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) return unreadable(diskErrorText(errno));
    if (const QString problem = notAReadableFile(status); !problem.isEmpty())
        return unreadable(problem);
    if (static_cast<quint64>(status.st_size) > kMaxSessionFileSize)
        return notASession(SessionFileError::TooLarge);
    const OpenFile file(openForReading(native));
    if (file.fd() < 0) return unreadable(diskErrorText(errno));
    if (::fstat(file.fd(), &status) != 0) return unreadable(diskErrorText(errno));
    if (const QString problem = notAReadableFile(status); !problem.isEmpty())
        return unreadable(problem);
    // The file may have grown since it was measured.
    const std::optional<QByteArray> bytes =
        readUpTo(file.fd(), static_cast<qsizetype>(kMaxSessionFileSize) + 1);
    if (!bytes) return unreadable(diskErrorText(errno));
    if (static_cast<std::size_t>(bytes->size()) > kMaxSessionFileSize)
        return notASession(SessionFileError::TooLarge);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->constData());
    SessionFileResult result =
        readScrambledSessionFile(std::span(data, static_cast<std::size_t>(bytes->size())));
    if (!result.ok()) return notASession(result.error);
    return {DiskSession::Outcome::Read, std::move(result.record), {}};
}

WriteResult writeSessionFileToDisk(const QString& path, const SessionRecord& record) {
    const Bytes bytes = scrambledSessionFile(record);
    return writeFileAtomically(path, QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())));
}

}  // namespace duruvu
