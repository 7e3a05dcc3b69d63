// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/time_limit.h"

namespace duruvu {

namespace {

// The shortest limit a pupil can set is half a minute.
TimeLimit atLeastHalfMinute(TimeLimit t) {
    // Anything at or under 0:30 becomes exactly 0:30: (0, 10) turns into (0, 30) and (0, 45)
    // stays.
    if (t.minutes == 0 && t.seconds <= 30) t.seconds = 30;
    return t;
}

}  // namespace

TimeLimit oneMinuteMore(TimeLimit t) {
    t.minutes += 1;
    // Caps at 59 minutes and leaves the seconds as they are.
    if (t.minutes >= 59) t.minutes = 59;
    return t;
}

TimeLimit oneMinuteLess(TimeLimit t) {
    t.minutes -= 1;
    if (t.minutes <= 0) {
        t.minutes = 0;
        // (1, 10) drops to (0, 10) and is raised to (0, 30).
        t = atLeastHalfMinute(t);
    }
    return t;
}

TimeLimit oneSecondLess(TimeLimit t) {
    t.seconds -= 1;
    if (t.seconds == -1) {
        t.seconds = 59;
        t.minutes -= 1;
        // (1, 0) becomes (0, 59); from (0, 0) the result is raised to (0, 30).
        if (t.minutes < 0) t = {0, 0};
    }
    return atLeastHalfMinute(t);
}

TimeLimit oneSecondMore(TimeLimit t) {
    t.seconds += 1;
    // At 59:59 the value stays 59:59; (58, 59) rolls to (59, 0).
    if (t.seconds >= 59 && t.minutes >= 59) t = {59, 59};
    if (t.seconds == 60) {
        t.seconds = 0;
        t.minutes += 1;
    }
    return t;
}

std::string timeText(int minutes, int seconds) {
    // Reads the held whole minute: (3, 60) shows "4:00".
    if (seconds == 60) return std::to_string(minutes + 1) + ":00";
    // Seconds under ten get a leading zero: (4, 5) shows "4:05".
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

std::string formatHint(int minutes) {
    return minutes >= 10 ? "(mm:ss)" : "(m:ss)";
}

std::string sessionFormatHint(int minutes) {
    return "Temps " + formatHint(minutes);
}

}  // namespace duruvu
