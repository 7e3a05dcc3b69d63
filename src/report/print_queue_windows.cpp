// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPrinterInfo>

#include "report/print_queue.h"

namespace duruvu {

// Windows' spooler keeps a job for a paused or offline printer until it can print it, so no
// queue drops a page it was given.
bool printQueueRefusesJobs(const QPrinterInfo&) {
    return false;
}

// Qt's Windows print engine reports a job the spooler refused (StartDoc, EndPage or EndDoc
// failing) in the printer's state, which the caller reads.
bool lastPrintRequestFailed() {
    return false;
}

}  // namespace duruvu
