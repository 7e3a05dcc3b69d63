// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QThread>

#include "pdf_tools.h"

// A CUPS-PDF queue as the default printer, set up by scripts/cups-pdf-printer.sh for a test suite.
namespace duruvu::testing {

inline const QString kCupsScript = QStringLiteral(DURUVU_CUPS_SCRIPT);
inline const QString kCupsQueue = QStringLiteral("DuruvuPDF");

inline QSet<int> jobIds(const QString& which) {
    const ToolResult jobs = runTool("lpstat", {"-W", which, "-o", kCupsQueue});
    QSet<int> ids;
    static const QRegularExpression id("^" + kCupsQueue + R"(-(\d+)\s)",
                                       QRegularExpression::MultilineOption);
    for (const auto& m : id.globalMatch(jobs.out)) ids.insert(m.captured(1).toInt());
    return ids;
}

// The job printed after `before`, once CUPS has finished it; 0 when none within a minute.
inline int finishedNewJob(const QSet<int>& before) {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const QSet<int> done = jobIds("completed") - before;
        if (!done.isEmpty() && jobIds("not-completed").isEmpty()) return *done.begin();
        QThread::msleep(200);
    }
    return 0;
}

// The PDF that CUPS-PDF wrote for a job, or an empty text when there is not exactly one.
inline QString jobPdf(const QString& outputFolder, int job) {
    const QDir folder(outputFolder);
    const QStringList pdfs = folder.entryList({QString("*job_%1.pdf").arg(job)}, QDir::Files);
    return pdfs.size() == 1 ? folder.filePath(pdfs.front()) : QString();
}

// Starts the queue for the whole suite; a test skips, with the reason, only where CUPS cannot
// run at all (exit status 77 of the script).
class CupsQueueSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const ToolResult start = runTool(kCupsScript, {"start"});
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
        if (started_) runTool(kCupsScript, {"stop"});
    }

    void SetUp() override {
        if (!unavailable_.isEmpty()) GTEST_SKIP() << unavailable_.toStdString();
        ASSERT_TRUE(startFailure_.isEmpty()) << startFailure_.toStdString();
    }

    static constexpr int kCannotRun = 77;
    static inline QString unavailable_;
    static inline QString startFailure_;
    static inline QString outputFolder_;
    static inline bool started_ = false;
};

}  // namespace duruvu::testing
