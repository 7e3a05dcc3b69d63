// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/time_limit.h"

#include <gtest/gtest.h>

#include <string>

namespace duruvu {
namespace {

// Presses: 'M' ">>", 'm' "<<", 'S' ">", 's' "<".
TimeLimit press(TimeLimit t, std::string_view presses) {
    // Applies the presses in order; any other character falls through the switch and changes
    // nothing.
    for (char p : presses) {
        switch (p) {
            case 'M':
                t = oneMinuteMore(t);
                break;
            case 'm':
                t = oneMinuteLess(t);
                break;
            case 'S':
                t = oneSecondMore(t);
                break;
            case 's':
                t = oneSecondLess(t);
                break;
        }
    }
    return t;
}

// The name becomes the test's suffix; `from` and `presses` give the limit, and `text` and `hint`
// are what it must then read.
struct StepCase {
    const char* name;
    TimeLimit from;
    std::string presses;
    const char* text;
    const char* hint;
};

class TimeLimitSteps : public ::testing::TestWithParam<StepCase> {};

// Whatever the presses, the seconds stay in 0 to 59, and the hint is taken from the minutes alone.
TEST_P(TimeLimitSteps, StayWithinHalfAMinuteAndFiftyNineFiftyNine) {
    const StepCase& c = GetParam();
    const TimeLimit t = press(c.from, c.presses);
    EXPECT_EQ(timeText(t), c.text);
    EXPECT_EQ(formatHint(t.minutes), c.hint);
    EXPECT_GE(t.seconds, 0);
    EXPECT_LE(t.seconds, 59);
}

// The cases keep the limit between 0:30 and 59:59. Four minute-less presses from 4:00 stop at 0:30
// and a fifth does nothing, while a minute less from 0:45 leaves it unchanged. Fifteen second-less
// presses take 0:45 to 0:30 and a sixteenth does nothing. A second more from 59:58 reaches 59:59
// and a second press stays there. A minute more from 58:10 gives 59:10, and another is refused.
// The hint turns to mm:ss from 10:00 upwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeLimitSteps,
    ::testing::Values(StepCase{"minuteLessOnce", {4, 0}, "m", "3:00", "(m:ss)"},
                      StepCase{"minuteLessToHalf", {4, 0}, "mmmm", "0:30", "(m:ss)"},
                      StepCase{"minuteLessStaysAtHalf", {4, 0}, "mmmmm", "0:30", "(m:ss)"},
                      StepCase{"minuteLessKeepsSeconds", {0, 45}, "m", "0:45", "(m:ss)"},
                      StepCase{"secondLessToHalf", {0, 45}, std::string(15, 's'), "0:30", "(m:ss)"},
                      StepCase{
                          "secondLessStaysAtHalf", {0, 45}, std::string(16, 's'), "0:30", "(m:ss)"},
                      StepCase{"secondLessBorrows", {1, 0}, "s", "0:59", "(m:ss)"},
                      StepCase{"secondMoreCarries", {0, 59}, "S", "1:00", "(m:ss)"},
                      StepCase{"secondMoreToFiftyNine", {58, 59}, "S", "59:00", "(mm:ss)"},
                      StepCase{"secondMoreToTop", {59, 58}, "S", "59:59", "(mm:ss)"},
                      StepCase{"secondMoreStaysAtTop", {59, 58}, "SS", "59:59", "(mm:ss)"},
                      StepCase{"minuteMore", {58, 10}, "M", "59:10", "(mm:ss)"},
                      StepCase{"minuteMoreStays", {58, 10}, "MM", "59:10", "(mm:ss)"},
                      StepCase{"reachTen", {9, 59}, "S", "10:00", "(mm:ss)"},
                      StepCase{"backToNine", {10, 0}, "s", "9:59", "(m:ss)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Sixty seconds read as the next minute, so (3, 60) reads "4:00"; the session hint adds "Temps "
// and switches at ten minutes.
TEST(TimeText, WritesMinutesAndTwoDigitSecondsWithSixtyAsTheNextMinute) {
    EXPECT_EQ(timeText(4, 0), "4:00");
    EXPECT_EQ(timeText(0, 30), "0:30");
    EXPECT_EQ(timeText(12, 5), "12:05");
    EXPECT_EQ(timeText(3, 60), "4:00");
    EXPECT_EQ(sessionFormatHint(10), "Temps (mm:ss)");
    EXPECT_EQ(sessionFormatHint(9), "Temps (m:ss)");
}

}  // namespace
}  // namespace duruvu
