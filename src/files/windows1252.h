// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace duruvu {

// UTF-8 to Windows-1252 bytes; a character the code page cannot hold becomes "?".
std::string toWindows1252(std::string_view utf8);

// Windows-1252 bytes to UTF-8; the five unassigned bytes become U+FFFD.
std::string fromWindows1252(std::string_view bytes);

}  // namespace duruvu
