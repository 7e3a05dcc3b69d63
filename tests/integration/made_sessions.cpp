// SPDX-License-Identifier: GPL-3.0-or-later
#include "made_sessions.h"

#include <cstddef>
#include <cstdint>

#include "clock/countdown.h"
#include "files/record_lines.h"
#include "files/session_file.h"
#include "quiz/catalogue.h"
#include "quiz/score.h"
#include "quiz/session.h"

namespace duruvu::made {

namespace {

// Every row asks for the symbol of the element at `i + 1`, so `elementTable()` is read from index
// 1. Rows before `rightCount` hold the right symbol and the `kCorrecte` correction. Rows from
// `rightCount` up to `total - 1` hold another element's symbol and the expected symbol as
// correction. Both kinds are locked. Rows from `total` on stay unlocked and unanswered. Example:
// `rightCount` 2, `total` 3 gives rows 0 and 1 right, row 2 wrong and the rest uncorrected.
ExerciseRows rowsWith(int rightCount, int total) {
    ExerciseRows rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Element& element = elementTable()[i + 1];
        // The element after `element`, wrapping from the last back to index 1: when `i + 1` equals
        // `kElementCount`, the remainder is 0 and `other` is entry 1.
        const Element& other = elementTable()[(i + 1) % kElementCount + 1];
        ExerciseRow& row = rows[i];
        row.kind = Kind::AskSymbol;
        row.prompt = element.name;
        row.expected = element.symbol;
        const int index = static_cast<int>(i);
        if (index >= total) {
            row.correction = row.expected;
            continue;
        }
        row.correct = index < rightCount;
        row.answer = row.correct ? element.symbol : other.symbol;
        row.correction = row.correct ? std::string(kCorrecte) : row.expected;
        row.locked = true;
    }
    return rows;
}

}  // namespace

// The counts and the permil are narrowed to `int16_t`. `permil` is whatever `permilOf(rightCount,
// total)` returns for the same numbers the rows were built from.
SessionRecord session(const std::string& name, const std::string& date, int rightCount, int total,
                      std::optional<TimeSpent> spent) {
    SessionRecord record;
    record.studentLine = buildStudentLine(name, date);
    record.recordLines = buildRecordLines(rowsWith(rightCount, total));
    record.timeSpentText = spent ? timeSpentCaption(spent->minutes, spent->seconds)
                                 : std::string(kTimeSpentDesignText);
    record.rightCount = static_cast<std::int16_t>(rightCount);
    record.correctedCount = static_cast<std::int16_t>(total);
    record.permil = static_cast<std::int16_t>(permilOf(rightCount, total));
    return record;
}

Bytes tlxBytes(const SessionRecord& record) {
    return scrambledSessionFile(record);
}

}  // namespace duruvu::made
