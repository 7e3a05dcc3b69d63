// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/disk_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace duruvu {
namespace {

// Checks that diskErrorText turns an errno value into the Catalan words shown for a given
// ErrorContext. Each WordsCase row holds a gtest label, the code, the context and the exact text
// expected, and one parameterised test compares them.
struct WordsCase {
    const char* label;
    int code;
    ErrorContext context;
    std::string words;
};

class ErrorWordsTest : public ::testing::TestWithParam<WordsCase> {};

// One table words both contexts; where the running-copy check has its own words it keeps them,
// and where a context has none the number is given.
TEST_P(ErrorWordsTest, EachContextKeepsItsOwnWords) {
    const WordsCase& c = GetParam();
    // toStdString turns the QString into UTF-8 bytes, so accented words are compared exactly and a
    // mismatch prints both texts.
    EXPECT_EQ(diskErrorText(c.code, c.context).toStdString(), c.words);
}

// Short aliases keep each table row on one or two lines.
constexpr ErrorContext kFile = ErrorContext::File;
constexpr ErrorContext kCheck = ErrorContext::RunningCopyCheck;

// ENOBUFS and ENOSPC are each tried in both contexts: a code worded in only one context gets the
// numbered form in the other. For example, ENOSPC under the check gives "error del sistema número
// " followed by its decimal value. The lambda turns each label into the test name, so labels must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorWordsTest,
    ::testing::Values(WordsCase{"MassaArxiusEnUnArxiu", EMFILE, kFile, "hi ha massa arxius oberts"},
                      WordsCase{"MassaArxiusEnLaComprovacio", ENFILE, kCheck,
                                "hi ha massa fitxers oberts"},
                      WordsCase{"PermisEnUnArxiu", EACCES, kFile, "no hi ha permís"},
                      WordsCase{"PermisEnLaComprovacio", EPERM, kCheck, "el sistema no ho permet"},
                      WordsCase{"MemoriaALesDues", ENOMEM, kCheck, "no queda memòria"},
                      WordsCase{"BuffersNomesALaComprovacio", ENOBUFS, kCheck, "no queda memòria"},
                      WordsCase{"BuffersEnUnArxiuDonaElNumero", ENOBUFS, kFile,
                                "error del sistema número " + std::to_string(ENOBUFS)},
                      WordsCase{"DiscPleEnLaComprovacioDonaElNumero", ENOSPC, kCheck,
                                "error del sistema número " + std::to_string(ENOSPC)},
                      WordsCase{"DiscPleEnUnArxiu", ENOSPC, kFile, "no queda espai al disc"},
                      WordsCase{"ConnexionsLocals", EAFNOSUPPORT, kCheck,
                                "el sistema no admet connexions locals"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace duruvu
