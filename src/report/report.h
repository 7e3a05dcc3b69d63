// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/session_record.h"

namespace duruvu {

enum class PrintColour { Default, Red, Blue };

// One step of the page as a line printer takes it. Text is UTF-8; a Print may hold CR LF,
// which moves the cursor to the start of the next line.
struct PrintOp {
    enum class Kind { Landscape, FontName, FontSize, Bold, Underline, Colour, Print, EndDocument };
    Kind kind = Kind::Print;
    std::string text;                           // FontName, Print
    int size = 0;                               // FontSize, in points
    bool on = false;                            // Bold, Underline
    PrintColour colour = PrintColour::Default;  // Colour
    bool lineEnd = false;                       // Print: ends the line after the text
    friend bool operator==(const PrintOp&, const PrintOp&) = default;
};

using ReportPage = std::vector<PrintOp>;

// The margins of every PDF page the programs write, in millimetres.
inline constexpr double kPdfSideMarginMm = 10;
inline constexpr double kPdfTopMarginMm = 8;

inline constexpr std::string_view kRightOfTotalCaption = "Encerts sobre el total:";
// The time line prints this many characters from the end of the time-spent text.
inline constexpr std::size_t kTimeLineCharacters = 21;

// The one-page report of a session, top to bottom.
ReportPage buildReport(const SessionRecord& record, bool printTimeLine);

// A saved session carries its own time line: printed unless its time-spent text is empty or
// the design caption of a session that had no time limit.
bool savedSessionHasTimeLine(const SessionRecord& record);

}  // namespace duruvu
