// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/session_file_disk.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <span>

#include "files/session_file.h"

namespace duruvu {

namespace {

DiskSession unreadable(const QString& reason) {
    return {DiskSession::Outcome::Unreadable, {}, reason};
}

DiskSession notASession(SessionFileError error) {
    return {DiskSession::Outcome::NotASession, {}, QString::fromStdString(describe(error))};
}

}  // namespace

DiskSession readSessionFileFromDisk(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return unreadable(QStringLiteral("no existeix"));
    if (!info.isFile()) return unreadable(QStringLiteral("no és un arxiu"));
    if (static_cast<quint64>(info.size()) > kMaxSessionFileSize) {
        return notASession(SessionFileError::TooLarge);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return unreadable(QStringLiteral("no es pot llegir"));
    // The file may have grown since it was measured.
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxSessionFileSize) + 1);
    if (file.error() != QFileDevice::NoError) return unreadable(QStringLiteral("no es pot llegir"));
    if (static_cast<std::size_t>(bytes.size()) > kMaxSessionFileSize) {
        return notASession(SessionFileError::TooLarge);
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    SessionFileResult result =
        readScrambledSessionFile(std::span(data, static_cast<std::size_t>(bytes.size())));
    if (!result.ok()) return notASession(result.error);
    return {DiskSession::Outcome::Read, std::move(result.record), {}};
}

WriteResult writeSessionFileToDisk(const QString& path, const SessionRecord& record) {
    const Bytes bytes = scrambledSessionFile(record);
    return writeFileAtomically(
        path, QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
}

}  // namespace duruvu
