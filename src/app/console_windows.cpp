// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "app/console.h"
#include "app/progress.h"

namespace duruvu::informe {

void useUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
}

void useOffscreenPlatform() {}

// The progress line is redrawn with terminal escapes, which a console reads only once asked
// to; a console that cannot be asked (before Windows 10) gets no progress line.
Terminal standardErrorTerminal() {
    Terminal terminal;
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error == INVALID_HANDLE_VALUE || GetConsoleMode(error, &mode) == 0) return terminal;
    terminal.present = SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (terminal.present && GetConsoleScreenBufferInfo(error, &screen) != 0 && screen.dwSize.X > 0)
        terminal.columns = screen.dwSize.X;
    return terminal;
}

}  // namespace duruvu::informe
