// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the report into a PDF, beside the toolkit putting the same words on a PDF page in
// one call.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "comparison.h"
#include "report/painter.h"
#include "sample_session.h"

namespace duruvu::bench {
namespace {

ReportPage samplePage() {
    return buildReport(finishedRecord(), true);
}

// Only Print operations contribute text, with a newline wherever one ends a line. Every other
// operation is ignored.
QString allTextOf(const ReportPage& page) {
    QString text;
    for (const PrintOp& op : page) {
        if (op.kind != PrintOp::Kind::Print) continue;
        text += QString::fromStdString(op.text);
        if (op.lineEnd) text += u'\n';
    }
    return text;
}

template <typename Paint>
qint64 paintIntoPdf(const ReportPage& page, Paint paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientationOf(page),
                                         QMarginsF(10, 8, 10, 8), QPageLayout::Millimeter));
        QPainter painter(&writer);
        paint(painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    return buffer.size();
}

void pdf_paintReport(benchmark::State& state) {
    const ReportPage page = samplePage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(paintIntoPdf(page, [&](QPainter& painter, const QRectF& rect) {
            paintReport(painter, rect, page);
        }));
    }
}
BENCHMARK(pdf_paintReport)->Unit(benchmark::kMillisecond);

// Through a save file on disk, as the teacher tool writes it.
void pdf_writeReportPdf(benchmark::State& state) {
    const std::vector<ReportPage> pages{samplePage()};
    // The temporary folder is removed with its contents when the benchmark ends. Each iteration
    // overwrites the same file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("informe.pdf"));
    for (auto _ : state) {
        if (!writeReportPdf(path, pages)) state.SkipWithError("writeReportPdf failed");
    }
}
BENCHMARK(pdf_writeReportPdf)->Unit(benchmark::kMillisecond);

// The same text drawn in one drawText call on the same page layout: the floor that both report
// paths are compared against.
void pdf_un_sol_text(benchmark::State& state) {
    const ReportPage page = samplePage();
    const QString text = allTextOf(page);
    for (auto _ : state) {
        benchmark::DoNotOptimize(paintIntoPdf(page, [&](QPainter& painter, const QRectF& rect) {
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
        }));
    }
}
BENCHMARK(pdf_un_sol_text)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool registered = [] {
    addComparison({"pdf_paintReport", "pdf_un_sol_text"});
    addComparison({"pdf_writeReportPdf", "pdf_un_sol_text"});
    return true;
}();

}  // namespace
}  // namespace duruvu::bench
