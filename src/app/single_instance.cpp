// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace duruvu {

namespace {

// What one place answered.
struct Attempt {
    InstanceState state = InstanceState::CannotTell;
    int fd = -1;
    QString why;
};

QString reasonFor(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return QStringLiteral("no hi ha permís per escriure-hi");
        case EROFS:
            return QStringLiteral("el disc és només de lectura");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("el disc és ple");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("la carpeta no existeix");
        case EISDIR:
            return QStringLiteral("hi ha una carpeta amb aquest nom");
        case ELOOP:
            return QStringLiteral("hi ha un enllaç amb aquest nom");
        default:
            return QStringLiteral("error del sistema número %1").arg(error);
    }
}

// The lock file, opened, when it is a plain file of this user's; otherwise -1 and why not.
// A link is never followed, so nothing is ever written through one.
int openOwnLockFile(const QByteArray& path, QString& why) {
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
    if (fd < 0) {
        why = reasonFor(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = QStringLiteral("hi ha una altra cosa que no és un fitxer amb aquest nom");
    } else if (info.st_uid != geteuid()) {
        why = QStringLiteral("el fitxer és d'un altre usuari");
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

// Mends what stands at the lock's path when it is this user's: gives a plain file back its
// permissions, and removes a link, an empty folder or any other thing that is not a file.
// A file's contents and a folder that holds anything are never removed.
bool mendBrokenLock(const QByteArray& path) {
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || info.st_uid != geteuid()) return false;
    if (S_ISREG(info.st_mode)) return chmod(path.constData(), S_IRUSR | S_IWUSR) == 0;
    if (S_ISDIR(info.st_mode)) return rmdir(path.constData()) == 0;
    return unlink(path.constData()) == 0;
}

Attempt lockAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    QString why;
    int fd = openOwnLockFile(name, why);
    if (fd < 0 && mendBrokenLock(name)) fd = openOwnLockFile(name, why);
    if (fd < 0) return {InstanceState::CannotTell, -1, why};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {InstanceState::First, fd, {}};
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return {InstanceState::AnotherCopyRuns, -1, {}};
    return {InstanceState::CannotTell, -1, reasonFor(error)};
}

QString lockFileName() {
    return QStringLiteral("duruvu-%1.lock").arg(geteuid());
}

}  // namespace

LockPlaces lockPlacesIn(const QString& primaryFolder, const QString& fallbackFolder) {
    return {QDir(primaryFolder).filePath(lockFileName()),
            QDir(fallbackFolder).filePath(lockFileName())};
}

LockPlaces defaultLockPlaces() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    return lockPlacesIn(runtime,
                        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

SingleInstance::SingleInstance(const LockPlaces& places) {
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

// Closing drops the lock. The file stays: removing it could let a copy that is opening it
// right now lock a file that no longer has a name, beside a new one.
SingleInstance::~SingleInstance() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace duruvu
