// SPDX-License-Identifier: GPL-3.0-or-later
// The window's print buttons on the system's default printer: a real CUPS server printing to a
// CUPS-PDF queue.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "report/cups_queue.h"
#include "ui/window_fixture.h"

namespace duruvu {
namespace {

using testing::ScriptedBoxes;
using testing::ScriptedChooser;

// Uses the scripted boxes and chooser of the other window tests but a DefaultPrinter, so each
// print goes to the system's default queue that the suite sets up. dir holds a saved session
// between two windows.
class WindowOnCups : public testing::CupsQueueSuite {
  protected:
    ScriptedBoxes boxes;
    ScriptedChooser chooser;
    DefaultPrinter printer;
    QTemporaryDir dir;

    std::unique_ptr<MainWindow> newWindow() {
        // A fixed catalogue order and the fixed time kNow make the rows and the date the same in
        // every run.
        return std::make_unique<MainWindow>(boxes, chooser, printer, testing::catalogueOrder(),
                                            [] { return testing::kNow; });
    }

    // Ten rows answered, seven of them right, then the session ended early.
    static void playAndEnd(MainWindow& window, ScriptedBoxes& boxes) {
        window.findChild<QLineEdit*>(QStringLiteral("txtNom"))->setText(QStringLiteral("Pau Sala"));
        ASSERT_TRUE(testing::press(window, QStringLiteral("cmdComençar")));
        for (int i = 0; i < 10; ++i) {
            // Rows 0 to 6 get their expected answer and rows 7 to 9 the wrong "Zn?".
            const auto* row = &window.session().rows()[i];
            window.findChild<QComboBox*>(QStringLiteral("ComboR(%1)").arg(i))
                ->setEditText(i < 7 ? testing::qs(row->expected) : QStringLiteral("Zn?"));
        }
        // Yes answers the end-early question. The boxes are then cleared, so a test sees only
        // those that printing opens.
        boxes.answers = {BoxAnswer::Yes};
        ASSERT_TRUE(testing::press(window, QStringLiteral("cmdStop")));
        boxes.boxes.clear();
    }

    // The one-page PDF of the job that `print` sends, or an empty text.
    QString printedPdf(const std::function<void()>& print) {
        // The job ids known beforehand let finishedNewJob pick out the job this print made. A
        // result of 0 means none finished, and then the returned text is empty.
        const QSet<int> before = testing::jobIds("all");
        print();
        const int job = testing::finishedNewJob(before);
        return job == 0 ? QString() : testing::jobPdf(outputFolder_, job);
    }
};

TEST_F(WindowOnCups, FinishedSessionPrintsOnePage) {
    const auto window = newWindow();
    ASSERT_NO_FATAL_FAILURE(playAndEnd(*window, boxes));
    const QString pdf =
        printedPdf([&] { EXPECT_TRUE(testing::press(*window, QStringLiteral("cmdPrint"))); });
    ASSERT_FALSE(pdf.isEmpty()) << "no finished job left a PDF in " << outputFolder_.toStdString();
    EXPECT_EQ(testing::pdfInfo(pdf).pages, 1);
    EXPECT_TRUE(boxes.boxes.empty());
    QFile::remove(pdf);
}

TEST_F(WindowOnCups, SavedSessionPrintsInALaterRun) {
    const QString path = dir.filePath(QStringLiteral("sessio.tlx"));
    {
        // The first window is destroyed at the end of this scope, so the later one gets the
        // session only from the file.
        const auto first = newWindow();
        ASSERT_NO_FATAL_FAILURE(playAndEnd(*first, boxes));
        chooser.answers.push_back(path);
        ASSERT_TRUE(testing::press(*first, QStringLiteral("cmdSave")));
        ASSERT_TRUE(QFile::exists(path));
    }
    const auto later = newWindow();
    chooser.answers.push_back(path);
    // Opening a saved session prints it at once, one page on the real queue.
    const QString pdf =
        printedPdf([&] { EXPECT_TRUE(testing::press(*later, QStringLiteral("cmdOpen"))); });
    ASSERT_FALSE(pdf.isEmpty()) << "no finished job left a PDF in " << outputFolder_.toStdString();
    EXPECT_EQ(testing::pdfInfo(pdf).pages, 1);
    EXPECT_TRUE(boxes.boxes.empty());
    QFile::remove(pdf);
}

TEST_F(WindowOnCups, NoDefaultPrinterShowsTheNoticeAndKeepsTheSession) {
    const auto window = newWindow();
    ASSERT_NO_FATAL_FAILURE(playAndEnd(*window, boxes));
    // The suite's script takes the default destination away. If lpstat -d still names one, the
    // machine keeps its own default and the case cannot be set up.
    ASSERT_EQ(testing::runTool(testing::kCupsScript, {"nodefault"}).exitCode, 0);
    if (!testing::runTool("lpstat", {"-d"}).out.contains("no system default destination"))
        GTEST_SKIP() << "this machine has a default printer of its own";
    const QString scoreBefore = window->findChild<QLabel*>(QStringLiteral("Label92"))->text();
    // The failed print must show one information notice, leave the score in Label92 as it was, and
    // keep cmdPrint enabled for another try.
    EXPECT_TRUE(testing::press(*window, QStringLiteral("cmdPrint")));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral(" Atenció !"));
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("Hi ha hagut un problema i s'ha cancel·lat el procés d'impressió."));
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label92"))->text(), scoreBefore);
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isEnabled());
}

}  // namespace
}  // namespace duruvu
