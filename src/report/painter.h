// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <memory>
#include <vector>

#include "files/atomic_file.h"
#include "report/report.h"

class QColor;
class QFont;
class QIODevice;
class QPdfWriter;
class QRectF;
class QString;

namespace duruvu {

// The report's colours, and its type at 10 points.
QColor colourOf(PrintColour colour);
QFont startingFont();

// The orientation a page asks for; the device must be set up with it before painting.
QPageLayout::Orientation orientationOf(const ReportPage& page);

// Every PDF the program writes: A4 with the report's margins, under the given title.
void setUpPdf(QPdfWriter& writer, const QString& title, QPageLayout::Orientation orientation);

// Runs the page like a line printer inside pageRect (device units). A page whose layout is
// wider or taller than the rectangle, as on small paper, is scaled down to fit; a line wider
// than the layout (a long name or answer) is cut at the rectangle's right edge instead.
void paintReport(QPainter& painter, const QRectF& pageRect, const ReportPage& page);

// A PDF of one A4 page per report, painted as the reports come, so that a class of any size
// needs the memory of one page.
class ReportPdfWriter {
  public:
    explicit ReportPdfWriter(QIODevice& device);
    ~ReportPdfWriter();
    ReportPdfWriter(const ReportPdfWriter&) = delete;
    ReportPdfWriter& operator=(const ReportPdfWriter&) = delete;

    bool addPage(const ReportPage& page);
    // Ends the document; false when no page was added or one could not be painted.
    bool finish();

  private:
    QIODevice& device_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    bool failed_ = false;
};

// One A4 page per report, written through an atomic file: on any failure whatever was at path
// stays as it was, and the result says why.
WriteResult writeReportPdf(const QString& path, const std::vector<ReportPage>& pages);

}  // namespace duruvu
