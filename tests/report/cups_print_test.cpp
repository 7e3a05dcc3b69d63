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

#include "pdf_tools.h"
#include "report/printer.h"
#include "report_fixture.h"

namespace duruvu {
namespace {

using testing::runTool;
using testing::ToolResult;

const QString kScript = QStringLiteral(DURUVU_CUPS_SCRIPT);
const QString kQueue = QStringLiteral("DuruvuPDF");
constexpr int kCannotRun = 77;

QSet<int> jobIds(const QString& which) {
    const ToolResult jobs = runTool("lpstat", {"-W", which, "-o", kQueue});
    QSet<int> ids;
    static const QRegularExpression id("^" + kQueue + R"(-(\d+)\s)",
                                       QRegularExpression::MultilineOption);
    for (const auto& m : id.globalMatch(jobs.out)) ids.insert(m.captured(1).toInt());
    return ids;
}

// The job printed after `before`, once CUPS has finished it; 0 when none within a minute.
int finishedNewJob(const QSet<int>& before) {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QSet<int> done = jobIds("completed") - before;
        if (!done.isEmpty() && jobIds("not-completed").isEmpty()) return *done.begin();
        QThread::msleep(200);
    }
    return 0;
}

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

class CupsPrint : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const ToolResult start = runTool(kScript, {"start"});
        if (start.exitCode == kCannotRun) {
            unavailable_ = start.err.trimmed();
        } else if (!start.ran || start.exitCode != 0) {
            startFailure_ = "the printer script failed: " + start.err.trimmed();
        } else {
            outputFolder_ = start.out.trimmed();
        }
        started_ = unavailable_.isEmpty();
    }

    static void TearDownTestSuite() {
        if (started_) runTool(kScript, {"stop"});
    }

    void SetUp() override {
        if (!unavailable_.isEmpty()) GTEST_SKIP() << unavailable_.toStdString();
        ASSERT_TRUE(startFailure_.isEmpty()) << startFailure_.toStdString();
    }

    static inline QString unavailable_;
    static inline QString startFailure_;
    static inline QString outputFolder_;
    static inline bool started_ = false;
};

TEST_F(CupsPrint, ReachesTheDefaultQueueAsOnePdfPage) {
    const QSet<int> before = jobIds("all");
    ASSERT_TRUE(DefaultPrinter().print(buildReport(testing::fixtureSession(), true)));
    const int job = finishedNewJob(before);
    ASSERT_NE(job, 0) << "no job finished on " << kQueue.toStdString();

    const QDir folder(outputFolder_);
    const QStringList pdfs = folder.entryList({QString("*job_%1.pdf").arg(job)}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << "job " << job << " left no PDF in " << outputFolder_.toStdString();
    const QString pdf = folder.filePath(pdfs.front());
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
    ASSERT_EQ(runTool("cupsreject", {kQueue}).exitCode, 0);
    const bool printed = DefaultPrinter().print(buildReport(testing::fixtureSession(), true));
    ASSERT_EQ(runTool("cupsaccept", {kQueue}).exitCode, 0);
    EXPECT_FALSE(printed);
    EXPECT_EQ(jobIds("all"), before);
}

TEST_F(CupsPrint, FailsWithoutADefaultDestination) {
    ASSERT_EQ(runTool(kScript, {"nodefault"}).exitCode, 0);
    const QString destination = runTool("lpstat", {"-d"}).out;
    if (!destination.contains("no system default destination"))
        GTEST_SKIP() << "this machine has a default printer of its own: "
                     << destination.trimmed().toStdString();
    EXPECT_FALSE(DefaultPrinter().print(buildReport(testing::fixtureSession(), true)));
}

// Run with CUPS_SERVER pointing at a socket that does not exist.
TEST(NoPrintServer, PrintingFails) {
    const QString server = qEnvironmentVariable("CUPS_SERVER");
    if (server.isEmpty() || QFile::exists(server))
        GTEST_SKIP() << "needs CUPS_SERVER set to a missing socket, as the test driver does";
    EXPECT_FALSE(DefaultPrinter().print(buildReport(testing::fixtureSession(), true)));
}

}  // namespace
}  // namespace duruvu
