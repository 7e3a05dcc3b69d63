// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/countdown.h"

namespace duruvu {

namespace {

constexpr std::string_view kHeading = "  Temps invertit:  ";

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// The seconds part, padded so that every caption is 40 characters for its minutes column.
std::string secondsPart(int s, int pad) {
    return std::to_string(s) + (s == 1 ? " segon" : " segons") + blanks(pad);
}

bool isRedZone(const TimeLimit& t) {
    return t.Minuts == 0 && t.Segons <= 30;
}

}  // namespace

std::string timeSpentCaption(int m, int s) {
    std::string caption{kHeading};
    const int twoDigitSeconds = s >= 10 ? 1 : 0;
    if (m == 0) return caption + secondsPart(s, (s == 1 ? 14 : 13) - twoDigitSeconds);
    caption += std::to_string(m) + (m == 1 ? " minut" : " minuts");
    // The blank run after the minutes shrinks as the minutes take more digits.
    const int width = m == 1 ? 0 : (m < 10 ? 1 : 2);
    if (s == 0) return caption + blanks(3) + blanks(11 - width);
    const int pad = (s == 1 ? 4 : 3) - twoDigitSeconds - width;
    return caption + " i " + secondsPart(s, pad);
}

Countdown startCountdown(TimeLimit limit) {
    Countdown clock;
    clock.remaining = limit;
    clock.red = isRedZone(limit);
    clock.hint = sessionFormatHint(limit.Minuts);
    if (clock.remaining.Segons == 0) clock.remaining = {limit.Minuts - 1, 60};
    return clock;
}

TickOutcome tick(Countdown& clock) {
    clock.remaining.Segons -= 1;
    if (++clock.Segons_Invertits == 60) {
        clock.Segons_Invertits = 0;
        ++clock.Minuts_Invertits;
    }
    clock.timeSpentCaption = timeSpentCaption(clock.Minuts_Invertits, clock.Segons_Invertits);
    clock.Text_Temps_Invertit = clock.timeSpentCaption;
    if (isRedZone(clock.remaining)) clock.red = true;
    clock.hint = sessionFormatHint(clock.remaining.Minuts);
    if (clock.remaining.Segons > 0) return TickOutcome::Running;
    if (clock.remaining.Minuts > 0) {
        clock.remaining = {clock.remaining.Minuts - 1, 60};
        return TickOutcome::Running;
    }
    clock.remaining.Segons = 0;
    clock.Temps_Acabat = true;
    return TickOutcome::TimedOut;
}

}  // namespace duruvu
