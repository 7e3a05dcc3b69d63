// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <QByteArray>
#include <QDir>
#include <cerrno>
#include <climits>

#include "files/reserved_names.h"
#include "files/system_file.h"

namespace duruvu {

namespace {

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

}  // namespace

// The program runs with UTF-8 as its code page (its manifest), so the narrow name is UTF-8.
// Binary mode: text mode would turn CR LF into LF and stop at the first Ctrl-Z byte.
int openForReading(const QByteArray& nativePath) {
    return ::_open(nativePath.constData(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

qint64 readSome(int fd, char* data, qint64 size) {
    return ::_read(fd, data, static_cast<unsigned int>(qMin<qint64>(size, INT_MAX)));
}

void closeFile(int fd) {
    ::_close(fd);
}

// FlushFileBuffers under the runtime's name.
bool syncToDisk(int fd) {
    return ::_commit(fd) == 0;
}

QString refusedFileName(const QString& path) {
    if (!isReservedDeviceName(path)) return {};
    return QStringLiteral("és un nom reservat per Windows per a un dispositiu");
}

// Windows has no inode in its stat: the volume's serial number and the file's index say which
// file a name opens.
std::optional<FileIdentity> identityOf(const QString& path) {
    const HANDLE file =
        CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    if (!known) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (quint64{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

// Windows has no signal for it: a write past a quota fails as a full disk does.
void failWritesPastTheSizeLimit() {}

}  // namespace duruvu
