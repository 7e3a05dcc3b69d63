// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "quiz/session.h"

namespace duruvu {

inline constexpr int kRecordLineCount = kLeftColumnRows;

// Registres slots 0..20: record line k + 1, each ending in CR LF.
using RecordLines = std::array<std::string, kRecordLineCount>;

// What a saved session file holds and what the printed report reads. Texts are UTF-8 here;
// the file holds them in Windows-1252.
struct SessionRecord {
    std::string studentLine;
    RecordLines recordLines{};
    std::string timeSpentText;
    std::int16_t rightCount = 0;
    std::int16_t correctedCount = 0;
    std::int16_t permil = 0;
    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

}  // namespace duruvu
