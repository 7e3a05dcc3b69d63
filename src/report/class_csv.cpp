// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_csv.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "quiz/score.h"
#include "quiz/session.h"
#include "quiz/utf8.h"
#include "report/report.h"

namespace duruvu {

namespace {

// Every Unicode space, and the characters that show as nothing: a spreadsheet may pass over
// any of them before it looks for a formula.
bool isBlank(char32_t c) {
    return c == U' ' || c == 0x00A0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 ||
           c == 0xFEFF;
}

std::optional<char32_t> firstAfterBlanks(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = nextCodePoint(utf8, pos);
        if (!c || !isBlank(*c)) return c;
    }
    return std::nullopt;
}

}  // namespace

// A spreadsheet takes a cell starting with one of these as a formula, also after blanks, and
// a pupil types the name freely (a crafted file holds anything); an apostrophe keeps it plain
// text. Control characters go first: they would act on a terminal or hide in the cell.
std::string spreadsheetSafe(std::string_view text) {
    std::string plain = withoutControlCharacters(text);
    constexpr std::u32string_view kFormulaStarts = U"=+-@";
    const std::optional<char32_t> first = firstAfterBlanks(plain);
    if (first && kFormulaStarts.find(*first) != std::u32string_view::npos) plain.insert(0, 1, '\'');
    return plain;
}

std::string timeSpentField(const SessionRecord& record) {
    if (!savedSessionHasTimeLine(record)) return {};
    return std::string(trimBlanks(lastCharacters(record.timeSpentText, kTimeLineCharacters)));
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvRow(std::span<const std::string> fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        row += csvField(fields[i]);
    }
    row += "\r\n";
    return row;
}

std::string spreadsheetCsvRow(std::span<const std::string> fields) {
    std::vector<std::string> safe;
    safe.reserve(fields.size());
    for (const std::string& field : fields) safe.push_back(spreadsheetSafe(field));
    return csvRow(safe);
}

std::string classCsvRow(std::string_view fileName, const SessionRecord& record) {
    const StudentLine student = splitStudentLine(record.studentLine);
    const std::array<std::string, 9> fields = {
        spreadsheetSafe(fileName),
        spreadsheetSafe(student.name),
        spreadsheetSafe(student.date),
        std::to_string(record.rightCount),
        std::to_string(record.correctedCount),
        std::to_string(record.permil),
        percentText(record.permil),
        markText(record.permil),
        spreadsheetSafe(timeSpentField(record)),
    };
    return csvRow(fields);
}

}  // namespace duruvu
