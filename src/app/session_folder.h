// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace duruvu::informe {

// The session files of one folder, or the system's error number when it could not be read.
struct FolderScan {
    QStringList names;  // in name order
    int error = 0;
};

// The folder is read as bytes, so that a name that is not valid UTF-8 is taken like any other;
// hidden files are taken too.
FolderScan scanSessionFolder(const QString& folder);

bool isFolder(const QString& path);

}  // namespace duruvu::informe
