// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace duruvu::informe {

// Standard output and error take UTF-8 text as the tool writes it: a console on Windows is set
// to UTF-8 so that accents read right; elsewhere there is nothing to do.
void useUtf8Console();

// Run from a terminal or a script on a machine without a desktop, the tool still needs a Qt
// platform to lay out text. Windows always has its own, which also reaches the printers.
void useOffscreenWithoutDesktop();

}  // namespace duruvu::informe
