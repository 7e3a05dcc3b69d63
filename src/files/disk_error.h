// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace duruvu {

// A few Catalan words for a failed file operation's errno, for messages that name the file.
QString diskErrorText(int code);

}  // namespace duruvu
