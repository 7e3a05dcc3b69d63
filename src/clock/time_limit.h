// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace duruvu {

// Minuts:Segons. Before a session 0:30 <= value <= 59:59; during one, Segons = 60 stands for
// the next whole minute.
struct TimeLimit {
    int minutes = 4;
    int seconds = 0;
    friend bool operator==(const TimeLimit&, const TimeLimit&) = default;
};

TimeLimit oneMinuteMore(TimeLimit t);  // Command1 ">>"
TimeLimit oneMinuteLess(TimeLimit t);  // Command4 "<<"
TimeLimit oneSecondMore(TimeLimit t);  // Command6 ">"
TimeLimit oneSecondLess(TimeLimit t);  // Command5 "<"

// "m:ss"; (3, 60) reads "4:00".
std::string timeText(int minutes, int seconds);
inline std::string timeText(TimeLimit t) {
    return timeText(t.minutes, t.seconds);
}

// Label89 before a session: "(mm:ss)" from 10 minutes, else "(m:ss)".
std::string formatHint(int minutes);
// Label89 during a session: "Temps (mm:ss)" or "Temps (m:ss)".
std::string sessionFormatHint(int minutes);

}  // namespace duruvu
