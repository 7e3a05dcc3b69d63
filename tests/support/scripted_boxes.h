// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/dialogs.h"

namespace duruvu::testing {

// Records every box and answers questions from a script (No when the script is empty).
class ScriptedBoxes final : public MessageBoxes {
  public:
    struct Box {
        bool question = false;
        QString title;
        QString text;
        BoxIcon icon = BoxIcon::None;
        BoxAnswer defaultButton = BoxAnswer::No;
    };

    std::vector<Box> boxes;
    std::deque<BoxAnswer> answers;
    // Runs while the next box is "open", as a timer tick would under a modal loop.
    std::function<void()> whileOpen;

    BoxAnswer ask(const QString& title, const QString& text, BoxAnswer defaultButton) override {
        boxes.push_back({true, title, text, BoxIcon::Exclamation, defaultButton});
        runWhileOpen();
        if (answers.empty()) return BoxAnswer::No;
        const BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void notify(const QString& title, const QString& text, BoxIcon icon) override {
        boxes.push_back({false, title, text, icon, BoxAnswer::Yes});
        runWhileOpen();
    }

    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (const Box& box : boxes) out.push_back(box.text);
        return out;
    }

  private:
    void runWhileOpen() {
        if (!whileOpen) return;
        auto action = std::move(whileOpen);
        whileOpen = nullptr;
        action();
    }
};

// Answers the file chooser from a script; nothing (a cancel) when the script is empty.
class ScriptedChooser final : public FileChooser {
  public:
    std::deque<std::optional<QString>> answers;
    std::vector<ChooserPurpose> asked;
    std::optional<QString> choose(ChooserPurpose purpose) override {
        asked.push_back(purpose);
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) answers.pop_front();
            return std::nullopt;
        }
        const QString path = *answers.front();
        answers.pop_front();
        return path;
    }
};

}  // namespace duruvu::testing
