// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/ioctl.h>
#include <unistd.h>

#include <QtGlobal>

#include "app/console.h"
#include "app/progress.h"

namespace duruvu::informe {

// Standard streams on POSIX take the bytes as written, so nothing is set.
void useUtf8Console() {}

void useOffscreenPlatform() {
    // Any QT_QPA_PLATFORM already in the environment is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

Terminal standardErrorTerminal() {
    Terminal terminal;
    terminal.present = isatty(STDERR_FILENO) == 1;
    winsize size{};
    // columns keeps its default when stderr is not a terminal, the ioctl fails or it reports a
    // width of 0.
    if (terminal.present && ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        terminal.columns = size.ws_col;
    return terminal;
}

}  // namespace duruvu::informe
