// SPDX-License-Identifier: GPL-3.0-or-later
// The drive list on Windows: every lettered drive that holds a readable volume (C:, D: ...);
// an empty card reader or disc drive is left out until something is in it.
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "ui/drives.h"

namespace duruvu {

QStringList choosableDrives() {
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives()) {
        const QStorageInfo volume(drive.absoluteFilePath());
        if (volume.isValid() && volume.isReady()) roots << drive.absoluteFilePath();
    }
    roots.sort(Qt::CaseInsensitive);
    if (roots.isEmpty()) roots << QDir::rootPath();
    return roots;
}

}  // namespace duruvu
