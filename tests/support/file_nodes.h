// SPDX-License-Identifier: GPL-3.0-or-later
// Special nodes that a writer must refuse to replace, what a test sees of them, and paths
// that lead to no file at all.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <utility>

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

// chattr +a or -a: an append-only file can be added to but never replaced (root, and a file
// system that keeps the flag, such as ext4 or tmpfs).
inline bool setAppendOnly(const QString& path, bool appendOnly) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = appendOnly ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A file made append-only for as long as this object lives.
class AppendOnlyFile {
  public:
    explicit AppendOnlyFile(QString path)
        : path_(std::move(path)), set_(setAppendOnly(path_, true)) {}
    ~AppendOnlyFile() {
        if (set_) setAppendOnly(path_, false);
    }
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;
    bool set() const { return set_; }

  private:
    QString path_;
    bool set_;
};

// A file mounted over another one (root only): the name is busy while the mount stands.
class BindMount {
  public:
    BindMount(const QString& source, const QString& target)
        : target_(QFile::encodeName(target)),
          mounted_(::mount(QFile::encodeName(source).constData(), target_.constData(), nullptr,
                           MS_BIND, nullptr) == 0) {}
    ~BindMount() {
        if (mounted_) ::umount2(target_.constData(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool mounted() const { return mounted_; }

  private:
    QByteArray target_;
    bool mounted_;
};

}  // namespace duruvu::testing
