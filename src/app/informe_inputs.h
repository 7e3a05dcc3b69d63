// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/informe_arguments.h"

namespace duruvu::informe {

struct SessionFile {
    QString path;
    QString failure;      // set when the argument names no file to read
    QString givenBefore;  // set when this file or folder was already taken, under that name
};

// Each argument is a file, or a folder whose .tlx files are taken in name order; the result
// keeps the order of the arguments. A file or folder reached again (same device and inode) is
// not taken again: it stands in the list with the name it was first taken under.
QList<SessionFile> collectSessionFiles(const QStringList& inputs);

// Catalan, empty when no output would overwrite one of the inputs under another name.
QString outputAmongInputs(const Options& options, const QList<SessionFile>& inputs);

}  // namespace duruvu::informe
