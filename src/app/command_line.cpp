// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <array>

#include "version/version.h"

namespace duruvu {
namespace {

// Printed as is for -h, --ajuda and --help.
constexpr std::string_view kHelp =
    "Ús: duruvu [opcions]\n"
    "\n"
    "Obre la finestra dels exercicis de noms i símbols dels elements químics.\n"
    "\n"
    "Opcions:\n"
    "  -h, --ajuda, --help       mostra aquesta ajuda\n"
    "  -v, --versio, --version   mostra la versió\n"
    "\n"
    "Accepta també les opcions comunes de les aplicacions Qt, com ara -platform NOM.\n";

// The options QGuiApplication and QApplication take out of the command line themselves.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "session",
    "display",         "name",
    "title",           "visual",
    "style",           "stylesheet",
    "geometry",        "qmljsdebugger"};
// Qt options that take no value, so only the option itself is passed over.
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "widgetcount", "nograb",
                                                      "dograb",  "sync",        "testability"};

// A linear search, which is enough for these short fixed lists.
bool contains(const auto& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// "-style", "--style" and "-style=NAME" all name the option "style".
std::string_view optionName(std::string_view argument) {
    // The caller has already checked that the argument starts with '-' and has at least two
    // characters. For example, "--style=fusion" loses "--" and is cut at '=', giving "style".
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument.substr(0, argument.find('='));
}

StartDecision refuse(std::string_view what, std::string_view argument) {
    return {StartRequest::Refuse, "duruvu: " + std::string(what) + ": " + std::string(argument) +
                                      " (vegeu duruvu --ajuda)"};
}

}  // namespace

// The first argument that decides, in order, wins: "-h foo" shows the help, while "foo -h" is
// refused at "foo".
StartDecision decideStart(const std::vector<std::string_view>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-h" || argument == "--help" || argument == "--ajuda")
            return {StartRequest::ShowHelp, {}};
        if (argument == "-v" || argument == "--version" || argument == "--versio")
            return {StartRequest::ShowVersion, {}};
        // A bare "-" or any word without a leading '-' is refused.
        if (argument.size() < 2 || argument[0] != '-')
            return refuse("el programa no pren arguments", argument);
        const std::string_view name = optionName(argument);
        if (contains(kQtFlags, name)) continue;
        if (!contains(kQtOptionsWithValue, name)) return refuse("opció desconeguda", argument);
        // Without '=', the next argument is this option's value and is skipped: "-platform
        // offscreen" passes over "offscreen". If nothing follows, i goes past the end and the loop
        // stops.
        if (argument.find('=') == std::string_view::npos) ++i;
    }
    // No deciding argument: OpenWindow, with an empty message.
    return {};
}

std::string_view helpText() {
    return kHelp;
}

std::string versionText() {
    return "duruvu " + std::string(kProgramVersion) + "\n";
}

}  // namespace duruvu
