// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/session.h"

#include <algorithm>

#include "quiz/score.h"

namespace duruvu {

namespace {

// Flips a row's kind, for the alternating mode.
Kind otherKind(Kind kind) {
    return kind == Kind::AskSymbol ? Kind::AskName : Kind::AskSymbol;
}

Kind drawKind(const UniformSource& uniform) {
    // The cast maps 1 to AskSymbol and 2 to AskName, the enum's values.
    return static_cast<Kind>(drawOneTo(uniform, 2));
}

ExerciseRow makeRow(const Element& element, Kind kind) {
    ExerciseRow row;
    row.kind = kind;
    // AskSymbol shows the element's name and expects its symbol, offering the symbol list; AskName
    // does the reverse with the name list.
    if (kind == Kind::AskSymbol) {
        row.prompt = element.name;
        row.expected = element.symbol;
        row.choices = symbolChoices();
    } else {
        row.prompt = element.symbol;
        row.expected = element.name;
        row.choices = nameChoices();
    }
    return row;
}

// Silver has two Catalan names; the reversed form offered in the list counts as right too.
bool isSilverAlias(const ExerciseRow& row) {
    // Only the name-asking row for silver has the prompt "Ag", so this reversed answer is accepted
    // nowhere else.
    return row.prompt == "Ag" && row.answer == "Argent / Plata";
}

}  // namespace

Session Session::start(const DrawOrder& order, Mode mode, const UniformSource& uniform) {
    Session session;
    Kind kind = Kind::AskSymbol;
    if (mode == Mode::Names) kind = Kind::AskName;
    // Alternating draws only the first kind here; the flip after each row makes the rest alternate
    // from it.
    if (mode == Mode::Alternating) kind = drawKind(uniform);
    for (int i = 0; i < kElementCount; ++i) {
        // Random draws a fresh kind for every row.
        if (mode == Mode::Random) kind = drawKind(uniform);
        session.rows_[i] = makeRow(elementTable()[order[i]], kind);
        if (mode == Mode::Alternating) kind = otherKind(kind);
    }
    return session;
}

bool Session::setAnswer(int row, std::string text) {
    // A locked or out-of-range row is refused, and false tells the caller the answer did not
    // change.
    if (row < 0 || row >= kElementCount || rows_[row].locked) return false;
    rows_[row].answer = std::move(text);
    return true;
}

void Session::correct() {
    // The counts start over because every locked row is marked again on each call.
    score_.rightCount = 0;
    score_.wrongCount = 0;
    for (ExerciseRow& row : rows_) {
        // A corrected row stays in the score even when its "?" was emptied afterwards.
        if (row.answer.empty() && !row.locked) continue;
        // A locked row kept above with an empty answer never equals expected, so it is marked
        // wrong again.
        row.correct = row.answer == row.expected || isSilverAlias(row);
        row.correction = row.correct ? std::string(kCorrecte) : row.expected;
        ++(row.correct ? score_.rightCount : score_.wrongCount);
        row.locked = true;
    }
    score_.correctedCount = score_.rightCount + score_.wrongCount;
    // With no corrected row the permil and caption keep their earlier values, the design text at
    // first.
    if (score_.correctedCount > 0) {
        score_.permil = permilOf(score_.rightCount, score_.correctedCount);
        scoreCaption_ = scoreText(score_.rightCount, score_.correctedCount, score_.permil);
    }
    allCorrected_ =
        std::all_of(rows_.begin(), rows_.end(), [](const ExerciseRow& row) { return row.locked; });
    for (ExerciseRow& row : rows_) {
        // "?" is cleared only after marking, so a row ended early counts as wrong yet shows empty;
        // later corrections keep it because it is locked.
        if (row.answer == kPlaceholder) row.answer.clear();
    }
}

void Session::fillPlaceholders() {
    for (ExerciseRow& row : rows_) {
        // A locked row emptied by an earlier correction gets "?" again too; correct() still marks
        // it wrong.
        if (row.answer.empty()) row.answer = kPlaceholder;
    }
}

}  // namespace duruvu
