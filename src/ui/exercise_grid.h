// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "quiz/session.h"
#include "ui/row_label.h"

class QComboBox;
class QFrame;
class QLabel;

namespace duruvu {

// The 41 exercise rows in two columns, each a prompt (lblP), an answer box (ComboR) and a
// correction (lblC), framed by the grid lines.
class ExerciseGrid : public QWidget {
    Q_OBJECT

  public:
    explicit ExerciseGrid(QWidget* parent = nullptr);

    // Makes the 41 rows, once; showing a session makes them too.
    void buildRows();

    // A new session: the prompts and the answer lists, every box empty.
    void showChoices(const ExerciseRows& rows);
    // The answers, locks and corrections as the session holds them.
    void showRows(const ExerciseRows& rows);

    std::vector<QWidget*> focusOrder() const;

  signals:
    // The pupil changed the text of a row's answer box.
    void answerEdited(int row, const QString& text);
    // The rows exist now, and the keyboard order can take them in.
    void rowsBuilt();

  private:
    void createRow(int row, int textWidth, int rowHeight);
    void layOut();
    void prepareForCorrection();
    bool locksChange(const ExerciseRows& rows) const;
    void markAnswerColumnsChanging();

    std::array<QLabel*, kElementCount> promptLabels{};      // lblP
    std::array<QComboBox*, kElementCount> answerBoxes{};    // ComboR
    std::array<QLabel*, kElementCount> correctionLabels{};  // lblC
    std::array<QFrame*, 6> gridLines{};  // Line1, Line2, Line3, Line4, Line8, Line10
    ShapedTexts shapedTexts_;
    bool built_ = false;
    bool writingRows_ = false;  // the window, not the pupil, is writing into the answer boxes
};

}  // namespace duruvu
