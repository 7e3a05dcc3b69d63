// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace duruvu {

// Whether the last part of path is a name Windows keeps for a device in every folder (NUL,
// CON, PRN, AUX, COM0–COM9, LPT0–LPT9 ...), in any case and with any extension: opening it
// opens the device, not a file.
bool isReservedDeviceName(const QString& path);

}  // namespace duruvu
