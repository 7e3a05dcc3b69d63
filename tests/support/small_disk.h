// SPDX-License-Identifier: GPL-3.0-or-later
// A real file system of a few pages that a test can fill: a tmpfs mounted for the test (root
// only) and unmounted after it. Writers must meet a real full disk, not a mock of one.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace duruvu::testing {

class SmallDisk {
  public:
    explicit SmallDisk(qint64 bytes) {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + "/duruvu-disco-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            whyNot_ = QStringLiteral("mkdtemp: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        mountPoint_ = pattern;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        if (::mount("tmpfs", mountPoint_.constData(), "tmpfs", 0, options.constData()) != 0) {
            whyNot_ = QStringLiteral("cannot mount a tmpfs (root is needed): %1")
                          .arg(QString::fromLocal8Bit(strerror(errno)));
            ::rmdir(mountPoint_.constData());
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (!mounted_) return;
        if (::umount(mountPoint_.constData()) != 0) ::umount2(mountPoint_.constData(), MNT_DETACH);
        ::rmdir(mountPoint_.constData());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString whyNotMounted() const { return whyNot_; }
    QString path() const { return QFile::decodeName(mountPoint_); }
    QString filePath(const QString& name) const { return path() + u'/' + name; }

    qint64 freeBytes() const {
        struct statvfs status {};
        if (::statvfs(mountPoint_.constData(), &status) != 0) return -1;
        return static_cast<qint64>(status.f_bavail) * static_cast<qint64>(status.f_frsize);
    }

    // Takes all free space but about `leave` bytes with a file at the top of the disk; a test
    // keeps its own files in a folder below, so that the filler is not among them. True when
    // the disk is as full as asked.
    bool fill(qint64 leave = 0) {
        const QByteArray filler = QFile::encodeName(filePath(QStringLiteral("ple")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(4096, 'x');
        while (freeBytes() > leave) {
            const qint64 wanted = std::min<qint64>(4096, freeBytes() - leave);
            if (::write(fd, block.data(), static_cast<std::size_t>(wanted)) <= 0) break;
        }
        ::close(fd);
        return freeBytes() <= leave;
    }

  private:
    QByteArray mountPoint_;
    QString whyNot_;
    bool mounted_ = false;
};

}  // namespace duruvu::testing
