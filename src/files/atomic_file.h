// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <memory>

class QIODevice;

namespace duruvu {

// How a write ended: empty failure when the file was written whole.
struct WriteResult {
    QString failure;  // a few Catalan words saying why nothing was written
    bool ok() const { return failure.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// A file that is written whole or not at all. The bytes go to a temporary file beside the
// target; every write, the last flush and the sync to disk are checked, and only a complete
// file replaces the target. After any failure the target is byte-identical to what it was, no
// temporary file is left, and failure() says why.
//
// Use: open(), then write() or hand device() to a writer that needs one, then commit(). Several
// files that must all be written or none call finish() on each, then commit() on each: after
// finish() only the renames are left.
class AtomicFile {
  public:
    explicit AtomicFile(QString path);
    ~AtomicFile();  // discards an uncommitted file
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file. Links are followed; a target that exists and is not a regular
    // file (a folder, a device, a pipe) is refused, since replacing it would destroy it.
    bool open();
    bool write(QByteArrayView bytes);
    // What is written here goes through the same checks; failures show in failed(). It may be
    // handed on before open(); nothing may be written to it before.
    QIODevice& device();
    // Everything written is on the disk, and the target not replaced yet.
    bool finish();
    // finish(), then the complete file replaces the target.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void discard();
    // Gives up for a reason found outside the file (a page that could not be drawn): the
    // temporary file goes, and failure() keeps the first reason given.
    bool fail(const QString& reason);

    bool failed() const { return !failure_.isEmpty(); }
    const QString& failure() const { return failure_; }
    const QString& path() const { return path_; }
    WriteResult result() const { return {failure_}; }

  private:
    class CheckedDevice;
    friend class CheckedDevice;

    bool failWithError(int code);
    bool targetMayBeReplaced();
    bool writeThrough(const char* data, qint64 size);

    QString path_;
    QSaveFile file_;
    std::unique_ptr<CheckedDevice> device_;
    QString failure_;
    bool finished_ = false;
    bool committed_ = false;
};

// The file a write to path replaces: the links followed, as the atomic file follows them.
QFileInfo writeTarget(const QString& path);

// The whole content at once through an AtomicFile.
WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace duruvu
