// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "files/atomic_file.h"
#include "report/report.h"

class QColor;
class QFont;
class QIODevice;
class QRectF;
class QString;

namespace duruvu {

// The report's colours, and its type at 10 points.
QColor colourOf(PrintColour colour);
QFont startingFont();

// The orientation a page asks for; the device must be set up with it before painting.
QPageLayout::Orientation orientationOf(const ReportPage& page);

// Runs the page like a line printer inside pageRect (device units). A page whose layout is
// wider or taller than the rectangle, as on small paper, is scaled down to fit; a line wider
// than the layout (a long name or answer) is cut at the rectangle's right edge instead.
void paintReport(QPainter& painter, const QRectF& pageRect, const ReportPage& page);

// Every PDF the program writes: A4 with the PDF margins, under a title, drawn onto a device a
// page at a time, so that a document of any length needs the memory of one page.
class PdfPages {
  public:
    // The orientation is the layout's until the first page asks for its own.
    PdfPages(QIODevice& device, const QString& title, QPageLayout::Orientation orientation);

    QPageLayout pageLayout() const { return writer_.pageLayout(); }
    // The painter on a new page in that orientation, or nothing once a page could not be
    // started.
    QPainter* startPage(QPageLayout::Orientation orientation);
    // The page being drawn, in device units.
    QRectF pageRect() const;
    // Ends the document; false when no page was started or one could not be.
    bool finish();

  private:
    QPdfWriter writer_;
    QPainter painter_;
    bool failed_ = false;
};

// A PDF of one A4 page per report, painted as the reports come.
class ReportPdfWriter {
  public:
    explicit ReportPdfWriter(QIODevice& device);

    bool addPage(const ReportPage& page);
    // Ends the document; false when no page was added or one could not be painted.
    bool finish() { return pages_.finish(); }

  private:
    PdfPages pages_;
};

// One A4 page per report, written through an atomic file: on any failure whatever was at path
// stays as it was, and the result says why.
WriteResult writeReportPdf(const QString& path, const std::vector<ReportPage>& pages);

}  // namespace duruvu
