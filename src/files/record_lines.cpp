// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_lines.h"

#include <algorithm>
#include <cstddef>

#include "quiz/catalogue.h"
#include "quiz/utf8.h"

namespace duruvu {

using namespace record_line;

namespace {

constexpr int kRightHalfRows = kElementCount - kRecordLineCount;
constexpr int kFirstRightNumber = kRecordLineCount + 1;

void appendColumn(std::string& line, std::string_view text, int width) {
    line += text;
    line += blanksToWidth(text, width);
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

std::string_view trimEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool isWholeWordAt(std::string_view text, std::string_view word) {
    return !word.empty() && text.starts_with(word) &&
           (text.size() == word.size() || text[word.size()] == ' ');
}

// The element whose name or symbol the text starts with, as a whole; the longest wins, so
// "Plata / Argent" is not taken for "P". 0 when there is none.
int elementAtStart(std::string_view text) {
    int found = 0;
    std::size_t foundLength = 0;
    const auto& table = elementTable();
    for (int e = 1; e <= kElementCount; ++e) {
        for (const std::string_view prompt : {table[e].name, table[e].symbol}) {
            if (prompt.size() > foundLength && isWholeWordAt(text, prompt)) {
                found = e;
                foundLength = prompt.size();
            }
        }
    }
    return found;
}

// A half ends with its correction column, so it is right when its last word is "Correcte".
bool halfReadsCorrecte(std::string_view half) {
    return trimEnd(half).ends_with(kCorrecte);
}

struct Separator {
    std::size_t at = std::string_view::npos;  // where the left half ends
    std::size_t rightHalf = std::string_view::npos;
};

// Line `index` joins its halves with the separator, the right number and the gap, then the
// right prompt. A typed answer may hold anything, so the last such marker followed by a prompt
// is the separator.
Separator findSeparator(std::string_view line, int index) {
    const std::string marker =
        std::string(kSeparator) + std::to_string(index + kFirstRightNumber) + std::string(kGap);
    for (std::size_t at = line.rfind(marker); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : line.rfind(marker, at - 1)) {
        if (elementAtStart(line.substr(at + marker.size())) != 0) return {at, at + marker.size()};
    }
    // The last line has no right half; it, and a damaged line, end the left half at the bar.
    return {line.rfind(kSeparator.front()), std::string_view::npos};
}

}  // namespace

std::string blanksToWidth(std::string_view text, int width) {
    const int blanks = width - characterCount(text);
    return blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') : std::string{};
}

std::string correctionText(const ExerciseRow& row) {
    return row.correction == kCorrecte ? std::string(kCorrecte) : row.expected;
}

RecordLines buildRecordLines(const ExerciseRows& rows) {
    RecordLines lines{};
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

bool readsCorrecteAt(std::string_view line, std::size_t column) {
    return characters(line, column, kCorrecte.size()) == kCorrecte;
}

RecordLineRows readRecordLine(std::string_view line, int index) {
    if (line.ends_with(kLineEnd)) line.remove_suffix(kLineEnd.size());
    const Separator separator = findSeparator(line, index);
    const std::string_view left = line.substr(0, separator.at);
    RecordLineRows rows;
    rows.left = {elementAtStart(left.substr(std::min(kPromptColumn, left.size()))),
                 halfReadsCorrecte(left)};
    if (separator.rightHalf != std::string_view::npos) {
        const std::string_view right = line.substr(separator.rightHalf);
        rows.right = {elementAtStart(right), halfReadsCorrecte(right)};
        rows.hasRight = true;
    }
    return rows;
}

}  // namespace duruvu
