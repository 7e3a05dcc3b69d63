// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace duruvu {

// The mutex name the copies of one user meet at. Local\ is the namespace of one Windows
// session (a desktop, or a terminal-server login), so the session needs no place in the name;
// the user's security identifier keeps two accounts in one session apart.
QByteArray instanceMutexName(const QString& userSid);

}  // namespace duruvu
