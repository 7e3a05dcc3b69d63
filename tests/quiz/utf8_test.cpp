// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace duruvu {
namespace {

TEST(Utf8Test, CountsAndCutsByCharacter) {
    const std::string text = "Sanç 😀 àé";
    EXPECT_EQ(characterCount(text), 9);
    EXPECT_EQ(characters(text, 3, 3), "ç 😀");
    EXPECT_EQ(lastCharacters(text, 2), "àé");
    EXPECT_EQ(lastCharacters(text, 50), text);
    EXPECT_EQ(characters(text, 20, 3), "");
}

TEST(Utf8Test, ControlCharactersGoAndEverythingElseStays) {
    struct Case {
        std::string text;
        std::string kept;
    };
    const Case cases[] = {
        {"Anna\x1b[31m Puig", "Anna[31m Puig"},
        {std::string("Nul\0l", 5), "Null"},
        {"tab\tCR\rLF\nDEL\x7f", "tabCRLFDEL"},
        {"C1\xc2\x85\xc2\x9b fi", "C1 fi"},
        {"Àlex 😀 ñ", "Àlex 😀 ñ"},
        {"trencat \xff\xfe", "trencat \xff\xfe"},
        // The edges of the ranges: U+001F, U+007F, U+0080 and U+009F go, U+00A0 stays.
        {"a\x1f b\x7f c\u0080 d\u009f e\u00a0f ~", "a b c d e\u00a0f ~"},
        // Every bidirectional control goes; the joiners emoji and scripts need stay.
        {"a\u202ab\u202bc\u202cd\u202de\u202ef", "abcdef"},
        {"a\u2066b\u2067c\u2068d\u2069e", "abcde"},
        {"a\u200eb\u200fc\u061cd", "abcd"},
        {"\u202Eexe.tlx", "exe.tlx"},
        {"a\u200cb\u200dc\u2065d\u206ae\u2029f", "a\u200cb\u200dc\u2065d\u206ae\u2029f"},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutControlCharacters(c.text), c.kept) << c.text;
}

}  // namespace
}  // namespace duruvu
