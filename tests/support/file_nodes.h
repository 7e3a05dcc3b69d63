// SPDX-License-Identifier: GPL-3.0-or-later
// Special nodes that a writer must refuse to replace, what a test sees of them, and paths
// that lead to no file at all.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "support/file_contents.h"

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

inline bool makeFolder(const QString& path) {
    return QDir().mkdir(path);
}

// A link at path to a named pipe beside it: the link must not hide what it leads to.
inline bool makeLinkToAFifo(const QString& path) {
    return makeFifo(path + ".fifo") && QFile::link(path + ".fifo", path);
}

// Two links that lead to each other; the path of the first.
inline QString makeLinkLoop(const QString& first, const QString& second) {
    QFile::link(first, second);
    QFile::link(second, first);
    return first;
}

// A path that goes on below a regular file, as if the file were a folder.
inline QString pathBelowAFile(const QString& dir, const QString& name) {
    writeFile(dir + "/arxiu", "x");
    return dir + "/arxiu/" + name;
}

}  // namespace duruvu::testing
