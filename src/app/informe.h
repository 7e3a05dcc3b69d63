// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "app/progress.h"

class QTextStream;

namespace duruvu {

class ReportPrinter;

namespace informe {

// The whole run of the teacher's tool: the arguments (informe_arguments.h), the files they name
// (informe_inputs.h) and the batch over them (informe_batch.h).
// Exit status: 0 when every file was processed (one given twice is read once and noted on err),
// 1 when some failed, 2 for a usage error or an output that could not be written.
// On a terminal err, a long run shows its progress there.
int run(const QStringList& arguments, ReportPrinter& printer, QTextStream& out, QTextStream& err,
        Terminal errTerminal = {});

}  // namespace informe
}  // namespace duruvu
