// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/pages_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QShowEvent>
#include <cmath>

#include "report/summary_painter.h"

namespace duruvu::classe {

namespace {

// Tall enough for the whole chart of 41 elements on one page.
constexpr double kPageHeightPoints = 640;

}  // namespace

PagesView::PagesView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
}

// A view out of sight lays its pages out only when it is shown: a class's progress may be
// hundreds of pages.
void PagesView::setLayOut(LayOut layOut) {
    layOut_ = std::move(layOut);
    laidOutWidth_ = -1;
    if (isVisible()) layOutPages();
    update();
}

double PagesView::pointsPerPixel() const {
    return 72.0 / logicalDpiX();
}

void PagesView::layOutPages() {
    if (laidOutWidth_ == width()) return;
    laidOutWidth_ = width();
    pages_.clear();
    if (layOut_) {
        const PageArea area{width() * pointsPerPixel(), kPageHeightPoints};
        ClassSummaryPages layout([this](const SummaryPage& page) { pages_.push_back(page); }, area,
                                 false);
        layOut_(layout);
    }
    const double pageHeight = kPageHeightPoints / pointsPerPixel();
    setMinimumHeight(static_cast<int>(std::ceil(pageHeight * static_cast<double>(pages_.size()))));
}

void PagesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) layOutPages();
}

void PagesView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layOutPages();
}

// Only the pages the repaint touches are drawn.
void PagesView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pageHeight = kPageHeightPoints / pointsPerPixel();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const QRectF area(0, pageHeight * static_cast<double>(i), width(), pageHeight);
        if (area.intersects(event->rect())) paintSummaryPage(painter, area, pages_[i]);
    }
}

}  // namespace duruvu::classe
