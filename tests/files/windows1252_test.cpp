// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/windows1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "quiz/utf8.h"

namespace duruvu {
namespace {

// A text as UTF-8 and as code page bytes. CodePageTest uses the same pairs in both directions,
// while UnmappableTest uses them for writing only.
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

// The apostrophe case splits its literal because a hex escape keeps taking hex digits, and "\x92a"
// would swallow the "a" of "arxiu".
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

// Many inputs become the same "?", so these cases can only be checked from UTF-8 to the code page.
class UnmappableTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(UnmappableTest, BecomesOneQuestionMarkEach) {
    EXPECT_EQ(toWindows1252(GetParam().utf8), GetParam().cp1252);
}

// The C1 control is well-formed UTF-8 but has no place in the code page. A cut sequence whose
// bytes so far are a valid start gives a single "?". A byte that can neither begin nor continue a
// valid sequence gets its own "?", so the overlong and surrogate forms give one "?" per byte.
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

struct HighByteCase {
    unsigned char byte;
    char32_t codePoint;  // 0 for the five bytes the code page leaves unassigned
};

// Encodes one code point through appendUtf8, so decoder output can be compared with exact UTF-8.
std::string utf8Of(char32_t codePoint) {
    std::string text;
    appendUtf8(text, codePoint);
    return text;
}

class HighByteTest : public testing::TestWithParam<HighByteCase> {};

// Where the code page departs from Latin-1, each byte is its own character both ways. An
// unassigned byte reads as U+FFFD, and the C1 control of the same number, which the code page
// cannot hold, is written as "?".
TEST_P(HighByteTest, IsItsCharacterBothWays) {
    // The cast to char is needed because bytes above 0x7F do not fit a signed char without it.
    const std::string byte(1, static_cast<char>(GetParam().byte));
    if (GetParam().codePoint == 0) {
        EXPECT_EQ(fromWindows1252(byte), utf8Of(0xFFFD));
        // utf8Of(byte) is the C1 control with the byte's own number. No character maps to an
        // unassigned byte, so writing it gives "?".
        EXPECT_EQ(toWindows1252(utf8Of(GetParam().byte)), "?");
        return;
    }
    EXPECT_EQ(fromWindows1252(byte), utf8Of(GetParam().codePoint));
    EXPECT_EQ(toWindows1252(utf8Of(GetParam().codePoint)), byte);
}

// All 32 bytes from 0x80 to 0x9F are listed, five of them unassigned.
INSTANTIATE_TEST_SUITE_P(Bytes, HighByteTest,
                         testing::Values(HighByteCase{0x80, 0x20AC}, HighByteCase{0x81, 0},
                                         HighByteCase{0x82, 0x201A}, HighByteCase{0x83, 0x0192},
                                         HighByteCase{0x84, 0x201E}, HighByteCase{0x85, 0x2026},
                                         HighByteCase{0x86, 0x2020}, HighByteCase{0x87, 0x2021},
                                         HighByteCase{0x88, 0x02C6}, HighByteCase{0x89, 0x2030},
                                         HighByteCase{0x8A, 0x0160}, HighByteCase{0x8B, 0x2039},
                                         HighByteCase{0x8C, 0x0152}, HighByteCase{0x8D, 0},
                                         HighByteCase{0x8E, 0x017D}, HighByteCase{0x8F, 0},
                                         HighByteCase{0x90, 0}, HighByteCase{0x91, 0x2018},
                                         HighByteCase{0x92, 0x2019}, HighByteCase{0x93, 0x201C},
                                         HighByteCase{0x94, 0x201D}, HighByteCase{0x95, 0x2022},
                                         HighByteCase{0x96, 0x2013}, HighByteCase{0x97, 0x2014},
                                         HighByteCase{0x98, 0x02DC}, HighByteCase{0x99, 0x2122},
                                         HighByteCase{0x9A, 0x0161}, HighByteCase{0x9B, 0x203A},
                                         HighByteCase{0x9C, 0x0153}, HighByteCase{0x9D, 0},
                                         HighByteCase{0x9E, 0x017E}, HighByteCase{0x9F, 0x0178}),
                         [](const testing::TestParamInfo<HighByteCase>& testCase) {
                             // Builds names such as "Byte8C" from the byte's high and low hex
                             // digits, since gtest test names must be alphanumeric.
                             constexpr char kDigits[] = "0123456789ABCDEF";
                             return std::string("Byte") + kDigits[testCase.param.byte >> 4] +
                                    kDigits[testCase.param.byte & 0xF];
                         });

TEST(Windows1252Test, EveryAssignedByteComesBackAndUnassignedOnesReadAsReplacement) {
    std::string everyByte;
    // Every byte value from 0 to 255 is decoded and then encoded again in one pass.
    for (int b = 0; b < 256; ++b) {
        everyByte += static_cast<char>(b);
    }

    const std::string utf8 = fromWindows1252(everyByte);
    const std::string back = toWindows1252(utf8);

    // One byte comes back for each byte in, so every decoded character, U+FFFD included, is
    // written as exactly one byte.
    ASSERT_EQ(back.size(), everyByte.size());
    for (int b = 0; b < 256; ++b) {
        // These are the bytes given a zero code point in the high-byte table.
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(back[static_cast<std::size_t>(b)], unassigned ? '?' : static_cast<char>(b))
            << "byte " << b;
    }
    // This checks the replacement character as raw UTF-8 bytes, without going through utf8Of.
    EXPECT_EQ(fromWindows1252("\x81"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace duruvu
