// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <limits>

namespace duruvu {

// Default, and any value outside the cases, falls through to black.
QColor colourOf(PrintColour colour) {
    switch (colour) {
        case PrintColour::Red:
            return QColor(255, 0, 0);
        case PrintColour::Blue:
            return QColor(0, 0, 255);
        case PrintColour::Default:
            break;
    }
    return QColor(Qt::black);
}

QFont startingFont() {
    QFont font(QStringLiteral("Courier New"));
    // Where the named face is missing, stay on a fixed pitch: alignment comes from blanks.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    return font;
}

namespace {

// The widest line the layout makes: the table's 12 blanks of margin and a record line of 117
// characters, at 10 points. The page is scaled down to this width at most; a longer line (a
// long name, a long typed answer) is cut at the edge instead, so that every line keeps its size.
constexpr int kLayoutWidthCharacters = 12 + 117;

// The advance of 129 blanks in the starting font on this device; with a fixed pitch that is the
// width of any 129-character line.
qreal layoutWidth(const QPaintDevice* device) {
    return QFontMetricsF(startingFont(), device)
        .horizontalAdvance(QString(kLayoutWidthCharacters, u' '));
}

// Walks the operations with a text cursor. Without a painter it only measures; with one it
// draws what lies left of rightEdge.
class LinePrinter {
  public:
    // The default edge is infinite, so a measuring pass keeps every character.
    LinePrinter(const QPaintDevice* device, QPainter* painter,
                qreal rightEdge = std::numeric_limits<qreal>::infinity())
        : device_(device), painter_(painter), rightEdge_(rightEdge) {}

    void run(const ReportPage& page) {
        for (const PrintOp& op : page) {
            // Operations after EndDocument are never applied.
            if (op.kind == PrintOp::Kind::EndDocument) break;
            apply(op);
        }
    }

    // Right and bottom edges of everything printed, from the page's origin.
    QSizeF extent() const { return extent_; }

  private:
    void apply(const PrintOp& op) {
        switch (op.kind) {
            case PrintOp::Kind::FontName:
                // Replaces the family list only; size, weight and underline carry on.
                font_.setFamilies({QString::fromStdString(op.text)});
                break;
            case PrintOp::Kind::FontSize:
                // A size of zero or less leaves the current size.
                if (op.size > 0) font_.setPointSizeF(op.size);
                break;
            case PrintOp::Kind::Bold:
                font_.setBold(op.on);
                break;
            case PrintOp::Kind::Underline:
                font_.setUnderline(op.on);
                break;
            case PrintOp::Kind::Colour:
                colour_ = colourOf(op.colour);
                break;
            case PrintOp::Kind::Print:
                print(QString::fromStdString(op.text), op.lineEnd);
                break;
            // Landscape is read by orientationOf before painting starts.
            case PrintOp::Kind::Landscape:  // the device was set up for it
            case PrintOp::Kind::EndDocument:
                break;
        }
    }

    // Splits the text at '\n' into runs on separate lines and drops '\r', so "a\r\nb" prints "a",
    // then "b" a line lower; lineEnd adds one more break.
    void print(const QString& text, bool lineEnd) {
        QString run;
        for (const QChar c : text) {
            if (c == u'\n') {
                show(run);
                run.clear();
                newLine();
            } else if (c != u'\r') {
                run += c;
            }
        }
        show(run);
        if (lineEnd) newLine();
    }

    void show(const QString& text) {
        if (text.isEmpty()) return;
        const QFontMetricsF metrics(font_, device_);
        const QString visible = partBeforeTheEdge(text, metrics);
        if (painter_ && !visible.isEmpty()) {
            // Font and pen are set for each run, since operations between runs may change them.
            painter_->setFont(font_);
            painter_->setPen(colour_);
            // drawText places text by its baseline while the cursor marks the top of the line,
            // hence the ascent.
            painter_->drawText(QPointF(cursor_.x(), cursor_.y() + metrics.ascent()), visible);
        }
        // The cursor moves by the full width even when the text was cut, so a measuring pass
        // reports the uncut width.
        cursor_.rx() += metrics.horizontalAdvance(text);
        extent_.setWidth(std::max(extent_.width(), cursor_.x()));
        extent_.setHeight(std::max(extent_.height(), cursor_.y() + metrics.height()));
    }

    // Whole characters only: the rest would fall off the page.
    QString partBeforeTheEdge(const QString& text, const QFontMetricsF& metrics) const {
        if (cursor_.x() + metrics.horizontalAdvance(text) <= rightEdge_) return text;
        qreal x = cursor_.x();
        qsizetype end = 0;
        while (end < text.size()) {
            // A surrogate pair is measured and kept as one character, never split.
            const qsizetype length = text.at(end).isHighSurrogate() ? 2 : 1;
            const qreal advance = metrics.horizontalAdvance(text.mid(end, length));
            if (x + advance > rightEdge_) break;
            x += advance;
            end += length;
        }
        return text.left(end);
    }

    void newLine() {
        cursor_.setX(0);
        // Steps by the current font's line spacing, so a size change before a break sets that
        // step.
        cursor_.ry() += QFontMetricsF(font_, device_).lineSpacing();
    }

    const QPaintDevice* device_;
    QPainter* painter_;
    qreal rightEdge_;
    QFont font_ = startingFont();
    QColor colour_ = colourOf(PrintColour::Default);
    QPointF cursor_;
    QSizeF extent_;
};

}  // namespace

QPageLayout::Orientation orientationOf(const ReportPage& page) {
    const bool landscape = std::ranges::any_of(
        page, [](const PrintOp& op) { return op.kind == PrintOp::Kind::Landscape; });
    return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void paintReport(QPainter& painter, const QRectF& pageRect, const ReportPage& page) {
    // A first pass only measures; the second one draws.
    LinePrinter measure(painter.device(), nullptr);
    measure.run(page);
    QSizeF needed = measure.extent();
    // The width is capped at the layout width, so a too-long line is cut at the edge rather than
    // shrinking the whole page.
    needed.setWidth(std::min(needed.width(), layoutWidth(painter.device())));
    qreal scale = 1;
    // The scale only shrinks: a needed width of 1200 on a page of 1000 gives 0.8, and the height
    // may lower it further.
    if (needed.width() > pageRect.width()) scale = pageRect.width() / needed.width();
    if (needed.height() > pageRect.height())
        scale = std::min(scale, pageRect.height() / needed.height());

    // save and restore keep this translation and scale from reaching the next page painted with
    // the same painter.
    painter.save();
    painter.translate(pageRect.topLeft());
    painter.scale(scale, scale);
    // The edge in unscaled units: 1000 / 0.8 = 1250, which the scale brings back to the page's
    // right side.
    LinePrinter(painter.device(), &painter, pageRect.width() / scale).run(page);
    painter.restore();
}

PdfPages::PdfPages(QIODevice& device, const QString& title, QPageLayout::Orientation orientation)
    : writer_(&device) {
    writer_.setCreator(QStringLiteral("Duruvu"));
    writer_.setTitle(title);
    // Left and right take the side margin, top and bottom the top margin.
    const QMarginsF margins(kPdfSideMarginMm, kPdfTopMarginMm, kPdfSideMarginMm, kPdfTopMarginMm);
    writer_.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter));
}

QPainter* PdfPages::startPage(QPageLayout::Orientation orientation) {
    // After one failure every later call returns null without touching the writer.
    if (failed_) return nullptr;
    // Orientation is set before the page starts, so the new page takes it.
    writer_.setPageOrientation(orientation);
    // The painter's begin makes the first page; each later one is asked for.
    failed_ = painter_.isActive() ? !writer_.newPage() : !painter_.begin(&writer_);
    return failed_ ? nullptr : &painter_;
}

QRectF PdfPages::pageRect() const {
    return QRectF(0, 0, writer_.width(), writer_.height());
}

bool PdfPages::finish() {
    // False when no page was ever started.
    if (!painter_.isActive()) return false;
    // end is called even after a failed page, and the result is false if either failed.
    return painter_.end() && !failed_;
}

ReportPdfWriter::ReportPdfWriter(QIODevice& device)
    : pages_(device, QStringLiteral("Informe de la sessió"), QPageLayout::Portrait) {}

bool ReportPdfWriter::addPage(const ReportPage& page) {
    QPainter* painter = pages_.startPage(orientationOf(page));
    if (painter == nullptr) return false;
    paintReport(*painter, pages_.pageRect(), page);
    return true;
}

WriteResult writeReportPdf(const QString& path, const std::vector<ReportPage>& pages) {
    // An empty list is refused before any file is opened.
    if (pages.empty()) return {QStringLiteral("no hi ha cap informe per escriure")};
    AtomicFile file(path);
    if (!file.open()) return file.result();
    {
        // The block ends the PDF writer and its painter before the file is committed.
        ReportPdfWriter pdf(file.device());
        bool painted = true;
        // Once a page fails painted stays false and, by short-circuit, later pages are not added.
        for (const ReportPage& page : pages) painted = painted && pdf.addPage(page);
        if (!painted || !pdf.finish())
            file.fail(QStringLiteral("no s'ha pogut dibuixar l'informe"));
    }
    file.commit();
    return file.result();
}

}  // namespace duruvu
