// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>

#include "report/painter.h"
#include "report/summary_pages.h"

class QIODevice;
class QRectF;

namespace duruvu {

// Draws a summary page into area (device units); the page's points are scaled to the device.
void paintSummaryPage(QPainter& painter, const QRectF& area, const SummaryPage& page);

// Summary pages as a PDF written onto a device, landscape A4 with the report's margins, one
// page at a time.
class SummaryPdf {
  public:
    explicit SummaryPdf(QIODevice* device);

    // The printable area in points, for the layout.
    PageArea area() const;
    // False once a page could not be started or drawn.
    bool add(const SummaryPage& page);
    // Ends the document; false when any page failed.
    bool finish();

  private:
    PdfPages pages_;
};

}  // namespace duruvu
