// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinterInfo;

namespace duruvu {

// What the print system knows of a job and that Qt does not report; each system has its own
// file (print_queue_cups.cpp, print_queue_windows.cpp).

// The queue is there but takes no jobs: a page sent to it would be dropped.
bool printQueueRefusesJobs(const QPrinterInfo& info);
// The print system refused the job just sent from this thread.
bool lastPrintRequestFailed();

}  // namespace duruvu
