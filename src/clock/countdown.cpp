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
    return t.minutes == 0 && t.seconds <= 30;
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
    clock.hint = sessionFormatHint(limit.minutes);
    if (clock.remaining.seconds == 0) clock.remaining = {limit.minutes - 1, 60};
    return clock;
}

TickOutcome tick(Countdown& clock) {
    clock.remaining.seconds -= 1;
    if (++clock.secondsSpent == 60) {
        clock.secondsSpent = 0;
        ++clock.minutesSpent;
    }
    clock.timeSpentCaption = timeSpentCaption(clock.minutesSpent, clock.secondsSpent);
    if (isRedZone(clock.remaining)) clock.red = true;
    clock.hint = sessionFormatHint(clock.remaining.minutes);
    if (clock.remaining.seconds > 0) return TickOutcome::Running;
    if (clock.remaining.minutes > 0) {
        clock.remaining = {clock.remaining.minutes - 1, 60};
        return TickOutcome::Running;
    }
    clock.remaining.seconds = 0;
    clock.timedOut = true;
    return TickOutcome::TimedOut;
}

}  // namespace duruvu
