// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace duruvu {

// Whether a mounted volume is one a pupil would save to: not a pseudo or system file system.
bool isChoosableVolume(const QString& rootPath, const QByteArray& fileSystemType,
                       const QString& homeVolumeRoot);
// Root paths of the volumes offered in the drive list, the root of the file system first: each
// system has its own (drives_linux.cpp, drives_windows.cpp).
QStringList choosableDrives();
// The drive that folder is on: the longest root that holds it; -1 when none does.
int driveOfFolder(const QString& folder, const QStringList& roots);

}  // namespace duruvu
