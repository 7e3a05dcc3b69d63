// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <QByteArray>
#include <QIODevice>
#include <cerrno>
#include <utility>

#include "files/disk_error.h"
#include "files/native_path.h"

namespace duruvu {

namespace {

// The slash goes in only when the folder lacks one: "/" and "a" give "/a", "/tmp" and "a" give
// "/tmp/a".
QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

QString WriteTarget::path() const {
    return pathFromNative(joined(nativePath(folder), name));
}

// When both exist, the identity comparison also catches hard links and a stream reached by two
// paths; otherwise only two non-stream targets with equal folder and name count as one file.
bool WriteTarget::sameFileAs(const WriteTarget& other) const {
    if (exists && other.exists) return identity == other.identity;
    return !isStream() && !other.isStream() && folder == other.folder && name == other.name;
}

// Collects small writes, as a PDF writer makes them, into large checked ones.
class AtomicFile::CheckedDevice final : public QIODevice {
  public:
    explicit CheckedDevice(AtomicFile& owner) : owner_(owner) {
        // Opened unbuffered at construction, so device() can be handed on before open() and every
        // write reaches writeData() directly.
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // After a failure nothing more is written; the buffer is cleared after each write attempt,
    // whether or not it succeeded.
    bool flushCollected() {
        if (owner_.failed()) return false;
        const bool written = owner_.writeThrough(collected_.constData(), collected_.size());
        collected_.clear();
        return written;
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // Returning -1 once failed makes the QIODevice caller see an error; bytes collect until 64
        // KiB and then go out in one checked write.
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
    : path_(std::move(path)), device_(std::make_unique<CheckedDevice>(*this)) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open() {
    const WriteTarget target = resolveWriteTarget(path_);
    if (!target.ok()) return fail(target.failure);
    if (target.isStream()) {
        stream_ = true;
        descriptor_ = target.descriptor;
        return true;
    }
    if (target.exists && target.kind == FileKind::Folder) return failWithError(EISDIR);
    if (target.exists && target.kind == FileKind::Other)
        return fail(QStringLiteral("no és un arxiu normal (un dispositiu o una canonada)"));
    return openTemporary(target);
}

// The answer comes from failed(), not from the device's return, so an earlier failure also shows;
// up to 64 KiB may still sit in the buffer until finish().
bool AtomicFile::write(QByteArrayView bytes) {
    device_->write(bytes.data(), bytes.size());
    return !failed();
}

QIODevice& AtomicFile::device() {
    return *device_;
}

// Safe to call twice: a finished file returns true at once; a stream has no temporary file to sync
// and close.
bool AtomicFile::finish() {
    if (failed()) return false;
    if (finished_) return true;
    if (!device_->flushCollected()) return false;
    if (!stream_ && !closeTemporary()) return false;
    finished_ = true;
    return true;
}

bool AtomicFile::commit() {
    AtomicFile* const self = this;
    return commitTogether({&self, 1});
}

// After a commit nothing is removed, since the target then holds the new file.
void AtomicFile::discard() {
    if (committed_) return;
    removeTemporary();
    closeDescriptor();
}

bool AtomicFile::fail(const QString& reason) {
    // Only the first reason is kept; later failures still discard but leave failure() unchanged.
    if (failure_.isEmpty()) failure_ = reason;
    discard();
    return false;
}

bool AtomicFile::failWithError(int code) {
    return fail(diskErrorText(code));
}

// Three passes in order: finish every file, replace each target, then drop the old contents. If
// the target at index i fails, the earlier ones are undone from i-1 down to 0, e.g. with three
// files and the third failing, file 1 then file 0; files already committed are skipped in the
// first two passes.
bool commitTogether(std::span<AtomicFile* const> files) {
    const auto discardAll = [&] {
        for (AtomicFile* file : files) file->discard();
    };
    for (AtomicFile* file : files) {
        if (!file->committed_ && !file->finish()) {
            discardAll();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->committed_ || files[i]->replaceTarget()) continue;
        for (std::size_t j = i; j-- > 0;) files[j]->undoReplacement();
        discardAll();
        return false;
    }
    for (AtomicFile* file : files) {
        file->dropOldContent();
        file->committed_ = true;
    }
    return true;
}

WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes) {
    AtomicFile file(path);
    // The chain stops at the first failure, and the result carries its reason; an uncommitted file
    // is discarded by the destructor.
    if (file.open() && file.write(bytes)) file.commit();
    return file.result();
}

}  // namespace duruvu
