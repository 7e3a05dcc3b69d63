// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture_sessions.h"

#include <cstddef>

#include "files/record_lines.h"
#include "quiz/catalogue.h"

namespace duruvu::fixtures {

namespace {

// Builds the sessions behind the saved fixture files. uncorrectedRows walks the element catalogue
// into alternating name and symbol questions. finishedRows copies those rows and marks one row in
// five wrong. The SessionRecord builders wrap the rows in lines from buildStudentLine and
// buildRecordLines. impossibleScoreSession changes only the counts of the finished one, so each
// fixture differs from the finished session in as little as possible.
constexpr const char* kName = "Marcel·la Puig i Sanç";
constexpr const char* kDate = "14/03/2024";

// Over 41 rows this marks indices 3, 8, …, 38, eight in all, which leaves the 33 right of 41 that
// finishedSession records.
bool answeredWrong(std::size_t row) {
    return row % 5 == 3;
}

}  // namespace

ExerciseRows uncorrectedRows() {
    ExerciseRows rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row i takes table entry i + 1, so entry 0 is never asked.
        const Element& element = elementTable()[i + 1];
        ExerciseRow& row = rows[i];
        // Even rows show the symbol and expect the name; odd rows do the reverse. Row 0, for
        // example, shows "Al" and expects "Alumini".
        row.kind = i % 2 == 0 ? Kind::AskName : Kind::AskSymbol;
        row.prompt = row.kind == Kind::AskSymbol ? element.name : element.symbol;
        row.expected = row.kind == Kind::AskSymbol ? element.symbol : element.name;
    }
    return rows;
}

ExerciseRows finishedRows() {
    ExerciseRows rows = uncorrectedRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ExerciseRow& row = rows[i];
        // Two rows on is a question of the same kind, so its answer is a plausible mistake.
        row.answer = answeredWrong(i) ? rows[(i + 2) % rows.size()].expected : row.expected;
        row.correct = !answeredWrong(i);
        // Right rows carry the exact kCorrecte label and wrong rows the expected answer, the two
        // forms that correctionText tells apart.
        row.correction = row.correct ? std::string(kCorrecte) : row.expected;
        row.locked = true;
    }
    ExerciseRow& silver = rows[30];  // catalogue row 31 asked by its symbol
    // Index 30 is not one of the wrong rows, so it stays marked right with the label while only
    // its answer text changes.
    silver.answer = "Argent / Plata";
    return rows;
}

SessionRecord finishedSession() {
    SessionRecord record;
    record.studentLine = buildStudentLine(kName, kDate);
    record.recordLines = buildRecordLines(finishedRows());
    // The blanks before and after are part of the text, and a read record must match them exactly.
    record.timeSpentText = "  Temps invertit:  3 minuts i 12 segons ";
    record.rightCount = 33;
    record.correctedCount = 41;
    // 805 is 33 of 41 in thousandths, rounded: 33000 / 41 ≈ 804.9.
    record.permil = 805;
    return record;
}

SessionRecord uncorrectedSession() {
    SessionRecord record;
    record.studentLine = buildStudentLine(kName, kDate);
    record.recordLines = buildRecordLines(uncorrectedRows());
    // The counts keep their defaults, since nothing has been corrected.
    record.timeSpentText = "  Temps invertit:  0 segons";
    return record;
}

SessionRecord impossibleScoreSession() {
    SessionRecord record = finishedSession();
    // 40 right out of 33 corrected is what kFixtureFiles expects to read back as ScoreOutOfRange.
    record.rightCount = 40;
    record.correctedCount = 33;
    return record;
}

}  // namespace duruvu::fixtures
