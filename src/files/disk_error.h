// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace duruvu {

// Whose message the words go into. The check for a running copy words a few errors in its
// own way, as its message has always said them.
enum class ErrorContext { File, RunningCopyCheck };

// A few Catalan words for a failed system call's errno: for messages that name the file, or for
// the check for a running copy. One table holds both; an errno without words in the context
// gets its number.
QString diskErrorText(int code, ErrorContext context = ErrorContext::File);

}  // namespace duruvu
