// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per user on Windows: the lock is the lock file held open with no sharing.
// The system closes it when the process ends in any way, so a file left by a killed copy, or
// whatever it holds, never blocks the next start: only a live copy does.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

#include "app/single_instance.h"

namespace duruvu {

namespace {

struct Attempt {
    InstanceState state = InstanceState::CannotTell;
    int fd = -1;
    QString why;
};

QString reasonFor(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return QStringLiteral("no hi ha permís per escriure-hi");
        case ERROR_WRITE_PROTECT:
            return QStringLiteral("el disc és només de lectura");
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return QStringLiteral("el disc és ple");
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return QStringLiteral("la carpeta no existeix");
        default:
            return QStringLiteral("error del sistema número %1").arg(error);
    }
}

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// A link is opened as itself, never followed, so nothing is written through one; what is not
// a plain file is refused.
HANDLE openOwnLockFile(const std::wstring& path, DWORD& error) {
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    error = GetLastError();
    if (file == INVALID_HANDLE_VALUE) return file;
    BY_HANDLE_FILE_INFORMATION information{};
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (GetFileInformationByHandle(file, &information) != 0 &&
        (information.dwFileAttributes & notAFile) == 0)
        return file;
    CloseHandle(file);
    error = ERROR_ACCESS_DENIED;
    return INVALID_HANDLE_VALUE;
}

// Gives a read-only file back its writing, and removes a link or an empty folder at the lock's
// path. A file's contents and a folder that holds anything are never removed.
bool mendBrokenLock(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return RemoveDirectoryW(path.c_str()) != 0;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return DeleteFileW(path.c_str()) != 0;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL) != 0;
    return false;
}

Attempt lockAt(const QString& path) {
    const std::wstring name = wide(path);
    DWORD error = 0;
    HANDLE file = openOwnLockFile(name, error);
    if (file == INVALID_HANDLE_VALUE && error == ERROR_SHARING_VIOLATION)
        return {InstanceState::AnotherCopyRuns, -1, {}};
    if (file == INVALID_HANDLE_VALUE && mendBrokenLock(name)) file = openOwnLockFile(name, error);
    if (file == INVALID_HANDLE_VALUE) {
        if (error == ERROR_SHARING_VIOLATION) return {InstanceState::AnotherCopyRuns, -1, {}};
        return {InstanceState::CannotTell, -1, reasonFor(error)};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR);
    if (fd < 0) {
        CloseHandle(file);
        return {InstanceState::CannotTell, -1, reasonFor(ERROR_INVALID_HANDLE)};
    }
    return {InstanceState::First, fd, {}};
}

// Both folders are the user's own on Windows, so the name needs no user in it.
const QString kLockFileName = QStringLiteral("duruvu.lock");

}  // namespace

LockPlaces lockPlacesIn(const QString& primaryFolder, const QString& fallbackFolder) {
    return {QDir(primaryFolder).filePath(kLockFileName),
            QDir(fallbackFolder).filePath(kLockFileName)};
}

// The user's local application data, then the user's temporary folder.
LockPlaces defaultLockPlaces() {
    return lockPlacesIn(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                        QDir::tempPath());
}

SingleInstance::SingleInstance(const LockPlaces& places) {
    QDir().mkpath(QFileInfo(places.primary).path());
    Attempt attempt = lockAt(places.primary);
    QString where = places.primary;
    if (attempt.state == InstanceState::CannotTell) {
        const QString firstWhy = attempt.why;
        QDir().mkpath(QFileInfo(places.fallback).path());
        attempt = lockAt(places.fallback);
        where = places.fallback;
        if (attempt.state == InstanceState::CannotTell) {
            problem_ = QStringLiteral(
                           "No s'ha pogut comprovar si l'aplicació ja s'està executant, perquè no "
                           "s'ha pogut crear el fitxer de bloqueig.\n%1: %2.\n%3: %4.\n"
                           "L'aplicació s'obrirà igualment.")
                           .arg(QDir::toNativeSeparators(places.primary), firstWhy,
                                QDir::toNativeSeparators(places.fallback), attempt.why);
        }
    }
    state_ = attempt.state;
    fd_ = attempt.fd;
    if (state_ == InstanceState::First) lockPath_ = where;
}

// Closing the handle drops the lock; the file stays, as it does on Linux.
SingleInstance::~SingleInstance() {
    if (fd_ >= 0) _close(fd_);
}

}  // namespace duruvu
