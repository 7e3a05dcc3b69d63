// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace duruvu {

// The few file calls the disk layer makes whose spelling differs between POSIX and Windows;
// each system has its own file (system_file_linux.cpp, system_file_windows.cpp). Failures
// leave errno.

// A file opened to read its bytes as they are: never in text mode, never blocking on a pipe,
// never becoming the controlling terminal. -1 on failure.
int openForReading(const QByteArray& nativePath);
// Up to size bytes; 0 at the end, -1 on failure.
qint64 readSome(int fd, char* data, qint64 size);
void closeFile(int fd);
// Everything written to fd is on the disk.
bool syncToDisk(int fd);

// Why the system would not let a file be written at path whatever the disk holds (Windows'
// reserved device names), in Catalan; empty when it would.
QString refusedFileName(const QString& path);

// Which file a path names, so that two names of one file compare equal.
struct FileIdentity {
    quint64 device = 0;
    quint64 file = 0;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> identityOf(const QString& path);

// A write past the system's file-size limit then fails with a message like a full disk,
// instead of killing the program and whatever it holds only in memory.
void failWritesPastTheSizeLimit();

}  // namespace duruvu
