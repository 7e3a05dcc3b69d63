// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/informe_arguments.h"
#include "app/informe_inputs.h"
#include "app/informe_outputs.h"
#include "app/progress.h"

class QTextStream;

namespace duruvu {

class ReportPrinter;

namespace informe {

// Whether the batch goes on to the next file after a step.
enum class BatchStep {
    GoOn,  // the step was done, or its failure was noted and the run goes on
    Stop,  // an output could not be written: the run ends with status 2
};

// Reads the files one at a time and hands each session to every output, or to the printer
// when there is none; nothing of a session is kept once it has been handed on.
class Batch {
  public:
    Batch(const Options& options, ReportPrinter& printer, QTextStream& err, Terminal errTerminal,
          qsizetype files);

    // Before any input is read: an output that cannot be made fails the run at once.
    BatchStep prepare();
    BatchStep process(qsizetype done, const SessionFile& file);
    // The exit status.
    int finish();

  private:
    void tell(const QString& line);
    void fail(const QString& pathAndReason);
    void print(const ReadSession& session);
    BatchStep cannotWrite();

    ReportPrinter& printer_;
    QTextStream& err_;
    Outputs outputs_;
    ProgressLine progress_;
    int sessionsRead_ = 0;
    bool failed_ = false;
};

}  // namespace informe
}  // namespace duruvu
