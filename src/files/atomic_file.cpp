// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <utility>

#include "files/disk_error.h"
#include "files/native_path.h"
#include "files/system_file.h"

namespace duruvu {

namespace {

// Why a file could not be made at path, found by asking the system again: a failed open says
// only that it failed.
QString whyNotCreated(const QString& path, int openError) {
    const QString folder = writeTarget(path).absolutePath();
    struct stat status {};
    if (::stat(nativePath(folder).constData(), &status) != 0) {
        return errno == ENOENT ? QStringLiteral("la carpeta no existeix") : diskErrorText(errno);
    }
    if (!S_ISDIR(status.st_mode)) return diskErrorText(ENOTDIR);
    if (::access(nativePath(folder).constData(), W_OK | X_OK) != 0) {
        return errno == EACCES || errno == EPERM
                   ? QStringLiteral("no hi ha permís per escriure a la carpeta")
                   : diskErrorText(errno);
    }
    if (::access(nativePath(path).constData(), F_OK) == 0 &&
        ::access(nativePath(path).constData(), W_OK) != 0) {
        return errno == EACCES || errno == EPERM ? QStringLiteral("l'arxiu no es pot modificar")
                                                 : diskErrorText(errno);
    }
    return openError != 0 ? diskErrorText(openError) : QStringLiteral("no s'ha pogut crear");
}

}  // namespace

// Collects small writes, as a PDF writer makes them, into large checked ones.
class AtomicFile::CheckedDevice final : public QIODevice {
  public:
    explicit CheckedDevice(AtomicFile& owner) : owner_(owner) {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool flushCollected() {
        if (owner_.failed()) return false;
        const bool written = owner_.writeThrough(collected_.constData(), collected_.size());
        collected_.clear();
        return written;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (owner_.failed()) return -1;
        collected_.append(data, size);
        if (collected_.size() >= kChunk && !flushCollected()) return -1;
        return size;
    }

  private:
    static constexpr qsizetype kChunk = 64 * 1024;
    AtomicFile& owner_;
    QByteArray collected_;
};

AtomicFile::AtomicFile(QString path)
    : path_(std::move(path)), file_(path_), device_(std::make_unique<CheckedDevice>(*this)) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open() {
    if (!targetMayBeReplaced()) return false;
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int openError = errno;
        return fail(whyNotCreated(path_, openError));
    }
    return true;
}

bool AtomicFile::targetMayBeReplaced() {
    if (const QString refused = refusedFileName(path_); !refused.isEmpty()) return fail(refused);
    struct stat status {};
    // A new file; a missing folder shows when the file is made.
    if (::stat(nativePath(path_).constData(), &status) != 0)
        return errno == ENOENT || failWithError(errno);
    if (S_ISREG(status.st_mode)) return true;
    if (S_ISDIR(status.st_mode)) return failWithError(EISDIR);
    return fail(QStringLiteral("no és un arxiu normal (un dispositiu o una canonada)"));
}

bool AtomicFile::write(QByteArrayView bytes) {
    device_->write(bytes.data(), bytes.size());
    return !failed();
}

QIODevice& AtomicFile::device() {
    return *device_;
}

// The save file is unbuffered, so each write reaches the system now and its error with it.
bool AtomicFile::writeThrough(const char* data, qint64 size) {
    if (!file_.isOpen()) return fail(QStringLiteral("l'arxiu no s'ha obert"));
    while (size > 0) {
        errno = 0;
        const qint64 written = file_.write(data, size);
        if (written <= 0) return failWithError(errno != 0 ? errno : EIO);
        data += written;
        size -= written;
    }
    return true;
}

bool AtomicFile::finish() {
    if (failed()) return false;
    if (finished_) return true;
    if (!device_->flushCollected()) return false;
    // A file system may take the bytes and only find at the sync that it has no room for them.
    if (!syncToDisk(file_.handle())) return failWithError(errno);
    finished_ = true;
    return true;
}

bool AtomicFile::commit() {
    if (committed_) return true;
    if (!finish()) return false;
    errno = 0;
    if (!file_.commit()) {
        const int renameError = errno;
        return fail(renameError != 0 ? diskErrorText(renameError)
                                     : QStringLiteral("no s'ha pogut substituir l'arxiu"));
    }
    committed_ = true;
    return true;
}

void AtomicFile::discard() {
    if (committed_ || !file_.isOpen()) return;
    // A cancelled save file removes its temporary file at the commit it then refuses.
    file_.cancelWriting();
    file_.commit();
}

bool AtomicFile::fail(const QString& reason) {
    if (failure_.isEmpty()) failure_ = reason;
    discard();
    return false;
}

bool AtomicFile::failWithError(int code) {
    return fail(diskErrorText(code));
}

// The save file writes where the links lead.
QFileInfo writeTarget(const QString& path) {
    QFileInfo target(path);
    for (int depth = 0; target.isSymLink() && depth < 40; ++depth)
        target.setFile(target.symLinkTarget());
    return target;
}

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes) {
    AtomicFile file(path);
    if (file.open() && file.write(bytes)) file.commit();
    return file.result();
}

}  // namespace duruvu
