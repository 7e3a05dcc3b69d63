// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace duruvu {

// An X display name as one server answers to it: ":1", ":1.0", "unix:1" and
// "/tmp/.X11-unix/X1" are the same local display, "host:1" another one.
QString normalisedX11Display(const QString& name);

// The desktop session a window of this process opens on, as text. On X it is the display and
// on Wayland the compositor's socket, taken by its inode so that every path to it is one
// session. Platforms without a display server (a framebuffer, a headless test) have only the
// login session. displayArgument is the -display option, which outweighs DISPLAY.
QString currentDesktopSession(const QString& platform, const QString& displayArgument);

// The -display option among the program's arguments as it was started.
QString displayArgument(const QStringList& arguments);

// The name in the abstract socket namespace that the copies of one user in one desktop
// session meet at: the user's id and the session, hashed when too long for a socket name.
QByteArray instanceSocketName(uid_t user, const QString& desktopSession);

}  // namespace duruvu
