// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's own options, read before any window system is reached, so that asking
// for help or the version works on a machine without a display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace duruvu {

enum class StartRequest { OpenWindow, ShowHelp, ShowVersion, Refuse };

struct StartDecision {
    StartRequest request = StartRequest::OpenWindow;
    // For Refuse: the one line that names the argument.
    std::string message;
};

// The arguments after the program's name. Qt's own options (-platform NAME, -style NAME, ...)
// are passed over with their values; the first other argument decides.
StartDecision decideStart(const std::vector<std::string_view>& arguments);

std::string_view helpText();
std::string versionText();

}  // namespace duruvu
