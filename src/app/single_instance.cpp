// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <QDir>
#include <QStandardPaths>

#include "ui/dialogs.h"

namespace duruvu {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
    // Never treat a live owner's lock as stale, however long it has run.
    lock_.setStaleLockTime(0);
    first_ = lock_.tryLock(0);
}

QString defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("duruvu.lock"));
}

bool checkSingleInstance(const SingleInstance& instance, MessageBoxes& boxes) {
    if (instance.isFirst()) return true;
    boxes.notify(kAtencioTitle,
                 QStringLiteral("L'aplicació %1 ja s'està executant.").arg(kAppTitle),
                 BoxIcon::Information);
    return false;
}

}  // namespace duruvu
