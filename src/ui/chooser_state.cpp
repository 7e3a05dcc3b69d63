// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chooser_state.h"

#include <QDir>

#include "files/session_file_name.h"

namespace duruvu {

QString nameWithExtension(const QString& name) {
    // "notes" gains the extension; "notes.TLX" is kept as it is.
    return hasSessionFileExtension(name) ? name : name + kSessionFileExtension;
}

QString joinFolderAndName(const QString& folder, const QString& name) {
    QString path = QDir::toNativeSeparators(folder);
    // A root such as "C:\" already ends in a separator and gets none added; "/home/a" gets one.
    if (!path.endsWith(QDir::separator())) path += QDir::separator();
    return path + name;
}

QString fullPath(const ChooserState& state) {
    return joinFolderAndName(state.folder, nameWithExtension(state.name));
}

bool mayConfirm(const ChooserState& state) {
    // The name is tested with its extension added, so a name typed without one can still confirm.
    return isSessionFileName(nameWithExtension(state.name));
}

}  // namespace duruvu
