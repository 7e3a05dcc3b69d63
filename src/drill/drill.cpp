// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill.h"

#include <cstdint>
#include <utility>

#include "files/record_lines.h"

namespace duruvu {

namespace {

// Picks one of the four step functions for `step`; the return after the switch is reached only for
// a value outside the four listed, and then the limit comes back unchanged.
TimeLimit stepped(TimeLimit limit, TimeStep step) {
    switch (step) {
        case TimeStep::MinuteMore:
            return oneMinuteMore(limit);
        case TimeStep::MinuteLess:
            return oneMinuteLess(limit);
        case TimeStep::SecondMore:
            return oneSecondMore(limit);
        case TimeStep::SecondLess:
            return oneSecondLess(limit);
    }
    return limit;
}

}  // namespace

// Recomputed from the phase and flags on every call, so it never goes stale; stepTimeLimit() and
// markSaved() gate themselves on it, so their rules are exactly this table.
AllowedActions Drill::allowed() const {
    AllowedActions allowed;
    switch (phase_) {
        case Phase::Settings:
            allowed.start = true;
            allowed.stepTimeLimit = limitOn_;
            allowed.openSaved = true;
            break;
        case Phase::Running:
            allowed.switchViews = true;
            allowed.correct = true;
            allowed.endEarly = true;
            break;
        case Phase::Ended:
            allowed.switchViews = true;
            allowed.print = !timeOutNoticePending_;
            allowed.save = allowed.print && !saved_;
            break;
    }
    return allowed;
}

bool Drill::setTimeLimitOn(bool on) {
    // Only the phase is checked, so toggling the limit off and on before the start keeps the limit
    // already stepped.
    if (phase_ != Phase::Settings) return false;
    limitOn_ = on;
    return true;
}

bool Drill::stepTimeLimit(TimeStep step) {
    // allowed() here means Settings with the limit on; a step while the limit is off changes
    // nothing.
    if (!allowed().stepTimeLimit) return false;
    limit_ = stepped(limit_, step);
    return true;
}

bool Drill::start(Mode mode, std::string_view name, std::string_view date,
                  const UniformSource& uniform) {
    if (phase_ != Phase::Settings) return false;
    // The order first, then the kinds: the draws come in the order the program has always made
    // them, so a seed gives the same session.
    const DrawOrder order = drawOrder(uniform);
    session_ = Session::start(order, mode, uniform);
    studentLine_ = buildStudentLine(name, date);
    // Without the limit the countdown is never started, and clockRunning() keeps tick() from
    // touching it.
    if (limitOn_) countdown_ = startCountdown(limit_);
    // The phase moves last, after the session, student line and countdown are all in place.
    phase_ = Phase::Running;
    return true;
}

bool Drill::setAnswer(int row, std::string text) {
    if (phase_ != Phase::Running) return false;
    // The session's own answer passes through, so false can also mean the session refused that
    // row.
    return session_.setAnswer(row, std::move(text));
}

bool Drill::correct() {
    if (phase_ != Phase::Running) return false;
    session_.correct();
    // With rows still open the phase stays Running, so the pupil can answer them and correct
    // again.
    if (session_.allCorrected()) phase_ = Phase::Ended;
    return true;
}

bool Drill::endEarly() {
    if (phase_ != Phase::Running) return false;
    finish();
    return true;
}

TickResult Drill::tick() {
    if (!clockRunning()) return TickResult::Ignored;
    if (duruvu::tick(countdown_) == TickOutcome::Running) return TickResult::Counted;
    // The session ends first and the notice flag is set after, so allowed() withholds print and
    // save until acknowledgeTimeOut().
    finish();
    timeOutNoticePending_ = true;
    return TickResult::TimedOut;
}

// Every open row is resolved as wrong, so the session ends with all 41 rows corrected.
void Drill::finish() {
    // Placeholders go in first so that the correct() after it sees every row answered and corrects
    // them all.
    session_.fillPlaceholders();
    session_.correct();
    phase_ = Phase::Ended;
}

bool Drill::acknowledgeTimeOut() {
    // With no notice pending it returns false, so a second acknowledgement changes nothing.
    if (!timeOutNoticePending_) return false;
    timeOutNoticePending_ = false;
    return true;
}

bool Drill::markSaved() {
    // allowed().save holds only in Ended, with the notice closed and no earlier save, so a second
    // call returns false.
    if (!allowed().save) return false;
    saved_ = true;
    return true;
}

SessionRecord Drill::record() const {
    SessionRecord record;
    record.studentLine = studentLine_;
    record.recordLines = buildRecordLines(session_.rows());
    record.timeSpentText = timeSpentText();
    const Score& score = session_.score();
    // The score's counts are narrowed to the record's 16-bit fields.
    record.rightCount = static_cast<std::int16_t>(score.rightCount);
    record.correctedCount = static_cast<std::int16_t>(score.correctedCount);
    record.permil = static_cast<std::int16_t>(score.permil);
    return record;
}

ReportPage Drill::report() const {
    // Each call builds a fresh record, so the report follows the state as it is at that moment.
    return buildReport(record(), reportPrintsTimeLine());
}

}  // namespace duruvu
