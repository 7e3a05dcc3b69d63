// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/countdown.h"

#include <gtest/gtest.h>

namespace duruvu {
namespace {

struct CaptionCase {
    int m, s;
    const char* caption;
};

class TimeSpentCaptions : public ::testing::TestWithParam<CaptionCase> {};

// The caption must match character for character and keep a fixed width of 40 whatever the
// numbers: the shorter ones are padded with trailing blanks, and "59 minuts i 59 segons" fills it
// exactly with none.
TEST_P(TimeSpentCaptions, AreFortyCharactersLong) {
    const std::string caption = timeSpentCaption(GetParam().m, GetParam().s);
    EXPECT_EQ(caption, GetParam().caption);
    EXPECT_EQ(caption.size(), 40u);
}

// One case per row of the caption table.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeSpentCaptions,
    ::testing::Values(CaptionCase{0, 1, "  Temps invertit:  1 segon              "},
                      CaptionCase{0, 0, "  Temps invertit:  0 segons             "},
                      CaptionCase{0, 7, "  Temps invertit:  7 segons             "},
                      CaptionCase{0, 42, "  Temps invertit:  42 segons            "},
                      CaptionCase{1, 0, "  Temps invertit:  1 minut              "},
                      CaptionCase{1, 1, "  Temps invertit:  1 minut i 1 segon    "},
                      CaptionCase{1, 5, "  Temps invertit:  1 minut i 5 segons   "},
                      CaptionCase{1, 59, "  Temps invertit:  1 minut i 59 segons  "},
                      CaptionCase{4, 0, "  Temps invertit:  4 minuts             "},
                      CaptionCase{2, 1, "  Temps invertit:  2 minuts i 1 segon   "},
                      CaptionCase{9, 9, "  Temps invertit:  9 minuts i 9 segons  "},
                      CaptionCase{3, 30, "  Temps invertit:  3 minuts i 30 segons "},
                      CaptionCase{10, 0, "  Temps invertit:  10 minuts            "},
                      CaptionCase{12, 1, "  Temps invertit:  12 minuts i 1 segon  "},
                      CaptionCase{59, 2, "  Temps invertit:  59 minuts i 2 segons "},
                      CaptionCase{59, 59, "  Temps invertit:  59 minuts i 59 segons"}));

// Starts a countdown from `limit` and applies `tick` the given number of times, returning the
// clock as it stands; what a tick does after the timeout is not checked here.
Countdown ticked(TimeLimit limit, int ticks) {
    Countdown clock = startCountdown(limit);
    for (int i = 0; i < ticks; ++i) tick(clock);
    return clock;
}

// Four minutes are held as (3, 60) yet read "4:00". The first tick reads 3:59, and the 240th is
// the one that reports TimedOut, reads 0:00, sets `timedOut` and records the caption for 4
// minutes.
TEST(Countdown, FourMinutesRunExactlyTwoHundredFortyTicks) {
    Countdown clock = startCountdown({4, 0});
    EXPECT_EQ(clock.remainingText(), "4:00");
    EXPECT_EQ(clock.remaining, (TimeLimit{3, 60}));
    EXPECT_EQ(tick(clock), TickOutcome::Running);
    EXPECT_EQ(clock.remainingText(), "3:59");
    // Starts at 2 because the first tick was taken above, so ticks 2 to 239 leave 0:01 on the
    // clock.
    for (int i = 2; i < 240; ++i) ASSERT_EQ(tick(clock), TickOutcome::Running) << i;
    EXPECT_EQ(clock.remainingText(), "0:01");
    EXPECT_FALSE(clock.timedOut);
    EXPECT_EQ(tick(clock), TickOutcome::TimedOut);
    EXPECT_EQ(clock.remainingText(), "0:00");
    EXPECT_TRUE(clock.timedOut);
    EXPECT_EQ(clock.timeSpentCaption, timeSpentCaption(4, 0));
}

TEST(Countdown, MeasuresTimeSpent) {
    // From 20:00, 61 ticks read as 1 minute and 1 second and 600 ticks as 10 minutes; two separate
    // runs of 600 ticks give the same caption.
    EXPECT_EQ(ticked({20, 0}, 61).timeSpentCaption, "  Temps invertit:  1 minut i 1 segon    ");
    EXPECT_EQ(ticked({20, 0}, 600).timeSpentCaption, "  Temps invertit:  10 minuts            ");
    EXPECT_EQ(ticked({20, 0}, 600).timeSpentCaption, ticked({20, 0}, 600).timeSpentCaption);
}

// From 1:00, 29 ticks leave 0:31 and the clock is not red; the 30th tick reaches 0:30 and turns it
// red, and a further tick leaves it red. A limit of 0:30 starts red, while 0:31 does not.
TEST(Countdown, TurnsRedAtHalfAMinuteAndStaysRed) {
    Countdown clock = startCountdown({1, 0});
    for (int i = 0; i < 29; ++i) tick(clock);
    EXPECT_EQ(clock.remainingText(), "0:31");
    EXPECT_FALSE(clock.red);
    tick(clock);
    EXPECT_EQ(clock.remainingText(), "0:30");
    EXPECT_TRUE(clock.red);
    tick(clock);
    EXPECT_TRUE(clock.red);
    EXPECT_TRUE(startCountdown({0, 30}).red);
    EXPECT_FALSE(startCountdown({0, 31}).red);
}

// At 10:00, held as (9, 60), the hint still reads mm:ss, and one tick to 9:59 switches it to m:ss.
// Starting from 10:01, the first tick reaches 10:00 and keeps mm:ss, and only the second tick
// switches it.
TEST(Countdown, HintSwitchesBelowTenMinutes) {
    Countdown clock = startCountdown({10, 0});
    EXPECT_EQ(clock.hint, "Temps (mm:ss)") << "10:00 is held as (9, 60) but still reads mm:ss";
    EXPECT_EQ(clock.remainingText(), "10:00");
    tick(clock);
    EXPECT_EQ(clock.remainingText(), "9:59");
    EXPECT_EQ(clock.hint, "Temps (m:ss)");

    Countdown longer = startCountdown({10, 1});
    tick(longer);
    EXPECT_EQ(longer.remainingText(), "10:00");
    EXPECT_EQ(longer.hint, "Temps (mm:ss)");
    tick(longer);
    EXPECT_EQ(longer.hint, "Temps (m:ss)");
}

// A limit of 0:30 gives 29 Running ticks, then TimedOut on the 30th, with 30 seconds spent.
TEST(Countdown, HalfAMinuteLimitTimesOutAfterThirtyTicks) {
    Countdown clock = startCountdown({0, 30});
    for (int i = 1; i < 30; ++i) ASSERT_EQ(tick(clock), TickOutcome::Running);
    EXPECT_EQ(tick(clock), TickOutcome::TimedOut);
    EXPECT_EQ(clock.timeSpentCaption, "  Temps invertit:  30 segons            ");
}

}  // namespace
}  // namespace duruvu
