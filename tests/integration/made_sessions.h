// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "files/scramble.h"
#include "files/session_record.h"

namespace duruvu::made {

struct TimeSpent {
    int minutes = 0;
    int seconds = 0;
};

// A finished session as the program saves it: the first `encerts` of the first `total` rows
// answered right, the rest of those wrong, the others left uncorrected. Without a time spent
// it carries the caption of a session with no time limit.
SessionRecord session(const std::string& name, const std::string& date, int rightCount, int total,
                      std::optional<TimeSpent> spent);

// The scrambled bytes of a .tlx file.
Bytes tlxBytes(const SessionRecord& record);

}  // namespace duruvu::made
