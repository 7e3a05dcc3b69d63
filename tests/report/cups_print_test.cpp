// SPDX-License-Identifier: GPL-3.0-or-later
// Printing through a real CUPS server to a CUPS-PDF queue set up by scripts/cups-pdf-printer.sh.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include "cups_queue.h"
#include "pdf_tools.h"
#include "report/printer.h"
#include "report_fixture.h"

namespace duruvu {
namespace {

using testing::finishedNewJob;
using testing::jobIds;
using testing::kCupsQueue;
using testing::kCupsScript;
using testing::runTool;
using testing::ToolResult;

struct Ink {
    int red = 0;
    int blue = 0;
    QRect box;  // around everything that is not white
};

Ink inkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white) continue;
            ink.box |= QRect(x, y, 1, 1);
            if (c.red() > 160 && c.green() < 100 && c.blue() < 100) ++ink.red;
            if (c.blue() > 160 && c.red() < 100 && c.green() < 100) ++ink.blue;
        }
    }
    return ink;
}

class CupsPrint : public testing::CupsQueueSuite {};

TEST_F(CupsPrint, ReachesTheDefaultQueueAsOnePdfPage) {
    const QSet<int> before = jobIds("all");
    ASSERT_TRUE(DefaultPrinter().print(buildReport(testing::fixtureSession(), true)));
    const int job = finishedNewJob(before);
    ASSERT_NE(job, 0) << "no job finished on " << kCupsQueue.toStdString();

    const QString pdf = testing::jobPdf(outputFolder_, job);
    ASSERT_FALSE(pdf.isEmpty()) << "job " << job << " left no PDF in "
                                << outputFolder_.toStdString();
    EXPECT_EQ(testing::pdfInfo(pdf).pages, 1);
    // The print system turns text into glyph drawings, so the page is checked by its ink.
    const QTemporaryDir scratch;
    const QImage image = testing::pdfImage(pdf, scratch.filePath("pagina"), 50);
    ASSERT_FALSE(image.isNull());
    const Ink ink = inkOf(image);
    EXPECT_GT(ink.red, 0) << "the wrong halves lost their colour";
    EXPECT_GT(ink.blue, 0) << "the mark lost its colour";
    // Landscape: the table's long side lies along the sheet's long side.
    const bool tallSheet = image.height() > image.width();
    EXPECT_EQ(ink.box.height() > ink.box.width(), tallSheet);
    QFile::remove(pdf);
}

// Qt hands the page to the print system without asking whether the queue takes it; a refused
// job must not be reported as printed.
TEST_F(CupsPrint, QueueThatRefusesJobsFailsThePrint) {
    const QSet<int> before = jobIds("all");
    ASSERT_EQ(runTool("cupsreject", {kCupsQueue}).exitCode, 0);
    const bool printed = DefaultPrinter().print(buildReport(testing::fixtureSession(), true));
    ASSERT_EQ(runTool("cupsaccept", {kCupsQueue}).exitCode, 0);
    EXPECT_FALSE(printed);
    EXPECT_EQ(jobIds("all"), before);
}

TEST_F(CupsPrint, FailsWithoutADefaultDestination) {
    ASSERT_EQ(runTool(kCupsScript, {"nodefault"}).exitCode, 0);
    const QString destination = runTool("lpstat", {"-d"}).out;
    if (!destination.contains("no system default destination"))
        GTEST_SKIP() << "this machine has a default printer of its own: "
                     << destination.trimmed().toStdString();
    EXPECT_FALSE(DefaultPrinter().print(buildReport(testing::fixtureSession(), true)));
}

// Each case runs in a process of its own, so pointing this one at a missing server is safe.
TEST(NoPrintServer, PrintingFails) {
    qputenv("CUPS_SERVER", "/nonexistent/duruvu/cups.sock");
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    EXPECT_FALSE(DefaultPrinter().print(buildReport(testing::fixtureSession(), true)));
}

}  // namespace
}  // namespace duruvu
