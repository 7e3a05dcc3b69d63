// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/student_line.h"

#include <algorithm>
#include <cstddef>

#include "quiz/utf8.h"

namespace duruvu {

std::string buildStudentLine(std::string_view name, std::string_view date) {
    // Counting characters rather than bytes pads an accented name to the same width; a name of 66
    // characters or more gets no blanks, since max keeps the count from going negative.
    const int pad = std::max(0, kStudentNameWidth - characterCount(name));
    std::string line{kStudentNamePrefix};
    line += name;
    line.append(static_cast<std::size_t>(pad), ' ');
    line += kStudentDateMarker;
    line += date;
    return line;
}

StudentLine splitStudentLine(std::string_view line) {
    // A line without the prefix is split as it stands.
    if (line.starts_with(kStudentNamePrefix)) line.remove_prefix(kStudentNamePrefix.size());
    const std::size_t marker = line.rfind(kStudentDateMarker);
    // Without a marker the whole rest is the name and the date stays empty.
    if (marker == std::string_view::npos) return {std::string(trimBlanks(line)), {}};
    return {std::string(trimBlanks(line.substr(0, marker))),
            std::string(trimBlanks(line.substr(marker + kStudentDateMarker.size())))};
}

}  // namespace duruvu
