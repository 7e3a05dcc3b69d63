// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic writer's Linux calls: a folder held open, names swapped in one step.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "files/disk_error.h"
#include "files/native_path.h"

namespace duruvu {

namespace {

// As many links as the system follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

QString folderFailure(int code) {
    return code == ENOENT ? QStringLiteral("la carpeta no existeix") : diskErrorText(code);
}

struct PathParts {
    QByteArray folder;
    QByteArray name;
};

PathParts splitPath(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {".", path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

std::optional<int> descriptorNumber(const QByteArray& name) {
    bool ok = false;
    const int number = name.toInt(&ok);
    if (!ok || number < 0 || name.front() < '0' || name.front() > '9') return std::nullopt;
    return number;
}

// The folder of the process's own descriptors, as /proc shows it once its links are followed:
// /proc/PID/fd, or /proc/PID/task/TID/fd for /proc/thread-self/fd.
bool isOwnDescriptorFolder(const QByteArray& folder) {
    const QByteArray own = "/proc/" + QByteArray::number(::getpid());
    if (folder == own + "/fd") return true;
    if (!folder.startsWith(own + "/task/") || !folder.endsWith("/fd")) return false;
    const QByteArray thread = folder.mid(own.size() + 6).chopped(3);
    return descriptorNumber(thread).has_value();
}

// The system's rule for links in shared folders such as /tmp.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

void describeExisting(WriteTarget& target, const struct stat& status) {
    target.exists = true;
    target.kind = S_ISREG(status.st_mode)   ? FileKind::Regular
                  : S_ISDIR(status.st_mode) ? FileKind::Folder
                                            : FileKind::Other;
    target.permissions = status.st_mode & 07777;
    target.identity = {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

WriteTarget failedTarget(const QString& failure) {
    WriteTarget target;
    target.failure = failure;
    return target;
}

WriteTarget streamTarget(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return failedTarget(diskErrorText(errno));
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return failedTarget(diskErrorText(EBADF));
    WriteTarget target;
    target.descriptor = descriptor;
    describeExisting(target, status);
    return target;
}

bool isStandardOutput(const struct stat& file) {
    struct stat output {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == file.st_dev &&
           output.st_ino == file.st_ino;
}

QByteArray randomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix;
    for (int i = 0; i < 6; ++i)
        suffix += kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters - 1})];
    return suffix;
}

// Hidden, named after the target so that a person who finds one after a power cut knows it;
// short enough to be a valid name whatever the target's length.
QByteArray temporaryNameFor(const QByteArray& name) {
    return '.' + name.left(200) + '.' + randomSuffix();
}

QString whyNotCreated(int code) {
    return code == EACCES ? QStringLiteral("no hi ha permís per escriure a la carpeta")
                          : diskErrorText(code);
}

}  // namespace

WriteTarget resolveWriteTarget(const QString& path) {
    if (path == u"-") return streamTarget(STDOUT_FILENO);
    QByteArray current = nativePath(path);
    for (int links = 0;; ++links) {
        const PathParts parts = splitPath(current);
        if (parts.name.isEmpty() || parts.name == "." || parts.name == "..") {
            struct stat status {};
            if (::stat(current.constData(), &status) != 0)
                return failedTarget(folderFailure(errno));
            return failedTarget(diskErrorText(S_ISDIR(status.st_mode) ? EISDIR : ENOTDIR));
        }
        char* real = ::realpath(parts.folder.constData(), nullptr);
        if (real == nullptr) return failedTarget(folderFailure(errno));
        const QByteArray folder(real);
        std::free(real);
        if (isOwnDescriptorFolder(folder)) {
            if (const std::optional<int> number = descriptorNumber(parts.name))
                return streamTarget(*number);
        }
        const QByteArray full = joined(folder, parts.name);
        WriteTarget target;
        target.folder = pathFromNative(folder);
        target.name = parts.name;
        struct stat entry {};
        if (::lstat(full.constData(), &entry) != 0) {
            return errno == ENOENT ? target : failedTarget(diskErrorText(errno));
        }
        if (!S_ISLNK(entry.st_mode)) {
            if (isStandardOutput(entry)) return streamTarget(STDOUT_FILENO);
            describeExisting(target, entry);
            return target;
        }
        if (links == kMaxLinks) return failedTarget(diskErrorText(ELOOP));
        struct stat folderStatus {};
        if (::stat(folder.constData(), &folderStatus) != 0)
            return failedTarget(diskErrorText(errno));
        if (!mayFollow(folderStatus, entry)) {
            return failedTarget(QStringLiteral(
                "és un enllaç d'un altre usuari en una carpeta compartida, i no se segueix"));
        }
        QByteArray link(static_cast<qsizetype>(entry.st_size) + 1, '\0');
        const ssize_t length = ::readlink(full.constData(), link.data(), link.size());
        if (length < 0) return failedTarget(diskErrorText(errno));
        if (length >= link.size()) return failedTarget(diskErrorText(ENAMETOOLONG));
        link.truncate(length);
        current = link.startsWith('/') ? link : joined(folder, link);
    }
}

bool AtomicFile::openTemporary(const WriteTarget& target) {
    if (target.exists) {
        // A file its owner made read-only is not to be replaced behind their back.
        if (::access(nativePath(target.path()).constData(), W_OK) != 0) {
            return errno == EACCES ? fail(QStringLiteral("l'arxiu no es pot modificar"))
                                   : failWithError(errno);
        }
    }
    folder_ = ::open(nativePath(target.folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return fail(folderFailure(errno));
    name_ = target.name;
    // A new file gets what the user's umask allows; a replaced one keeps its permissions,
    // and nobody else may open it before they are set.
    const mode_t mode = target.exists ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        const QByteArray candidate = temporaryNameFor(name_);
        descriptor_ = ::openat(folder_, candidate.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (descriptor_ >= 0) {
            temporaryName_ = candidate;
        } else if (errno != EEXIST) {
            return fail(whyNotCreated(errno));
        }
    }
    if (descriptor_ < 0) return failWithError(EEXIST);
    // A file system without permissions (a memory stick) takes the file all the same.
    if (target.exists) static_cast<void>(::fchmod(descriptor_, target.permissions & 0777));
    return true;
}

// Each write reaches the system now, and its error with it.
bool AtomicFile::writeThrough(const char* data, qint64 size) {
    if (descriptor_ < 0) return fail(QStringLiteral("l'arxiu no s'ha obert"));
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, data, static_cast<std::size_t>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return failWithError(written < 0 ? errno : EIO);
        data += written;
        size -= written;
    }
    return true;
}

// A file system may take the bytes and only find at the sync that it has no room.
bool AtomicFile::closeTemporary() {
    if (::fsync(descriptor_) != 0 && errno != EINVAL) return failWithError(errno);
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0 && errno != EINTR) return failWithError(errno);
    return true;
}

// The complete file and the target swap names, so that the old content stays at hand, under
// the temporary name, until every file of the run is in place.
bool AtomicFile::replaceTarget() {
    if (stream_) return true;
    if (temporaryName_.isEmpty()) return fail(QStringLiteral("l'arxiu no s'ha obert"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::renameat2(folder_, temporaryName_.constData(), folder_, name_.constData(),
                        RENAME_EXCHANGE) == 0) {
            replaced_ = Replaced::Exchanged;
            return true;
        }
        if (errno == EINVAL || errno == ENOSYS) return replaceKeepingABackup();
        if (errno != ENOENT) return failWithError(errno);
        if (createTarget()) return true;
        if (errno != EEXIST) return failWithError(errno);
    }
    return failWithError(EEXIST);
}

// A file system that cannot swap two names: a second name for the old file keeps it.
bool AtomicFile::replaceKeepingABackup() {
    const QByteArray backup = temporaryNameFor(name_);
    if (::linkat(folder_, name_.constData(), folder_, backup.constData(), 0) != 0) {
        if (errno == ENOENT) return createTarget() || failWithError(errno);
        // Nor any second name: the old file cannot be kept, so this rename is final.
        if (::renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0)
            return failWithError(errno);
        temporaryName_.clear();
        replaced_ = Replaced::ForGood;
        return true;
    }
    if (::renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0) {
        const int renameError = errno;
        ::unlinkat(folder_, backup.constData(), 0);
        return failWithError(renameError);
    }
    temporaryName_.clear();
    backupName_ = backup;
    replaced_ = Replaced::BehindABackup;
    return true;
}

// A new target, never over a file that appeared meanwhile; errno says why not.
bool AtomicFile::createTarget() {
    if (::renameat2(folder_, temporaryName_.constData(), folder_, name_.constData(),
                    RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (::linkat(folder_, temporaryName_.constData(), folder_, name_.constData(), 0) != 0) {
            if (errno == EEXIST) return false;
            if (::renameat(folder_, temporaryName_.constData(), folder_, name_.constData()) != 0)
                return false;
        }
        ::unlinkat(folder_, temporaryName_.constData(), 0);
    }
    temporaryName_.clear();
    replaced_ = Replaced::Created;
    return true;
}

void AtomicFile::undoReplacement() {
    switch (replaced_) {
        case Replaced::Exchanged:
            // Should the swap back fail, the old content under the temporary name must stay.
            if (::renameat2(folder_, temporaryName_.constData(), folder_, name_.constData(),
                            RENAME_EXCHANGE) != 0)
                temporaryName_.clear();
            break;
        case Replaced::Created:
            ::unlinkat(folder_, name_.constData(), 0);
            break;
        case Replaced::BehindABackup:
            if (::renameat(folder_, backupName_.constData(), folder_, name_.constData()) == 0)
                backupName_.clear();
            break;
        case Replaced::Not:
        case Replaced::ForGood:
            break;
    }
    replaced_ = Replaced::Not;
}

void AtomicFile::dropOldContent() {
    if (replaced_ == Replaced::Exchanged) {
        ::unlinkat(folder_, temporaryName_.constData(), 0);
        temporaryName_.clear();
    }
    if (replaced_ == Replaced::BehindABackup) {
        ::unlinkat(folder_, backupName_.constData(), 0);
        backupName_.clear();
    }
    closeDescriptor();
}

void AtomicFile::closeDescriptor() {
    if (descriptor_ >= 0 && !stream_) ::close(descriptor_);
    descriptor_ = -1;
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

void AtomicFile::removeTemporary() {
    if (folder_ >= 0 && !temporaryName_.isEmpty())
        ::unlinkat(folder_, temporaryName_.constData(), 0);
    temporaryName_.clear();
}

}  // namespace duruvu
