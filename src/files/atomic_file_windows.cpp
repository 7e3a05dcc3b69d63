// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic writer's Windows calls. The old file is kept under a backup name by the system's
// replace until every output of the run is in place, and moved back when a later one fails.
// Links and junctions are followed by the system as it opens the target, and the final path
// it reports is where the file is written. Windows takes `..` as text, before any link.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>

#include "files/atomic_file.h"
#include "files/disk_error.h"
#include "files/native_path.h"

namespace duruvu {

namespace {

constexpr quint64 kNoVolume = ~quint64{0};

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The errno that says the same, so that both systems give one Catalan text for one fault.
int errnoFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_NOT_READY:
            return ENODEV;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return EOPNOTSUPP;
        case ERROR_CRC:
        case ERROR_SEEK:
        case ERROR_SECTOR_NOT_FOUND:
            return EIO;
        default:
            return 0;
    }
}

QString windowsErrorText(DWORD error) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_USER_MAPPED_FILE:
            return QStringLiteral("l'arxiu està obert en un altre programa");
        case ERROR_INVALID_NAME:
            return QStringLiteral("el nom no és vàlid a Windows");
        default:
            break;
    }
    if (const int code = errnoFor(error); code != 0) return diskErrorText(code);
    return QStringLiteral("error de Windows número %1").arg(error);
}

QString lastErrorText() {
    return windowsErrorText(GetLastError());
}

QString folderFailure(DWORD error) {
    return errnoFor(error) == ENOENT ? QStringLiteral("la carpeta no existeix")
                                     : windowsErrorText(error);
}

WriteTarget failedTarget(const QString& failure) {
    WriteTarget target;
    target.failure = failure;
    return target;
}

// Opens what the path names, following links and junctions as every program's open does.
HANDLE openToLookAt(const QString& path) {
    return CreateFileW(wide(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The path the system reached, with forward slashes and without the \\?\ prefix.
QString finalPathOf(HANDLE file) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(length + 1);
    }
    QString path = QString::fromStdWString(buffer);
    if (path.startsWith(QStringLiteral("\\\\?\\UNC\\")))
        path = QStringLiteral("\\\\") + path.mid(8);
    else if (path.startsWith(QStringLiteral("\\\\?\\")))
        path = path.mid(4);
    return QDir::fromNativeSeparators(path);
}

struct Looked {
    FileKind kind = FileKind::Other;
    bool readOnly = false;
    FileIdentity identity;
};

std::optional<Looked> lookAt(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK || GetFileInformationByHandle(file, &information) == 0)
        return std::nullopt;
    Looked looked;
    looked.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                      ? FileKind::Folder
                      : FileKind::Regular;
    looked.readOnly = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    looked.identity = {information.dwVolumeSerialNumber,
                       (quint64{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
    return looked;
}

// A console or a pipe has no file index: its descriptor stands for it.
FileIdentity standardOutputIdentity() {
    const HANDLE output = reinterpret_cast<HANDLE>(_get_osfhandle(1));
    if (output == INVALID_HANDLE_VALUE) return {};
    const std::optional<Looked> looked = lookAt(output);
    return looked ? looked->identity : FileIdentity{kNoVolume, 1};
}

// The bytes go out as they are: in text mode the C library would add a CR before each LF.
WriteTarget standardOutputTarget() {
    if (_get_osfhandle(1) == -1 || _setmode(1, _O_BINARY) == -1)
        return failedTarget(diskErrorText(EBADF));
    WriteTarget target;
    target.descriptor = 1;
    target.exists = true;
    target.kind = FileKind::Other;
    target.identity = standardOutputIdentity();
    return target;
}

WriteTarget existingTarget(HANDLE file) {
    const QString final = finalPathOf(file);
    const std::optional<Looked> looked = lookAt(file);
    if (final.isEmpty() || !looked) {
        WriteTarget device;
        device.exists = true;
        device.kind = FileKind::Other;
        return device;
    }
    if (looked->kind == FileKind::Regular && looked->identity == standardOutputIdentity())
        return standardOutputTarget();
    const QFileInfo where(final);
    WriteTarget target;
    target.folder = where.path();
    target.name = nativePath(where.fileName());
    target.exists = true;
    target.kind = looked->kind;
    target.permissions = looked->readOnly ? 0444 : 0666;
    target.identity = looked->identity;
    return target;
}

WriteTarget newTarget(const QString& folder, const QString& name) {
    const HANDLE handle = openToLookAt(folder);
    if (handle == INVALID_HANDLE_VALUE) return failedTarget(folderFailure(GetLastError()));
    const QString final = finalPathOf(handle);
    const std::optional<Looked> looked = lookAt(handle);
    CloseHandle(handle);
    if (final.isEmpty() || !looked || looked->kind != FileKind::Folder)
        return failedTarget(diskErrorText(ENOTDIR));
    WriteTarget target;
    target.folder = final;
    target.name = nativePath(name);
    return target;
}

QString randomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters - 1})]);
    return suffix;
}

// Named after the target, as on Linux; cut by characters so that no name is split in two.
QByteArray temporaryNameFor(const QByteArray& name) {
    return nativePath(QLatin1Char('.') + pathFromNative(name).left(100) + QLatin1Char('.') +
                      randomSuffix());
}

}  // namespace

WriteTarget resolveWriteTarget(const QString& path) {
    if (path == u"-") return standardOutputTarget();
    if (const QString refused = refusedFileName(path); !refused.isEmpty())
        return failedTarget(refused);
    const QFileInfo absolute(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString name = absolute.fileName();
    if (name.isEmpty()) return failedTarget(diskErrorText(EISDIR));
    const HANDLE file = openToLookAt(absolute.filePath());
    if (file != INVALID_HANDLE_VALUE) {
        const WriteTarget target = existingTarget(file);
        CloseHandle(file);
        return target;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_PATH_NOT_FOUND) return failedTarget(folderFailure(error));
    if (error != ERROR_FILE_NOT_FOUND) return failedTarget(windowsErrorText(error));
    // A link whose target is missing: where a new file would go cannot be told.
    const DWORD attributes = GetFileAttributesW(wide(absolute.filePath()).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return failedTarget(QStringLiteral("és un enllaç a un lloc que no existeix"));
    return newTarget(absolute.path(), name);
}

bool AtomicFile::openTemporary(const WriteTarget& target) {
    // A file its owner made read-only is not to be replaced behind their back.
    if (target.exists && (target.permissions & 0200) == 0)
        return fail(QStringLiteral("l'arxiu no es pot modificar"));
    folderPath_ = target.folder;
    name_ = target.name;
    for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
        const QByteArray candidate = temporaryNameFor(name_);
        const QString full = QDir(folderPath_).filePath(pathFromNative(candidate));
        const HANDLE file = CreateFileW(wide(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            return fail(error == ERROR_ACCESS_DENIED
                            ? QStringLiteral("no hi ha permís per escriure a la carpeta")
                            : windowsErrorText(error));
        }
        temporaryName_ = candidate;
        descriptor_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
        if (descriptor_ < 0) {
            CloseHandle(file);
            return failWithError(EMFILE);
        }
    }
    return descriptor_ >= 0 || failWithError(EEXIST);
}

bool AtomicFile::writeThrough(const char* data, qint64 size) {
    if (descriptor_ < 0) return fail(QStringLiteral("l'arxiu no s'ha obert"));
    while (size > 0) {
        const int written =
            ::_write(descriptor_, data, static_cast<unsigned int>(qMin<qint64>(size, INT_MAX)));
        if (written <= 0) return failWithError(written < 0 ? errno : EIO);
        data += written;
        size -= written;
    }
    return true;
}

// FlushFileBuffers, under the C library's name: a disk may find only now it has no room.
bool AtomicFile::closeTemporary() {
    if (::_commit(descriptor_) != 0) return failWithError(errno);
    const int closed = ::_close(descriptor_);
    descriptor_ = -1;
    return closed == 0 || failWithError(errno);
}

// The system's replace keeps the old file under a backup name, with the target's attributes
// and permissions going to the new one.
bool AtomicFile::replaceTarget() {
    if (stream_) return true;
    if (temporaryName_.isEmpty()) return fail(QStringLiteral("l'arxiu no s'ha obert"));
    return replaceKeepingABackup();
}

bool AtomicFile::replaceKeepingABackup() {
    const QDir folder(folderPath_);
    const std::wstring target = wide(folder.filePath(pathFromNative(name_)));
    const std::wstring temporary = wide(folder.filePath(pathFromNative(temporaryName_)));
    const QByteArray backup = temporaryNameFor(name_);
    const std::wstring backupPath = wide(folder.filePath(pathFromNative(backup)));
    if (ReplaceFileW(target.c_str(), temporary.c_str(), backupPath.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0) {
        temporaryName_.clear();
        backupName_ = backup;
        replaced_ = Replaced::BehindABackup;
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND &&
        GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES)
        return createTarget();
    // The old file was moved to the backup name and the new one could not take its place.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        MoveFileExW(backupPath.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    return fail(windowsErrorText(error));
}

// A new target, never over a file that appeared meanwhile.
bool AtomicFile::createTarget() {
    const QDir folder(folderPath_);
    if (MoveFileExW(wide(folder.filePath(pathFromNative(temporaryName_))).c_str(),
                    wide(folder.filePath(pathFromNative(name_))).c_str(),
                    MOVEFILE_WRITE_THROUGH) == 0)
        return fail(lastErrorText());
    temporaryName_.clear();
    replaced_ = Replaced::Created;
    return true;
}

void AtomicFile::undoReplacement() {
    const QDir folder(folderPath_);
    const std::wstring target = wide(folder.filePath(pathFromNative(name_)));
    switch (replaced_) {
        case Replaced::Created:
            DeleteFileW(target.c_str());
            break;
        case Replaced::BehindABackup:
            // Should the move back fail, the old content stays under the backup name.
            if (MoveFileExW(wide(folder.filePath(pathFromNative(backupName_))).c_str(),
                            target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
                backupName_.clear();
            break;
        case Replaced::Not:
        case Replaced::Exchanged:
        case Replaced::ForGood:
            break;
    }
    replaced_ = Replaced::Not;
}

void AtomicFile::dropOldContent() {
    if (replaced_ == Replaced::BehindABackup && !backupName_.isEmpty()) {
        DeleteFileW(wide(QDir(folderPath_).filePath(pathFromNative(backupName_))).c_str());
        backupName_.clear();
    }
    closeDescriptor();
}

// The file is closed first: Windows does not delete a file that is still open.
void AtomicFile::removeTemporary() {
    closeDescriptor();
    if (!temporaryName_.isEmpty())
        DeleteFileW(wide(QDir(folderPath_).filePath(pathFromNative(temporaryName_))).c_str());
    temporaryName_.clear();
}

void AtomicFile::closeDescriptor() {
    if (descriptor_ >= 0 && !stream_) ::_close(descriptor_);
    descriptor_ = -1;
}

}  // namespace duruvu
