// SPDX-License-Identifier: GPL-3.0-or-later
// The line that names the pupil and the date, as the session file and the report hold it.
#pragma once

#include <string>
#include <string_view>

namespace duruvu {

inline constexpr std::string_view kStudentNamePrefix = "Nom i cognoms: ";
inline constexpr std::string_view kStudentDateMarker = "  Data: ";
// The name is padded with blanks to this many characters, so that dates line up.
inline constexpr int kStudentNameWidth = 66;

// kStudentNamePrefix + name + blanks up to kStudentNameWidth + kStudentDateMarker + date.
std::string buildStudentLine(std::string_view name, std::string_view date);

struct StudentLine {
    std::string name;
    std::string date;
};

// Name and date back out of a student line. The last date marker splits, since a name may hold
// those characters but the date the program wrote does not.
StudentLine splitStudentLine(std::string_view line);

}  // namespace duruvu
