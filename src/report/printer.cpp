// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/printer.h"

#include <cups/cups.h>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>

#include "report/painter.h"

namespace duruvu {

namespace {

bool printerFailed(const QPrinter& printer) {
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

// Qt hands the finished page to the print system and does not look at the answer, so a queue
// that refuses jobs would drop the page while the print seemed to succeed. Both checks run on
// this thread, which is where the print system keeps the status of its last request.
bool queueRefusesJobs(const QPrinterInfo& info) {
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

}  // namespace

bool DefaultPrinter::print(const std::vector<PrintOp>& page) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || queueRefusesJobs(info)) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    printer.setDocName(QStringLiteral("Duruvu"));
    printer.setPageOrientation(orientationOf(page));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintReport(painter, QRectF(0, 0, printer.width(), printer.height()), page);
    const bool ended = painter.end();
    return ended && !printerFailed(printer) && !lastPrintRequestFailed();
}

}  // namespace duruvu
