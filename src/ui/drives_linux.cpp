// SPDX-License-Identifier: GPL-3.0-or-later
// The drive list on Linux: the root, the home volume and the removable media.
#include <QDir>
#include <QStorageInfo>

#include "ui/drives.h"

namespace duruvu {

QStringList choosableDrives() {
    const QString homeRoot = QStorageInfo(QDir::homePath()).rootPath();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        if (isChoosableVolume(volume.rootPath(), volume.fileSystemType(), homeRoot))
            roots << volume.rootPath();
    }
    roots.removeDuplicates();
    roots.sort(Qt::CaseInsensitive);
    if (roots.isEmpty()) roots << QDir::rootPath();
    return roots;
}

}  // namespace duruvu
