// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/session_file.h"

namespace duruvu::fuzz {

// Stops the run on a broken property; libFuzzer then saves the input that caused it.
[[noreturn]] void fail(const char* what);

// What every accepted record must satisfy: its scores are in range, its report can be built
// (whatever its texts hold), and saving it and reading the saved bytes back gives the same record.
void checkAcceptedRecord(const SessionRecord& record);

}  // namespace duruvu::fuzz
