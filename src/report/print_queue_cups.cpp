// SPDX-License-Identifier: GPL-3.0-or-later
#include <cups/cups.h>
#include <QPrinterInfo>

#include "report/print_queue.h"

namespace duruvu {

// Qt hands the finished page to the print system and does not look at the answer, so a queue
// that refuses jobs would drop the page while the print seemed to succeed. Both checks run on
// this thread, which is where the print system keeps the status of its last request.
bool printQueueRefusesJobs(const QPrinterInfo& info) {
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests(&destinations);
    const QByteArray queue = info.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const cups_dest_t* destination = cupsGetDest(queue.constData(), nullptr, count, destinations);
    const char* accepting = destination
                                ? cupsGetOption("printer-is-accepting-jobs",
                                                destination->num_options, destination->options)
                                : nullptr;
    const bool refuses = accepting != nullptr && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(count, destinations);
    return refuses;
}

bool lastPrintRequestFailed() {
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

}  // namespace duruvu
