// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/session_record.h"
#include "quiz/student_line.h"

namespace duruvu {

// The time spent as the report prints it, without the padding; empty when the report shows
// no time line.
std::string timeSpentField(const SessionRecord& record);

// One CSV field: quoted when it holds a comma, quote, CR or LF, inner quotes doubled.
std::string csvField(std::string_view text);

// The text as a spreadsheet cell shows it: no control characters, and an apostrophe before a
// text it would run as a formula.
std::string spreadsheetSafe(std::string_view text);

// One CSV line, CR LF included, each field as csvField writes it.
std::string csvRow(std::span<const std::string> fields);

// One CSV line, CR LF included: every field spreadsheet-safe and quoted where it needs it.
std::string spreadsheetCsvRow(std::span<const std::string> fields);

// The class CSV is this line, then one classCsvRow per session as the sessions are read.
inline constexpr std::string_view kClassCsvHeaderLine =
    "arxiu,nom,data,encerts,total,permil,percentatge,nota,temps\r\n";

// One session's row, CR LF included. Texts lose their control characters, and a text a
// spreadsheet would run as a formula gets a leading apostrophe.
std::string classCsvRow(std::string_view fileName, const SessionRecord& record);

}  // namespace duruvu
