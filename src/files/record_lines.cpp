// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_lines.h"

#include <cstddef>

namespace duruvu {

namespace {

constexpr int kColumnWidth = 17;
constexpr int kLastColumnWidth = 18;  // the right half's correction column
constexpr std::size_t kLeftNumberWidth = 3;
constexpr std::string_view kGap = "   ";
constexpr std::string_view kSeparator = "|  ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kRightHalfRows = kElementCount - kRecordLineCount;

void appendColumn(std::string& line, std::string_view text, int width) {
    line += text;
    line += Llargada_Blancs(text, width);
}

void appendRow(std::string& line, const ExerciseRow& row, int correctionWidth) {
    line += kGap;
    appendColumn(line, row.prompt, kColumnWidth);
    appendColumn(line, row.answer, kColumnWidth);
    appendColumn(line, correctionText(row), correctionWidth);
}

std::string leftHalf(const ExerciseRow& row, int number) {
    const std::string digits = std::to_string(number);
    std::string half(kLeftNumberWidth - digits.size(), ' ');
    half += digits;
    appendRow(half, row, kColumnWidth);
    half += kSeparator;
    return half;
}

// Right-hand numbers run from 22 to 41, always two digits, so they need no alignment.
std::string rightHalf(const ExerciseRow& row, int number) {
    std::string half = std::to_string(number);
    appendRow(half, row, kLastColumnWidth);
    return half;
}

}  // namespace

std::string Llargada_Blancs(std::string_view text, int width) {
    const int blanks = width - characterCount(text);
    return blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') : std::string{};
}

std::string correctionText(const ExerciseRow& row) {
    return row.correction == kCorrecte ? std::string(kCorrecte) : row.expected;
}

Registres Generar_registres(const ExerciseRows& rows) {
    Registres lines{};
    for (int i = 0; i < kRecordLineCount; ++i) {
        std::string& line = lines[static_cast<std::size_t>(i)];
        line = leftHalf(rows[static_cast<std::size_t>(i)], i + 1);
        if (i < kRightHalfRows) {
            const int right = i + kRecordLineCount;
            line += rightHalf(rows[static_cast<std::size_t>(right)], right + 1);
        }
        line += kLineEnd;
    }
    return lines;
}

}  // namespace duruvu
