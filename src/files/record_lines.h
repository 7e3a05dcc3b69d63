// SPDX-License-Identifier: GPL-3.0-or-later
// The record lines of a session: their layout, their writer and their readers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/session_record.h"
#include "quiz/session.h"

namespace duruvu {

// A record line is a left half, the separator and a right half, then CR LF. A half is the row's
// number, a gap, and three columns: prompt, answer and correction. Widths are in characters.
namespace record_line {
inline constexpr std::size_t kLeftNumberWidth = 3;   // 1..21, aligned right
inline constexpr std::size_t kRightNumberWidth = 2;  // 22..41
inline constexpr std::string_view kGap = "   ";
inline constexpr int kColumnWidth = 17;
inline constexpr int kLastColumnWidth = 18;  // the right half's correction column
inline constexpr std::string_view kSeparator = "|  ";
inline constexpr std::string_view kLineEnd = "\r\n";

// Where a standard line's columns start, counted from 0.
inline constexpr std::size_t kPromptColumn = kLeftNumberWidth + kGap.size();
inline constexpr std::size_t kLeftCorrectionColumn = kPromptColumn + 2 * kColumnWidth;
inline constexpr std::size_t kSeparatorColumn = kLeftCorrectionColumn + kColumnWidth;
inline constexpr std::size_t kRightCorrectionColumn =
    kSeparatorColumn + kSeparator.size() + kRightNumberWidth + kGap.size() + 2 * kColumnWidth;
}  // namespace record_line

// Blanks that pad text to width characters; none when the text is as wide or wider.
std::string blanksToWidth(std::string_view text, int width);

// "Correcte" when the row's correction label reads "Correcte", else the expected answer.
std::string correctionText(const ExerciseRow& row);

// The 21 fixed-width record lines of the grid: rows 0..20 on the left, 21..40 on the right.
RecordLines buildRecordLines(const ExerciseRows& rows);

// Read by column, as the printed report colours a line: the correction starting at `column`
// reads "Correcte".
bool readsCorrecteAt(std::string_view line, std::size_t column);

// Read by halves, as the class figures count a line: a typed answer may hold anything and shift
// the columns, so each half is found from its prompt.
struct RecordLineRow {
    int element = 0;  // 1..41 from the prompt, the element's name or symbol; 0 when none
    bool correct = false;
};
struct RecordLineRows {
    RecordLineRow left;
    RecordLineRow right;
    bool hasRight = false;
};
// Line `index` counts from 0; CR LF at its end is optional.
RecordLineRows readRecordLine(std::string_view line, int index);

}  // namespace duruvu
