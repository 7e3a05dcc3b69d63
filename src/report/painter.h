// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <vector>

#include "report/report.h"

class QPainter;
class QRectF;
class QString;

namespace duruvu {

// The orientation a page asks for; the device must be set up with it before painting.
QPageLayout::Orientation orientationOf(const ReportPage& page);

// Runs the page like a line printer inside pageRect (device units). A page wider or taller
// than the rectangle, as on small paper, is scaled down to fit.
void paintReport(QPainter& painter, const QRectF& pageRect, const ReportPage& page);

// One A4 page per report. Goes through a save file: on any failure it returns false and
// whatever was at path stays as it was.
bool writeReportPdf(const QString& path, const std::vector<ReportPage>& pages);

}  // namespace duruvu
