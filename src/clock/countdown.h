// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "clock/time_limit.h"

namespace duruvu {

inline constexpr std::string_view kTimeSpentDesignText = "  Temps invertit:  0 segons";

// The 40-character caption of lbl_Temps_invertit for m minutes and s seconds spent.
std::string timeSpentCaption(int minuts, int segons);

// The running clock of one session: remaining time, time spent and the time-out flag.
struct Countdown {
    TimeLimit remaining;
    int Minuts_Invertits = 0;
    int Segons_Invertits = 0;
    bool Temps_Acabat = false;
    bool red = false;  // Label3 turns red at 0:30 and stays red
    std::string Text_Temps_Invertit{kTimeSpentDesignText};
    std::string timeSpentCaption{kTimeSpentDesignText};
    // Label89. Taken before a whole minute is held as (m - 1, 60), so 10:00 reads "mm:ss".
    std::string hint;

    // Label3 for the current remaining time.
    std::string remainingText() const { return timeText(remaining); }
};

// Clock start: red from 0:30, and a whole minute held as (m - 1, 60).
Countdown startCountdown(TimeLimit limit);

enum class TickOutcome { Running, TimedOut };

// One second: counts down and up; at zero sets Segons = 0 and Temps_Acabat.
TickOutcome tick(Countdown& clock);

}  // namespace duruvu
