// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <span>

#include "files/system_file.h"

class QIODevice;

namespace duruvu {

// How a write ended: empty failure when the file was written whole.
struct WriteResult {
    QString failure;  // a few Catalan words saying why nothing was written
    bool ok() const { return failure.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

enum class FileKind { Regular, Folder, Other };

// Where a write to a path lands, found the way the system finds it: `..` is taken on disk
// after the links before it (as text on Windows, as it takes it), and the links of the last
// name are followed one by one.
struct WriteTarget {
    QString folder;       // canonical, with forward slashes
    QByteArray name;      // the file's name in folder
    int descriptor = -1;  // one of the process's own open descriptors: written as a stream
    bool exists = false;
    // When it exists:
    FileKind kind = FileKind::Regular;
    unsigned permissions = 0;  // the mode's permission bits where the system has them
    FileIdentity identity;     // which file it is
    QString failure;           // why no file can be written there; the rest is then unset

    bool ok() const { return failure.isEmpty(); }
    bool isStream() const { return descriptor >= 0; }
    QString path() const;
    // True when both lead to one file (two names, a hard link, one stream).
    bool sameFileAs(const WriteTarget& other) const;
};

// "-" is standard output. A name Windows keeps for a device is refused. A link in a world-writable
// folder with the sticky bit is followed only when its owner is the caller or the folder's owner,
// as the system follows a shell's
// `>` there: another user's link must not lead the write to a file the caller may replace.
WriteTarget resolveWriteTarget(const QString& path);

// A file that is written whole or not at all. The bytes go to a temporary file beside the
// target; every write, the last flush and the sync to disk are checked, and only a complete
// file replaces the target. After any failure the target is byte-identical to what it was, no
// temporary file is left, and failure() says why.
//
// A target that is one of the process's own open descriptors (standard output, `/dev/fd/N`)
// is a stream: the bytes go to it as they come, and it cannot be taken back.
//
// Use: open(), then write() or hand device() to a writer that needs one, then commit(). Several
// files that must all be written or none go through commitTogether().
class AtomicFile {
  public:
    explicit AtomicFile(QString path);
    ~AtomicFile();  // discards an uncommitted file
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Makes the temporary file. A target that exists and is not a regular file (a folder, a
    // device, a pipe) is refused, since replacing it would destroy it.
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
    friend bool commitTogether(std::span<AtomicFile* const> files);

    // How the target was replaced, so that it can be put back.
    enum class Replaced { Not, Exchanged, Created, BehindABackup, ForGood };

    bool failWithError(int code);
    // The rest of these are each system's own (atomic_file_linux.cpp, atomic_file_windows.cpp).
    bool openTemporary(const WriteTarget& target);
    bool writeThrough(const char* data, qint64 size);
    bool closeTemporary();
    bool replaceTarget();
    bool replaceKeepingABackup();
    bool createTarget();
    void undoReplacement();
    void dropOldContent();
    void removeTemporary();
    void closeDescriptor();

    QString path_;
    std::unique_ptr<CheckedDevice> device_;
    QString failure_;
    int folder_ = -1;      // the target's folder, held open so that every step acts in it
    QString folderPath_;   // the same folder where it cannot be held open (Windows)
    int descriptor_ = -1;  // the temporary file, or the stream
    bool stream_ = false;
    QByteArray name_;
    QByteArray temporaryName_;  // empty once nothing is left under it
    QByteArray backupName_;
    Replaced replaced_ = Replaced::Not;
    bool finished_ = false;
    bool committed_ = false;
};

// Every file replaces its target, or none does: a target replaced before a later one fails
// is put back, byte for byte. The first failure shows in that file's failure(). A stream has
// no way back; what was written to it stays.
bool commitTogether(std::span<AtomicFile* const> files);

// The whole content at once through an AtomicFile.
WriteResult writeFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace duruvu
