// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/summary_painter.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPen>
#include <QRectF>
#include <QString>

#include "report/painter.h"

namespace duruvu {

namespace {

// Width of each mark line in points; paintSummaryPage multiplies it by the device scale, so the
// stroke keeps the same printed thickness at any resolution.
constexpr qreal kMarkLineWidth = 0.8;  // points

}  // namespace

// Bars are drawn first, then lines, then texts, so captions land on top of bars and mark lines.
// Page points become device units through logicalDpiX / 72 on both axes: at 144 dpi the scale is
// 2, so a bar at (10, 20) starts 20 and 40 units from the area's top left.
void paintSummaryPage(QPainter& painter, const QRectF& area, const SummaryPage& page) {
    const qreal scale = painter.device()->logicalDpiX() / 72.0;
    const auto at = [&](double x, double y) { return area.topLeft() + QPointF(x, y) * scale; };
    // Saved and restored so the caller's pen and font are unchanged after the page is drawn.
    painter.save();
    for (const PageBar& bar : page.bars) {
        painter.fillRect(QRectF(at(bar.x, bar.y), QSizeF(bar.width, bar.height) * scale),
                         colourOf(bar.colour));
    }
    QPen pen;
    pen.setWidthF(kMarkLineWidth * scale);
    pen.setCapStyle(Qt::RoundCap);
    // One pen serves every line; only its colour changes from line to line.
    for (const PageLine& line : page.lines) {
        pen.setColor(colourOf(line.colour));
        painter.setPen(pen);
        painter.drawLine(QLineF(at(line.x1, line.y1), at(line.x2, line.y2)));
    }
    QFont font = startingFont();
    for (const PageText& text : page.texts) {
        font.setPointSizeF(text.size);
        font.setBold(text.bold);
        font.setUnderline(text.underline);
        painter.setFont(font);
        painter.setPen(colourOf(text.colour));
        // The point given to drawText is the start of the baseline, which matches PageText's
        // baseline field.
        painter.drawText(at(text.x, text.baseline), QString::fromStdString(text.text));
    }
    painter.restore();
}

SummaryPdf::SummaryPdf(QIODevice* device)
    : pages_(*device, QStringLiteral("Resum de la classe"), QPageLayout::Landscape) {}

// The paint rectangle in points is the page inside its margins, the same space the layout fills.
PageArea SummaryPdf::area() const {
    const QRectF points = pages_.pageLayout().paintRect(QPageLayout::Point);
    return {points.width(), points.height()};
}

// When startPage gives no painter, nothing is drawn and the failure is reported to the caller.
bool SummaryPdf::add(const SummaryPage& page) {
    QPainter* painter = pages_.startPage(QPageLayout::Landscape);
    if (painter == nullptr) return false;
    paintSummaryPage(*painter, pages_.pageRect(), page);
    return true;
}

bool SummaryPdf::finish() {
    return pages_.finish();
}

}  // namespace duruvu
