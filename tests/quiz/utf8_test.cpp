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
    };
    for (const Case& c : cases) EXPECT_EQ(withoutControlCharacters(c.text), c.kept) << c.text;
}

}  // namespace
}  // namespace duruvu
