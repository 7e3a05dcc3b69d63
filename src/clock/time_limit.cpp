// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/time_limit.h"

namespace duruvu {

namespace {

// The shortest limit a pupil can set is half a minute.
TimeLimit atLeastHalfMinute(TimeLimit t) {
    if (t.Minuts == 0 && t.Segons <= 30) t.Segons = 30;
    return t;
}

}  // namespace

TimeLimit oneMinuteMore(TimeLimit t) {
    t.Minuts += 1;
    if (t.Minuts >= 59) t.Minuts = 59;
    return t;
}

TimeLimit oneMinuteLess(TimeLimit t) {
    t.Minuts -= 1;
    if (t.Minuts <= 0) {
        t.Minuts = 0;
        t = atLeastHalfMinute(t);
    }
    return t;
}

TimeLimit oneSecondLess(TimeLimit t) {
    t.Segons -= 1;
    if (t.Segons == -1) {
        t.Segons = 59;
        t.Minuts -= 1;
        if (t.Minuts < 0) t = {0, 0};
    }
    return atLeastHalfMinute(t);
}

TimeLimit oneSecondMore(TimeLimit t) {
    t.Segons += 1;
    if (t.Segons >= 59 && t.Minuts >= 59) t = {59, 59};
    if (t.Segons == 60) {
        t.Segons = 0;
        t.Minuts += 1;
    }
    return t;
}

std::string timeText(int minuts, int segons) {
    if (segons == 60) return std::to_string(minuts + 1) + ":00";
    return std::to_string(minuts) + (segons < 10 ? ":0" : ":") + std::to_string(segons);
}

std::string formatHint(int minuts) {
    return minuts >= 10 ? "(mm:ss)" : "(m:ss)";
}

std::string sessionFormatHint(int minuts) {
    return "Temps " + formatHint(minuts);
}

}  // namespace duruvu
