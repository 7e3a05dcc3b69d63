// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drives.h"

#include <QDir>
#include <QList>
#include <algorithm>

namespace duruvu {

namespace {

// Removable media and extra disks are mounted under these on the usual desktops.
bool isUnderMediaFolder(const QString& rootPath) {
    static const QStringList prefixes = {QStringLiteral("/media/"), QStringLiteral("/mnt/"),
                                         QStringLiteral("/run/media/"),
                                         QStringLiteral("/Volumes/")};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& prefix) { return rootPath.startsWith(prefix); });
}

bool isPseudoFileSystem(const QByteArray& type) {
    static const QList<QByteArray> pseudo = {
        "proc",        "sysfs",          "tmpfs",    "devtmpfs", "devpts",  "cgroup",
        "cgroup2",     "overlay",        "squashfs", "autofs",   "debugfs", "tracefs",
        "securityfs",  "configfs",       "pstore",   "bpf",      "mqueue",  "hugetlbfs",
        "fusectl",     "binfmt_misc",    "efivarfs", "nsfs",     "ramfs",   "rpc_pipefs",
        "fuse.portal", "fuse.gvfsd-fuse"};
    return pseudo.contains(type);
}

bool isInside(const QString& folder, const QString& root) {
    if (folder == root) return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix);
}

}  // namespace

bool isChoosableVolume(const QString& rootPath, const QByteArray& fileSystemType,
                       const QString& homeVolumeRoot) {
    // The root and the home volume are where a pupil saves, whatever they are mounted as
    // (in a container the root itself is an overlay).
    if (rootPath == QDir::rootPath() || rootPath == homeVolumeRoot) return true;
    if (isPseudoFileSystem(fileSystemType)) return false;
    return isUnderMediaFolder(rootPath);
}

int driveOfFolder(const QString& folder, const QStringList& roots) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < roots.size(); ++i) {
        if (isInside(folder, roots[i]) && roots[i].size() > bestLength) {
            best = i;
            bestLength = roots[i].size();
        }
    }
    return best;
}

}  // namespace duruvu
