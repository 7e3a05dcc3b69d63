// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>

#include "report/painter.h"
#include "report/print_queue.h"

namespace duruvu {

namespace {

// Error and Aborted both count as a failed job; print reads them only after painter.end(), once
// the page has been handed on.
bool printerFailed(const QPrinter& printer) {
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

}  // namespace

bool DefaultPrinter::print(const std::vector<PrintOp>& page) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A missing default printer or a queue that takes no jobs gives false before anything is
    // painted.
    if (info.isNull() || printQueueRefusesJobs(info)) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    printer.setDocName(QStringLiteral("Duruvu"));
    printer.setPageOrientation(orientationOf(page));

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The page fills the printer's paintable area from its origin, in device pixels at high
    // resolution.
    paintReport(painter, QRectF(0, 0, printer.width(), printer.height()), page);
    const bool ended = painter.end();
    // A successful end() is not enough: Qt's printer state or the print system's last status can
    // still report a refused job.
    return ended && !printerFailed(printer) && !lastPrintRequestFailed();
}

}  // namespace duruvu
