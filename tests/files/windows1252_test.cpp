// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/windows1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace duruvu {
namespace {

struct CodePageCase {
    const char* name;
    std::string utf8;
    std::string cp1252;
    friend std::ostream& operator<<(std::ostream& out, const CodePageCase& c) {
        return out << c.name;
    }
};

class CodePageTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageTest, WritesTheCodePageBytes) {
    EXPECT_EQ(toWindows1252(GetParam().utf8), GetParam().cp1252);
}

TEST_P(CodePageTest, ReadsTheCodePageBytes) {
    EXPECT_EQ(fromWindows1252(GetParam().cp1252), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageTest,
    testing::Values(CodePageCase{"Plain", "Nom i cognoms: ", "Nom i cognoms: "},
                    CodePageCase{"MiddleDot", "l·l", "\x6C\xB7\x6C"},
                    CodePageCase{"Grave", "Fòsfor", "F\xF2sfor"},
                    CodePageCase{"Cedilla", "Sanç", "San\xE7"},
                    CodePageCase{"Diaeresis", "Raül Ïsona", "Ra\xFCl \xCFsona"},
                    CodePageCase{"Euro", "5 €", "5 \x80"},
                    CodePageCase{"TypographicApostrophe", "l’arxiu",
                                 "l\x92"
                                 "arxiu"},
                    CodePageCase{"DashAndEllipsis", "a – b…", "a \x96 b\x85"},
                    CodePageCase{"Ligature", "Œ", "\x8C"},
                    CodePageCase{"LastOfTheHighControls", "Ÿ", "\x9F"},
                    CodePageCase{"LastByte", "ÿ", "\xFF"}),
    [](const testing::TestParamInfo<CodePageCase>& testCase) { return testCase.param.name; });

class UnmappableTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(UnmappableTest, BecomesOneQuestionMarkEach) {
    EXPECT_EQ(toWindows1252(GetParam().utf8), GetParam().cp1252);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnmappableTest,
                         testing::Values(CodePageCase{"Emoji", "Zoë 😀!", "Zo\xEB ?!"},
                                         CodePageCase{"Cjk", "中文", "??"},
                                         CodePageCase{"LatinExtended", "Ā", "?"},
                                         CodePageCase{"C1Control", "a\xC2\x85z", "a?z"},
                                         CodePageCase{"LoneContinuationByte", "a\x80z", "a?z"},
                                         CodePageCase{"CutSequence", "a\xE2\x82z", "a?z"},
                                         CodePageCase{"CutAtTheEnd", "a\xC3", "a?"},
                                         CodePageCase{"Overlong", "\xC0\xAF", "??"},
                                         CodePageCase{"Surrogate", "\xED\xA0\x80", "???"},
                                         CodePageCase{"InvalidLeadByte", "\xFF", "?"}),
                         [](const testing::TestParamInfo<CodePageCase>& testCase) {
                             return testCase.param.name;
                         });

TEST(Windows1252Test, EveryAssignedByteComesBackAndUnassignedOnesReadAsReplacement) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }

    const std::string utf8 = fromWindows1252(everyByte);
    const std::string back = toWindows1252(utf8);

    ASSERT_EQ(back.size(), everyByte.size());
    for (int b = 0; b < 256; ++b) {
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(back[static_cast<std::size_t>(b)], unassigned ? '?' : static_cast<char>(b))
            << "byte " << b;
    }
    EXPECT_EQ(fromWindows1252("\x81"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace duruvu
