// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "report/printer.h"
#include "ui/main_window.h"

namespace duruvu::bench {

// Every question is answered Yes and every notice dismissed, as a pupil going straight on would.
class YesBoxes final : public MessageBoxes {
  public:
    BoxAnswer ask(const QString&, const QString&, BoxAnswer) override { return BoxAnswer::Yes; }
    void notify(const QString&, const QString&, BoxIcon) override {}
};

class CancelledChooser final : public FileChooser {
  public:
    std::optional<QString> choose(ChooserPurpose) override { return std::nullopt; }
};

class DiscardingPrinter final : public ReportPrinter {
  public:
    int pages = 0;
    bool print(const std::vector<PrintOp>&) override {
        ++pages;
        return true;
    }
};

// The main window with answering boxes, a fixed clock and a seeded draw.
struct FormHarness {
    YesBoxes boxes;
    CancelledChooser chooser;
    DiscardingPrinter printer;
    std::unique_ptr<MainWindow> form;

    FormHarness();
    ~FormHarness();

    // Types a name and starts a session without a time limit.
    void startSession();
    // Answers every row in the window's answer boxes, one in five wrongly.
    void answerEveryRow();
    // Presses Corregir.
    void correct();
};

}  // namespace duruvu::bench
