// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/catalogue.h"
#include "quiz/score.h"
#include "quiz/student_line.h"
#include "quiz/utf8.h"

namespace duruvu {

// The four options of the frame "Pregunta'm:", Option1 to Option4.
enum class Mode { Symbols = 1, Names = 2, Alternating = 3, Random = 4 };

// What a row asks: a name shown and its symbol asked, or a symbol shown and its name asked.
enum class Kind { AskSymbol = 1, AskName = 2 };

inline constexpr std::string_view kCorrecte = "Correcte";
inline constexpr std::string_view kPlaceholder = "?";
inline constexpr std::string_view kScoreDesignText = "---- / ----   (----- %)";

// The grid shows rows 0..20 in its left column and 21..40 in its right one; the record lines
// pair them the same way, one line a left-hand row.
inline constexpr int kLeftColumnRows = (kElementCount + 1) / 2;

struct ExerciseRow {
    Kind kind = Kind::AskSymbol;
    std::string prompt;                // lblP(i)
    std::string expected;              // the answer that counts as right
    std::vector<std::string> choices;  // ComboR(i) items, in the order the builder adds them
    std::string answer;                // ComboR(i) text; empty means not answered
    std::string correction;            // lblC(i) caption
    bool correct = false;              // lblC(i) shows "Correcte" in blue
    bool locked = false;               // ComboR(i) disabled
};

using ExerciseRows = std::array<ExerciseRow, kElementCount>;

struct Score {
    int rightCount = 0;
    int wrongCount = 0;
    int correctedCount = 0;
    int permil = 0;
};

// One drill session: the rows, the correction and the score. It owns no widgets; the window
// copies the pupil's answers in and draws the rows and the score from it.
class Session {
  public:
    Session() = default;

    // Fills the 41 rows in draw order; Alternating draws the first kind, Random every kind.
    static Session start(const DrawOrder& order, Mode mode, const UniformSource& uniform);

    const ExerciseRows& rows() const { return rows_; }
    const Score& score() const { return score_; }
    bool allCorrected() const { return allCorrected_; }
    // Label92: the design text until a correction found an answered row.
    const std::string& scoreCaption() const { return scoreCaption_; }
    // Label92 in blue or red; meaningless while the design text shows.
    bool scoreIsGood() const { return isGoodScore(score_.permil); }

    // A corrected row is locked: its answer can no longer change.
    bool setAnswer(int row, std::string text);

    // Marks every answered row, locks it, re-scores every row answered so far (a "?" row
    // emptied by an earlier correction stays wrong) and empties "?" texts.
    void correct();

    // Ending early: every unanswered row gets the "?" placeholder so that Corregir takes it.
    void fillPlaceholders();

  private:
    ExerciseRows rows_{};
    Score score_{};
    bool allCorrected_ = false;
    std::string scoreCaption_{kScoreDesignText};
};

}  // namespace duruvu
