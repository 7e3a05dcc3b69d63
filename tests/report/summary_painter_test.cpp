// SPDX-License-Identifier: GPL-3.0-or-later
// The class summary drawn into a PDF and read back with the poppler tools.
#include "report/summary_painter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include "pdf_tools.h"
#include "report_fixture.h"

namespace duruvu {
namespace {

using testing::pdfInfo;
using testing::pdfText;

// The temporary directory holds the PDF and the rendered images. QTemporaryDir removes it when the
// fixture is destroyed.
class SummaryPdfTest : public ::testing::Test {
  protected:
    // The summary of `sessions` copies of the fixture session, as a PDF; only the pages for
    // which `keep` says yes.
    QString write(
        int sessions, const std::function<bool(const SummaryPage&)>& keep = [](const SummaryPage&) {
            return true;
        }) {
        const QString path = dir_.filePath(QStringLiteral("resum.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The layout is given the PDF's own area, so its pages are laid out to fit that PDF.
        SummaryPdf pdf(&file);
        ClassTally tally;
        ClassSummaryPages layout(
            [&](const SummaryPage& page) {
                // Pages that keep rejects never reach the PDF. The chart test uses this to write a
                // chart-only file.
                if (keep(page)) {
                    EXPECT_TRUE(pdf.add(page));
                }
            },
            pdf.area());
        for (int s = 0; s < sessions; ++s) {
            // The tally and the layout each receive their own fixture session.
            tally.add(testing::fixtureSession());
            layout.addSession(testing::fixtureSession());
        }
        // finish emits the last pages into the PDF, so it must come before pdf.finish. The file is
        // closed before the poppler tools read it.
        layout.finish(tally);
        EXPECT_TRUE(pdf.finish());
        file.close();
        return path;
    }

    QString dirPath(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
};

bool isChart(const SummaryPage& page) {
    return page.texts.front().text == kChartPageTitle;
}

TEST_F(SummaryPdfTest, IsLandscapeA4WithTheTitlesAndRowsReadableAsText) {
    const QString pdf = write(40);
    const testing::PdfInfo info = pdfInfo(pdf);
    EXPECT_EQ(info.pages, 3);  // 35 rows, then 5 and the figures, then the chart
    // 842 × 595 points is landscape A4.
    EXPECT_NEAR(info.width, 842, 1);
    EXPECT_NEAR(info.height, 595, 1);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pdfText(pdf, page);
        EXPECT_TRUE(text.contains(u"Resum de la classe")) << page;
        // Each table page carries its own page number.
        EXPECT_TRUE(text.contains(QStringLiteral("Pàgina %1").arg(page))) << page;
    }
    EXPECT_TRUE(pdfText(pdf, 1).simplified().contains(
        QStringLiteral("Núm. Nom Data Encerts Percentatge Nota Temps")));
    EXPECT_TRUE(pdfText(pdf, 2).contains(u"Xifres de la classe"));
    const QString chart = pdfText(pdf, 3).simplified();
    EXPECT_TRUE(chart.contains(u"Elements més fallats"));
    EXPECT_TRUE(chart.contains(u"Plata / Argent (Ag)")) << chart.toStdString();
}

// The chart's words keep the report's type sizes, and its bars are the report's red.
TEST_F(SummaryPdfTest, ChartKeepsTheTypeSizeAndDrawsRedBars) {
    // Four sessions, keeping the chart page only.
    const QString pdf = write(4, isChart);
    const std::vector<testing::PdfWord> words = testing::pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    int labels = 0;
    for (const testing::PdfWord& word : words) {
        // Words wrapped in parentheses are the symbol part of each label, one per element.
        if (!word.text.startsWith(u'(') || !word.text.endsWith(u')')) continue;
        ++labels;
        // A box height of about 10 shows the labels keep size-10 type, within 1.5.
        EXPECT_NEAR(word.box.height(), 10, 1.5) << word.text.toStdString();
    }
    EXPECT_EQ(labels, 41);

    const QImage image = testing::pdfImage(pdf, dirPath(QStringLiteral("chart")), 50);
    ASSERT_FALSE(image.isNull());
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts as red only when red is strong and both green and blue are low.
            red += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60 ? 1 : 0;
        }
    }
    // The bars must cover more than 500 such pixels.
    EXPECT_GT(red, 500);
}

}  // namespace
}  // namespace duruvu
