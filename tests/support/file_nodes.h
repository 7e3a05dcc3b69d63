// SPDX-License-Identifier: GPL-3.0-or-later
// Special nodes that a writer must refuse to replace, and what a test sees of them.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QString>

namespace duruvu::testing {

// What a target is, seen from outside (links not followed): a writer must leave it so.
struct NodeState {
    mode_t type = 0;
    dev_t device = 0;
    friend bool operator==(const NodeState&, const NodeState&) = default;
};

inline NodeState nodeState(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return {static_cast<mode_t>(status.st_mode & S_IFMT), status.st_rdev};
}

inline bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A node like /dev/null (root only).
inline bool makeNullDevice(const QString& path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

}  // namespace duruvu::testing
