// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs run as a user runs them from a terminal whose display has gone away (an ssh
// session, a tmux left from a logout): DISPLAY and WAYLAND_DISPLAY set, nothing behind them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

using duruvu::testing::Finished;

// Starts from the real environment and removes QT_QPA_PLATFORM, so the program picks its platform
// from DISPLAY and WAYLAND_DISPLAY just as it would from a user's terminal.
Finished runWithAnUnreachableDisplay(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":59999"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("duruvu-no-compositor"));
    return duruvu::testing::runProgram(program, arguments, environment);
}

// One run of the window program: its arguments, the expected exit status, the start of standard
// output and the whole of standard error.
struct WindowProgramCase {
    const char* label;
    std::vector<const char*> arguments;
    int status;
    const char* out;  // the start of standard output; none at all when empty
    const char* err;  // all of standard error
};

class WindowProgramOptions : public ::testing::TestWithParam<WindowProgramCase> {};

TEST_P(WindowProgramOptions, AnswerWithoutOpeningAWindow) {
    const WindowProgramCase& testCase = GetParam();
    QStringList arguments;
    for (const char* argument : testCase.arguments) arguments << QString::fromUtf8(argument);
    const Finished run = runWithAnUnreachableDisplay(QStringLiteral(DURUVU_PROGRAM), arguments);
    EXPECT_EQ(run.status, testCase.status) << run.err.toStdString();
    const QString out = QString::fromUtf8(testCase.out);
    // Only the first out.size() characters are compared, so the help text can grow without
    // breaking the case.
    EXPECT_EQ(run.out.left(out.size()), out);
    if (out.isEmpty()) {
        // An empty expectation means standard output must be empty, not that anything is accepted.
        EXPECT_EQ(run.out, QString());
    }
    // Standard error is compared whole, so any warning about the missing display fails the case.
    EXPECT_EQ(run.err, QString::fromUtf8(testCase.err));
}

const char* const kHelpStart = "Ús: duruvu [opcions]\n";
// DURUVU_VERSION is joined to the literal at compile time, so the build must define it as a quoted
// string.
const char* const kVersion = "duruvu " DURUVU_VERSION "\n";

// Each of these answers before any window is needed. A Qt option and its value before --ajuda are
// passed over, the first unknown option wins over a later --help, and a file name is refused with
// status 2.
INSTANTIATE_TEST_SUITE_P(
    Options, WindowProgramOptions,
    ::testing::Values(
        WindowProgramCase{"Help", {"--help"}, 0, kHelpStart, ""},
        WindowProgramCase{"ShortHelp", {"-h"}, 0, kHelpStart, ""},
        WindowProgramCase{"Ajuda", {"--ajuda"}, 0, kHelpStart, ""},
        WindowProgramCase{
            "AfterAQtOptionAndItsValue", {"-style", "Fusion", "--ajuda"}, 0, kHelpStart, ""},
        WindowProgramCase{"Version", {"--version"}, 0, kVersion, ""},
        WindowProgramCase{"ShortVersion", {"-v"}, 0, kVersion, ""},
        WindowProgramCase{"Versio", {"--versio"}, 0, kVersion, ""},
        WindowProgramCase{"UnknownOption",
                          {"--pantalla-completa"},
                          2,
                          "",
                          "duruvu: opció desconeguda: --pantalla-completa (vegeu duruvu "
                          "--ajuda)\n"},
        WindowProgramCase{"UnknownOptionBeforeHelp",
                          {"-x", "--help"},
                          2,
                          "",
                          "duruvu: opció desconeguda: -x (vegeu duruvu --ajuda)\n"},
        WindowProgramCase{"AFileName",
                          {"classe.tlx"},
                          2,
                          "",
                          "duruvu: el programa no pren arguments: classe.tlx (vegeu duruvu "
                          "--ajuda)\n"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

struct ToolCase {
    const char* label;
    const char* option;  // with an output named after it, or alone
};

class ToolWithoutADisplay : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolWithoutADisplay, WorksAsWithNoDisplayNamed) {
    const QString option = QString::fromUtf8(GetParam().option);
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("sortida"));
    // --ajuda and --versio only print text; every other option takes an output path followed by
    // the session file.
    const bool writes = option != u"--ajuda" && option != u"--versio";
    QStringList arguments{option};
    if (writes) arguments << output << QStringLiteral(DURUVU_SESSION_FILE);

    const Finished run = runWithAnUnreachableDisplay(QStringLiteral(DURUVU_INFORME), arguments);
    // Success means status 0 and an empty standard error, just as if no display had been named at
    // all.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    if (writes) {
        // Only checks that the output file is not empty; its contents are not examined.
        EXPECT_GT(QFileInfo(output).size(), 0);
    } else {
        // The printing options must produce either the help text or exactly the version line.
        EXPECT_TRUE(run.out.startsWith(u"Ús: duruvu-informe") ||
                    run.out == QStringLiteral("duruvu-informe " DURUVU_VERSION "\n"))
            << run.out.toStdString();
    }
}

// The four writing options each produce their own kind of output from the same session file.
INSTANTIATE_TEST_SUITE_P(Outputs, ToolWithoutADisplay,
                         ::testing::Values(ToolCase{"Ajuda", "--ajuda"},
                                           ToolCase{"Versio", "--versio"}, ToolCase{"Pdf", "--pdf"},
                                           ToolCase{"Csv", "--csv"},
                                           ToolCase{"Elements", "--elements"},
                                           ToolCase{"Resum", "--resum"}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
