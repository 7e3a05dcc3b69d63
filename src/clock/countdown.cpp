// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/countdown.h"

#include <algorithm>
#include <cstddef>

namespace duruvu {

namespace {

// The same prefix that kTimeSpentDesignText starts with.
constexpr std::string_view kHeading = "  Temps invertit:  ";

// Every caption is this wide, so the time spent never moves its neighbours.
constexpr std::size_t kCaptionWidth = 40;

std::string paddedCaption(std::string caption) {
    // Pads with blanks up to the width and never cuts a longer caption.
    caption.resize(std::max(caption.size(), kCaptionWidth), ' ');
    return caption;
}

std::string secondsText(int s) {
    return std::to_string(s) + (s == 1 ? " segon" : " segons");
}

bool isRedZone(const TimeLimit& t) {
    // Red from 0:30 down: (0, 30) is red, (0, 31) and (1, 0) are not.
    return t.minutes == 0 && t.seconds <= 30;
}

}  // namespace

std::string timeSpentCaption(int m, int s) {
    std::string caption{kHeading};
    // Under a minute only seconds show; whole minutes drop the seconds, so (2, 0) reads "2 minuts"
    // and (1, 1) reads "1 minut i 1 segon".
    if (m == 0) return paddedCaption(caption + secondsText(s));
    caption += std::to_string(m) + (m == 1 ? " minut" : " minuts");
    if (s == 0) return paddedCaption(caption);
    return paddedCaption(caption + " i " + secondsText(s));
}

Countdown startCountdown(TimeLimit limit) {
    Countdown clock;
    clock.remaining = limit;
    clock.red = isRedZone(limit);
    clock.hint = sessionFormatHint(limit.minutes);
    // A limit of 4:00 becomes (3, 60), which still reads "4:00"; the first tick leaves (3, 59).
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
    // Taken before the roll below, so at (10, 0) the hint stays "(mm:ss)" while the label reads
    // "10:00".
    clock.hint = sessionFormatHint(clock.remaining.minutes);
    if (clock.remaining.seconds > 0) return TickOutcome::Running;
    if (clock.remaining.minutes > 0) {
        // (1, 0) becomes (0, 60), read "1:00"; only (0, 0) ends the session.
        clock.remaining = {clock.remaining.minutes - 1, 60};
        return TickOutcome::Running;
    }
    clock.remaining.seconds = 0;
    clock.timedOut = true;
    return TickOutcome::TimedOut;
}

}  // namespace duruvu
