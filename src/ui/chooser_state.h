// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "ui/dialogs.h"

namespace duruvu {

// What the file chooser holds; the dialog shows this and its handlers change it.
struct ChooserState {
    ChooserPurpose purpose = ChooserPurpose::Save;
    QString folder;      // the folder listed, as the system names it
    QString name;        // typed, or taken from the picked row
    int pickedRow = -1;  // the file list's row that names the file; -1 for none
};

// The name as it will be written: ".tlx" is added unless the name already ends in it, in any
// case, so that a picked "x.TLX" leads back to its own file.
QString nameWithExtension(const QString& name);
// folder + the platform's separator + name, with no doubled separator at a root.
QString joinFolderAndName(const QString& folder, const QString& name);

// The full path that a confirmation would hand back.
QString fullPath(const ChooserState& state);
// Whether Desar or Imprimir may confirm: the name gives a session file name of its own.
bool mayConfirm(const ChooserState& state);

}  // namespace duruvu
