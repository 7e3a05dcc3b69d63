// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "clock/time_limit.h"

namespace duruvu {

inline constexpr std::string_view kTimeSpentDesignText = "  Temps invertit:  0 segons";

// The 40-character caption of lbl_Temps_invertit for m minutes and s seconds spent.
std::string timeSpentCaption(int minutes, int seconds);

// The running clock of one session: remaining time, time spent and the time-out flag.
struct Countdown {
    TimeLimit remaining;
    int minutesSpent = 0;
    int secondsSpent = 0;
    bool timedOut = false;
    bool red = false;  // Label3 turns red at 0:30 and stays red
    std::string timeSpentCaption{kTimeSpentDesignText};
    // Label89. Taken before a whole minute is held as (m - 1, 60), so 10:00 reads "mm:ss".
    std::string hint;

    // Label3 for the current remaining time.
    std::string remainingText() const { return timeText(remaining); }
};

// Clock start: red from 0:30, and a whole minute held as (m - 1, 60).
Countdown startCountdown(TimeLimit limit);

enum class TickOutcome { Running, TimedOut };

// One second: counts down and up; at zero sets Segons = 0 and timedOut.
TickOutcome tick(Countdown& clock);

}  // namespace duruvu
