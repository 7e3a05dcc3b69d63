// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace duruvu::informe {

// Standard output and error take UTF-8 text as the tool writes it: a console on Windows is set
// to UTF-8 so that accents read right; elsewhere there is nothing to do.
void useUtf8Console();

// The tool opens no window, yet it needs a Qt platform to lay out text. On Linux any platform
// but offscreen would reach for the display named in the environment, which an ssh session or a
// tmux left from a logout names without it being there, and Qt would abort. Windows always has
// its own, which also reaches the printers.
void useOffscreenPlatform();

}  // namespace duruvu::informe
