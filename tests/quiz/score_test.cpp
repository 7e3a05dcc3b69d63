// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/score.h"

#include <gtest/gtest.h>

namespace duruvu {
namespace {

// One expectation for permilOf: the right answers, the total, and the permil value it must return.
struct PermilCase {
    int rightCount, total, permil;
};

class PermilRounding : public ::testing::TestWithParam<PermilCase> {};

TEST_P(PermilRounding, RoundsHalvesToEven) {
    EXPECT_EQ(permilOf(GetParam().rightCount, GetParam().total), GetParam().permil);
}

// 7/41 is 170.73 permil and rounds to 171, 1/41 is 24.39 and rounds to 24, and a zero count gives
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, PermilRounding,
                         ::testing::Values(PermilCase{1, 16, 62},   // 62.5 -> even 62
                                           PermilCase{3, 16, 188},  // 187.5 -> even 188
                                           PermilCase{5, 16, 312},  // 312.5 -> even 312
                                           PermilCase{2, 3, 667}, PermilCase{1, 3, 333},
                                           PermilCase{7, 41, 171}, PermilCase{41, 41, 1000},
                                           PermilCase{0, 5, 0}, PermilCase{1, 41, 24}));

// name labels the generated test, and text is the caption scoreText must build from the two counts
// and the permil.
struct ScoreCase {
    const char* name;
    int rightCount, total, permil;
    const char* text;
};

class ScoreTextForms : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTextForms, WritesThePercentageWithTheApostrophe) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(scoreText(c.rightCount, c.total, c.permil), c.text);
}

// The permil is written as a percent with one decimal, using an apostrophe as separator, and a
// zero tenth is dropped: 24 gives "2'4", 7 gives "0'7", 50 gives "5" and 1000 gives "100". Three
// blanks separate the count from the bracket. The last lambda names each case after its name
// field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreTextForms,
    ::testing::Values(ScoreCase{"all", 41, 41, 1000, "41/41   (100 %)"},
                      ScoreCase{"threeDigitsZeroTenth", 1, 2, 500, "1/2   (50 %)"},
                      ScoreCase{"threeDigits", 2, 3, 667, "2/3   (66'7 %)"},
                      ScoreCase{"twoDigitsZeroTenth", 1, 20, 50, "1/20   (5 %)"},
                      ScoreCase{"twoDigits", 1, 41, 24, "1/41   (2'4 %)"},
                      ScoreCase{"oneDigit", 1, 150, 7, "1/150   (0'7 %)"},
                      ScoreCase{"zero", 0, 5, 0, "0/5   (0 %)"},
                      ScoreCase{"lowThreeDigits", 1, 10, 100, "1/10   (10 %)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace duruvu
