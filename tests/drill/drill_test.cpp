// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/drill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "files/record_lines.h"
#include "version/version.h"

namespace duruvu {

// Failures name the actions that differ rather than dump bytes.
void PrintTo(const AllowedActions& a, std::ostream* os) {
    // Each entry pairs a flag with the name printed for it. Only flags that are set get printed,
    // so kSettings prints as "{ start openSaved }" and an empty set as "{ }".
    const std::pair<const char*, bool> fields[] = {
        {"start", a.start},         {"stepTimeLimit", a.stepTimeLimit},
        {"openSaved", a.openSaved}, {"switchViews", a.switchViews},
        {"correct", a.correct},     {"endEarly", a.endEarly},
        {"print", a.print},         {"save", a.save}};
    *os << "{";
    for (const auto& [name, on] : fields) {
        if (on) *os << " " << name;
    }
    *os << " }";
}

namespace {

// What a pupil does, one entry a press, a typed answer or a second of the clock.
enum class Op {
    LimitOn,
    LimitOff,
    Step,
    Start,
    AnswerRight,
    AnswerWrong,
    AnswerQuestionMark,
    Correct,
    EndEarly,
    Tick,
    // Ticks until the drill stops answering Counted, so one action reaches the time-out whatever
    // limit was set.
    TickToTimeOut,
    CloseNotice,
    MarkSaved,
};

// One scripted pupil step. first and count mean different things for each op, as the field notes
// say, and an op leaves the fields it does not use at their defaults.
struct Action {
    Op op;
    int first = 0;  // Answer*: the first row; Step, Tick: how many times
    int count = 1;  // Answer*: how many rows
    // Read only by Op::Step; every other op ignores it.
    TimeStep step = TimeStep::MinuteMore;
};

// Covers rows first to first+count-1, so answer(Op::AnswerRight, 0, 41) answers rows 0 through 40.
Action answer(Op op, int first, int count) {
    return {op, first, count};
}
// The repeat count goes into first, the field Tick repeats on; count stays 1 and is not read.
Action ticks(int n) {
    return {Op::Tick, n};
}
// The repeat count also goes into first here, with the direction in step.
Action steps(TimeStep step, int n) {
    return {Op::Step, n, 1, step};
}

// Actions without arguments. None of these ops reads first or count.
constexpr Action kLimitOn{Op::LimitOn};
constexpr Action kLimitOff{Op::LimitOff};
constexpr Action kStart{Op::Start};
constexpr Action kCorrect{Op::Correct};
constexpr Action kEndEarly{Op::EndEarly};
constexpr Action kTimeOut{Op::TickToTimeOut};
constexpr Action kCloseNotice{Op::CloseNotice};
constexpr Action kMarkSaved{Op::MarkSaved};

// Every start made through run passes these. SessionRecords expects them back in the student line.
constexpr std::string_view kName = "Anna Vidal";
constexpr std::string_view kDate = "12/12/2026";

// A wrong answer is the expected text with "x" appended, so it can never match. The remaining op
// run sends here, AnswerQuestionMark, types kPlaceholder.
std::string answerFor(const ExerciseRow& row, Op op) {
    if (op == Op::AnswerRight) return row.expected;
    if (op == Op::AnswerWrong) return row.expected + "x";
    return std::string(kPlaceholder);
}

// Runs one action; true when the drill took it (the last of a repeated one).
bool run(Drill& drill, const Action& action) {
    // Each case returns what the drill returned, so RefusedOperations sees a refused call as
    // false.
    switch (action.op) {
        case Op::LimitOn:
            return drill.setTimeLimitOn(true);
        case Op::LimitOff:
            return drill.setTimeLimitOn(false);
        case Op::Step: {
            bool taken = false;
            // Only the last call's result survives, so a repeated step reports whether its final
            // repetition was taken.
            for (int i = 0; i < action.first; ++i) taken = drill.stepTimeLimit(action.step);
            return taken;
        }
        case Op::Start:
            // Every start through run uses Symbols mode and seed 11, so every script that starts
            // this way sees the same row order.
            return drill.start(Mode::Symbols, kName, kDate, seededUniformSource(11));
        case Op::AnswerRight:
        case Op::AnswerWrong:
        case Op::AnswerQuestionMark: {
            bool taken = true;
            for (int i = action.first; i < action.first + action.count; ++i) {
                // The call comes before `&& taken` so that every row in the range is still offered
                // after one is refused. The result is true only if all of them were taken.
                taken =
                    drill.setAnswer(i, answerFor(drill.session().rows()[i], action.op)) && taken;
            }
            return taken;
        }
        case Op::Correct:
            return drill.correct();
        case Op::EndEarly:
            return drill.endEarly();
        case Op::Tick: {
            TickResult result = TickResult::Ignored;
            // Only the last tick decides the result. For example, ticks(5) with no limit returns
            // false because the fifth tick is Ignored.
            for (int i = 0; i < action.first; ++i) result = drill.tick();
            return result != TickResult::Ignored;
        }
        case Op::TickToTimeOut:
            // 3600 ticks outlast the longest limit, 59:59 or 3599 seconds. The loop stops at the
            // first TimedOut or Ignored. The result says whether the drill ended by time-out, so
            // it is false with the limit off or before the start.
            for (int i = 0; i < 60 * 60; ++i) {
                if (drill.tick() != TickResult::Counted) break;
            }
            return drill.timedOut();
        case Op::CloseNotice:
            return drill.acknowledgeTimeOut();
        case Op::MarkSaved:
            return drill.markSaved();
    }
    // Reached only by an Op value outside the enumerators, since every enumerator returns above.
    return false;
}

// Results are dropped, so a refused action in a script simply has no effect. Each call starts from
// a fresh Drill.
Drill after(const std::vector<Action>& actions) {
    Drill drill;
    for (const Action& action : actions) run(drill, action);
    return drill;
}

// --- Phases and what the pupil may do --------------------------------------------------------

constexpr AllowedActions kSettings{.start = true, .openSaved = true};
// The same as kSettings plus stepTimeLimit, which is offered only while the limit box is ticked.
constexpr AllowedActions kSettingsWithLimit{
    .start = true, .stepTimeLimit = true, .openSaved = true};
// While running, neither start nor the limit controls are offered.
constexpr AllowedActions kRunning{.switchViews = true, .correct = true, .endEarly = true};
// Ended and not yet saved: print and save appear together.
constexpr AllowedActions kEnded{.switchViews = true, .print = true, .save = true};
// Once saved, save is withdrawn and print stays.
constexpr AllowedActions kEndedAndSaved{.switchViews = true, .print = true};
// While the time-out notice waits, only switching views remains; closing the notice brings back
// kEnded.
constexpr AllowedActions kNoticeOpen{.switchViews = true};

// One scripted sequence and the state the drill must show after it.
struct PhaseCase {
    const char* name;
    std::vector<Action> actions;
    Phase phase;
    AllowedActions allowed;
    // Expected true only in the cases that started with the limit on and have not ended.
    bool clockRunning;
};

class DrillPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(DrillPhases, AllowOnlyWhatThePhaseOffers) {
    const PhaseCase& c = GetParam();
    const Drill drill = after(c.actions);
    EXPECT_EQ(drill.phase(), c.phase);
    EXPECT_EQ(drill.allowed(), c.allowed);
    EXPECT_EQ(drill.clockRunning(), c.clockRunning);
    // Print and save are never offered while a row is still open.
    if (drill.allowed().print || drill.allowed().save) {
        EXPECT_TRUE(drill.session().allCorrected());
    }
}

// FortyRowsCorrected stays Running because row 40 is still open. Correcting that row, even with a
// wrong answer, ends the session, as LastOpenRowCorrected shows. SaveRefusedWhileNoticeOpen ends
// in kEnded, not kEndedAndSaved, because markSaved was refused while the notice was open. The last
// lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DrillPhases,
    ::testing::Values(
        PhaseCase{"Fresh", {}, Phase::Settings, kSettings, false},
        PhaseCase{"LimitOn", {kLimitOn}, Phase::Settings, kSettingsWithLimit, false},
        PhaseCase{"LimitOnAndOffAgain", {kLimitOn, kLimitOff}, Phase::Settings, kSettings, false},
        PhaseCase{"EndEarlyBeforeStart", {kEndEarly, kCorrect}, Phase::Settings, kSettings, false},
        PhaseCase{"Started", {kStart}, Phase::Running, kRunning, false},
        PhaseCase{"StartedWithLimit", {kLimitOn, kStart}, Phase::Running, kRunning, true},
        PhaseCase{"SomeRowsCorrected",
                  {kStart, answer(Op::AnswerRight, 0, 10), kCorrect},
                  Phase::Running,
                  kRunning,
                  false},
        PhaseCase{"FortyRowsCorrected",
                  {kLimitOn, kStart, answer(Op::AnswerRight, 0, 40), kCorrect},
                  Phase::Running,
                  kRunning,
                  true},
        PhaseCase{"AnsweredButNotCorrected",
                  {kStart, answer(Op::AnswerRight, 0, 41)},
                  Phase::Running,
                  kRunning,
                  false},
        PhaseCase{"LastOpenRowCorrected",
                  {kLimitOn, kStart, answer(Op::AnswerRight, 0, 40), kCorrect,
                   answer(Op::AnswerWrong, 40, 1), kCorrect},
                  Phase::Ended,
                  kEnded,
                  false},
        PhaseCase{"EndedEarly", {kLimitOn, kStart, kEndEarly}, Phase::Ended, kEnded, false},
        PhaseCase{"Saved", {kStart, kEndEarly, kMarkSaved}, Phase::Ended, kEndedAndSaved, false},
        PhaseCase{
            "TimedOutNoticeOpen", {kLimitOn, kStart, kTimeOut}, Phase::Ended, kNoticeOpen, false},
        PhaseCase{"TimedOutNoticeClosed",
                  {kLimitOn, kStart, kTimeOut, kCloseNotice},
                  Phase::Ended,
                  kEnded,
                  false},
        PhaseCase{"SaveRefusedWhileNoticeOpen",
                  {kLimitOn, kStart, kTimeOut, kMarkSaved, kCloseNotice},
                  Phase::Ended,
                  kEnded,
                  false},
        PhaseCase{"TimedOutAndSaved",
                  {kLimitOn, kStart, kTimeOut, kCloseNotice, kMarkSaved},
                  Phase::Ended,
                  kEndedAndSaved,
                  false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A script, and one action that must be refused after it.
struct RefusedCase {
    const char* name;
    std::vector<Action> before;
    Action refused;
};

class RefusedOperations : public ::testing::TestWithParam<RefusedCase> {};

// An operation the phase does not offer returns false and leaves everything as it was.
TEST_P(RefusedOperations, ChangeNothing) {
    const RefusedCase& c = GetParam();
    Drill drill = after(c.before);
    // Everything observable is captured before the refused action, so any change the action makes
    // shows up below.
    const Phase phase = drill.phase();
    const AllowedActions allowed = drill.allowed();
    const SessionRecord record = drill.record();
    const TimeLimit limit = drill.timeLimit();
    const bool limitOn = drill.timeLimitOn();
    const std::string remaining = drill.countdown().remainingText();

    // For repeated actions the return value reflects only the last repetition. The state checks
    // that follow still catch an earlier repetition that changed something.
    EXPECT_FALSE(run(drill, c.refused));
    EXPECT_EQ(drill.phase(), phase);
    EXPECT_EQ(drill.allowed(), allowed);
    EXPECT_EQ(drill.record(), record);
    EXPECT_EQ(drill.timeLimit(), limit);
    EXPECT_EQ(drill.timeLimitOn(), limitOn);
    EXPECT_EQ(drill.countdown().remainingText(), remaining);
}

// The cases cover every phase. CorrectBeforeStart and SaveBeforeStart come before the start.
// LimitOffAfterStart runs while the session is running, after three ticks have already moved the
// countdown. SaveTwice and TickAfterTimeOut come after the end. StepWithLimitOff needs no start,
// because stepping is refused while the box is unticked.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RefusedOperations,
    ::testing::Values(
        RefusedCase{"CorrectBeforeStart", {}, kCorrect},
        RefusedCase{"EndEarlyBeforeStart", {}, kEndEarly},
        RefusedCase{"TickBeforeStart", {kLimitOn}, ticks(1)},
        RefusedCase{"SaveBeforeStart", {}, kMarkSaved},
        RefusedCase{"StepWithLimitOff", {}, steps(TimeStep::MinuteMore, 1)},
        RefusedCase{"TickWithoutLimit", {kStart, answer(Op::AnswerRight, 0, 3)}, ticks(5)},
        RefusedCase{"SecondStart", {kStart, answer(Op::AnswerRight, 0, 3), kCorrect}, kStart},
        RefusedCase{"LimitOnAfterStart", {kStart}, kLimitOn},
        RefusedCase{"LimitOffAfterStart", {kLimitOn, kStart, ticks(3)}, kLimitOff},
        RefusedCase{"StepAfterStart", {kLimitOn, kStart}, steps(TimeStep::MinuteLess, 1)},
        RefusedCase{"SaveWhileRunning", {kStart, answer(Op::AnswerRight, 0, 41)}, kMarkSaved},
        RefusedCase{"CloseNoticeWithoutTimeOut", {kLimitOn, kStart, kEndEarly}, kCloseNotice},
        RefusedCase{"AnswerAfterEnd", {kStart, kEndEarly}, answer(Op::AnswerRight, 0, 1)},
        RefusedCase{"CorrectAfterEnd", {kStart, kEndEarly}, kCorrect},
        RefusedCase{"EndEarlyAfterEnd", {kStart, kEndEarly}, kEndEarly},
        RefusedCase{"TickAfterEndEarly", {kLimitOn, kStart, ticks(2), kEndEarly}, ticks(1)},
        RefusedCase{"TickAfterTimeOut", {kLimitOn, kStart, kTimeOut}, ticks(1)},
        RefusedCase{"SaveTwice", {kStart, kEndEarly, kMarkSaved}, kMarkSaved}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A second start must not draw from its new source, and must keep the name, date, rows and Symbols
// kinds of the first start.
TEST(DrillStart, SecondStartDrawsNothingAndKeepsTheRows) {
    Drill drill;
    ASSERT_TRUE(drill.start(Mode::Symbols, kName, kDate, seededUniformSource(3)));
    // Copied so the comparison below sees the rows as the first start drew them.
    const ExerciseRows rows = drill.session().rows();
    int draws = 0;
    // Counts every draw, so any call leaves draws above zero.
    const UniformSource counting = [&draws] {
        ++draws;
        return 0.5;
    };
    // Every argument differs from the first start: the mode, name, date and source.
    EXPECT_FALSE(drill.start(Mode::Names, "Bea", "1/1/2020", counting));
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(drill.studentLine(), buildStudentLine(kName, kDate));
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_EQ(drill.session().rows()[i].prompt, rows[i].prompt) << i;
        // Kind::AskSymbol on every row shows that Mode::Names from the second call was not
        // applied.
        EXPECT_EQ(drill.session().rows()[i].kind, Kind::AskSymbol) << i;
    }
}

// The same seed gives the session the window gave before the drill drew its own order.
TEST(DrillStart, DrawsTheOrderThenTheKindsFromOneSource) {
    // The expected session calls drawOrder and then Session::start on the same source object. The
    // drill gets a fresh source with the same seed 21 and must give identical prompts and kinds,
    // which checks that it draws the order first and the kinds after.
    const UniformSource seeded = seededUniformSource(21);
    const DrawOrder order = drawOrder(seeded);
    const Session expected = Session::start(order, Mode::Random, seeded);

    Drill drill;
    ASSERT_TRUE(drill.start(Mode::Random, kName, kDate, seededUniformSource(21)));
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_EQ(drill.session().rows()[i].prompt, expected.rows()[i].prompt) << i;
        EXPECT_EQ(drill.session().rows()[i].kind, expected.rows()[i].kind) << i;
    }
}

// --- Time limit ------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    // Applied before the start.
    std::vector<Action> settings;
    TimeLimit limit;
};

class TimeLimitSettings : public ::testing::TestWithParam<LimitCase> {};

// The steps move the limit while the box is ticked, and nothing moves it once started.
TEST_P(TimeLimitSettings, AreLockedAtTheStart) {
    const LimitCase& c = GetParam();
    // The limit must already match after the settings, before the start locks it.
    Drill drill = after(c.settings);
    EXPECT_EQ(drill.timeLimit(), c.limit);
    const bool limitOn = drill.timeLimitOn();

    ASSERT_TRUE(drill.start(Mode::Symbols, kName, kDate, seededUniformSource(5)));
    // Each of the four directions is refused once the drill has started, whether the limit is on
    // or off.
    for (TimeStep step :
         {TimeStep::MinuteMore, TimeStep::MinuteLess, TimeStep::SecondMore, TimeStep::SecondLess}) {
        EXPECT_FALSE(drill.stepTimeLimit(step));
    }
    // Flipping the box either way is refused too.
    EXPECT_FALSE(drill.setTimeLimitOn(!limitOn));
    EXPECT_EQ(drill.timeLimit(), c.limit);
    EXPECT_EQ(drill.timeLimitOn(), limitOn);
    // The clock runs from the start only when the limit was on.
    EXPECT_EQ(drill.clockRunning(), limitOn);
    if (limitOn) {
        // No tick has happened yet, so the countdown still shows the whole limit.
        EXPECT_EQ(drill.countdown().remainingText(), timeText(c.limit));
    }
}

// SecondsAcrossAMinute takes 61 seconds off 4:00: 240 - 61 = 179 seconds, shown as 2:59.
// DownToTheShortest takes five minutes off 4:00 and stops at 0:30. UpToTheLongest overshoots with
// 60 minutes and 61 seconds and stops at 59:59. StepsWhileOffAreIgnored gets 4 + 2 = 6 minutes,
// because the three steps made after unticking do nothing. ValueKeptWhenTickedAgain keeps 4:05
// through off and on.
INSTANTIATE_TEST_SUITE_P(
    Steps, TimeLimitSettings,
    ::testing::Values(
        LimitCase{"Default", {}, {4, 0}},
        LimitCase{"DownToTheShortest", {kLimitOn, steps(TimeStep::MinuteLess, 5)}, {0, 30}},
        LimitCase{"UpToTheLongest",
                  {kLimitOn, steps(TimeStep::MinuteMore, 60), steps(TimeStep::SecondMore, 61)},
                  {59, 59}},
        LimitCase{"SecondsAcrossAMinute", {kLimitOn, steps(TimeStep::SecondLess, 61)}, {2, 59}},
        LimitCase{
            "StepsWhileOffAreIgnored",
            {kLimitOn, steps(TimeStep::MinuteMore, 2), kLimitOff, steps(TimeStep::MinuteMore, 3)},
            {6, 0}},
        LimitCase{"ValueKeptWhenTickedAgain",
                  {kLimitOn, steps(TimeStep::SecondMore, 5), kLimitOff, kLimitOn},
                  {4, 5}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Time-out ----------------------------------------------------------------------------------

struct TimeOutCase {
    const char* name;
    std::vector<Action> settings;
    // The limit in seconds that the settings produce; timeSpent is the caption expected at the
    // time-out.
    int seconds;
    const char* timeSpent;
};

class TimeOut : public ::testing::TestWithParam<TimeOutCase> {};

TEST_P(TimeOut, IsReportedOnceAndEndsTheSession) {
    const TimeOutCase& c = GetParam();
    Drill drill = after(c.settings);
    ASSERT_TRUE(drill.start(Mode::Symbols, kName, kDate, seededUniformSource(8)));
    // Rows 0 to 4 get right answers and row 5 the placeholder, and all are corrected. Rows 6 and 7
    // are answered after the correction and left uncorrected.
    run(drill, answer(Op::AnswerRight, 0, 5));
    run(drill, answer(Op::AnswerQuestionMark, 5, 1));
    ASSERT_TRUE(drill.correct());
    run(drill, answer(Op::AnswerRight, 6, 2));

    // seconds - 1 ticks are counted and the next one times out. For example, a 30-second limit
    // gives 29 Counted ticks, then TimedOut, then Ignored.
    for (int i = 1; i < c.seconds; ++i) ASSERT_EQ(drill.tick(), TickResult::Counted) << i;
    EXPECT_FALSE(drill.timedOut());
    EXPECT_EQ(drill.tick(), TickResult::TimedOut);
    EXPECT_EQ(drill.tick(), TickResult::Ignored);

    EXPECT_EQ(drill.phase(), Phase::Ended);
    EXPECT_TRUE(drill.timedOut());
    EXPECT_TRUE(drill.timeOutNoticePending());
    EXPECT_FALSE(drill.clockRunning());
    EXPECT_EQ(drill.countdown().remainingText(), "0:00");
    EXPECT_EQ(drill.timeSpentText(), c.timeSpent);
    EXPECT_EQ(drill.countdown().timeSpentCaption, c.timeSpent);
    // The answers typed since the last correction count; the "?" row stays wrong.
    EXPECT_EQ(drill.session().scoreCaption(), "7/41   (17'1 %)");
    EXPECT_TRUE(drill.session().allCorrected());
    // After the time-out every row is locked and no row still holds kPlaceholder.
    for (const ExerciseRow& row : drill.session().rows()) {
        EXPECT_TRUE(row.locked);
        EXPECT_NE(row.answer, kPlaceholder);
    }
}

// HalfAMinute takes four minutes off 4:00 and lands on the shortest limit, 30 seconds.
// OneMinuteOneSecond is 4:00 - 3 minutes + 1 second = 61 seconds. The trailing spaces in the
// captions are part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Limits, TimeOut,
    ::testing::Values(
        TimeOutCase{"HalfAMinute",
                    {kLimitOn, steps(TimeStep::MinuteLess, 4)},
                    30,
                    "  Temps invertit:  30 segons            "},
        TimeOutCase{"FourMinutes", {kLimitOn}, 240, "  Temps invertit:  4 minuts             "},
        TimeOutCase{"OneMinuteOneSecond",
                    {kLimitOn, steps(TimeStep::MinuteLess, 3), steps(TimeStep::SecondMore, 1)},
                    61,
                    "  Temps invertit:  1 minut i 1 segon    "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Scores over a whole session -------------------------------------------------------------

struct ScoreCase {
    const char* name;
    std::vector<Action> actions;
    const char* caption;
    // The record's right and corrected counts, and the share right in thousandths.
    int rightCount, total, permil;
};

class SessionScores : public ::testing::TestWithParam<ScoreCase> {};

// A row once corrected counts in every later correction, whatever ends the session.
TEST_P(SessionScores, CoverEveryRowEverCorrected) {
    const ScoreCase& c = GetParam();
    // Every case ends, by a last correction, an early end or a time-out.
    const Drill drill = after(c.actions);
    EXPECT_EQ(drill.phase(), Phase::Ended);
    EXPECT_EQ(drill.session().scoreCaption(), c.caption);
    const SessionRecord record = drill.record();
    EXPECT_EQ(record.rightCount, c.rightCount);
    EXPECT_EQ(record.correctedCount, c.total);
    EXPECT_EQ(record.permil, c.permil);
}

// In the first case 40 right out of 41 is 975.6 thousandths, kept as 976 and shown as "97'6". In
// the second, rows 3 and 4 hold the placeholder and 3 + 10 rows are right; ending early still puts
// all 41 rows in the total, so 13/41 gives 317. In the third, 25/41 = 609.8 gives 610, and the
// caption drops the zero tenth and shows "61 %".
INSTANTIATE_TEST_SUITE_P(
    Sequences, SessionScores,
    ::testing::Values(ScoreCase{"QuestionMarkThenEveryOtherRow",
                                {kStart, answer(Op::AnswerQuestionMark, 0, 1), kCorrect,
                                 answer(Op::AnswerRight, 1, 40), kCorrect},
                                "40/41   (97'6 %)",
                                40,
                                41,
                                976},
                      ScoreCase{"QuestionMarkMoreAnswersThenEndEarly",
                                {kStart, answer(Op::AnswerQuestionMark, 3, 2),
                                 answer(Op::AnswerRight, 0, 3), kCorrect,
                                 answer(Op::AnswerRight, 5, 10), kCorrect, kEndEarly},
                                "13/41   (31'7 %)",
                                13,
                                41,
                                317},
                      ScoreCase{"QuestionMarkMoreAnswersThenTimeOut",
                                {kLimitOn, kStart, answer(Op::AnswerQuestionMark, 40, 1), kCorrect,
                                 answer(Op::AnswerRight, 0, 25), answer(Op::AnswerWrong, 25, 5),
                                 kCorrect, ticks(10), kTimeOut},
                                "25/41   (61 %)",
                                25,
                                41,
                                610}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- The record that is saved and printed ----------------------------------------------------

struct RecordCase {
    const char* name;
    std::vector<Action> actions;
    const char* timeSpent;
    // Whether the printed report carries the time-spent line.
    bool timeLine;
};

class SessionRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SessionRecords, CarryTheStateAsItEnded) {
    const RecordCase& c = GetParam();
    const Drill drill = after(c.actions);
    const SessionRecord record = drill.record();
    // 56 spaces separate the name part from the date part in the expected line.
    EXPECT_EQ(record.studentLine,
              "Nom i cognoms: Anna Vidal" + std::string(56, ' ') + "  Data: 12/12/2026");
    // The record's lines must be exactly what buildRecordLines makes from the rows as they ended.
    EXPECT_EQ(record.recordLines, buildRecordLines(drill.session().rows()));
    EXPECT_EQ(record.timeSpentText, c.timeSpent);
    EXPECT_EQ(drill.reportPrintsTimeLine(), c.timeLine);

    const ReportPage page = drill.report();
    // The flag and the printed page must agree; the page's operations are scanned for the "Temps
    // invertit:" text.
    const bool printsTimeLine = std::any_of(page.begin(), page.end(), [](const PrintOp& op) {
        return op.text.find("Temps invertit:") != std::string::npos;
    });
    EXPECT_EQ(printsTimeLine, c.timeLine);
}

// Without a limit the time is "0 segons" and the line is not printed, even after every row is
// corrected. With a limit the line is printed even at zero seconds, as in
// LimitEndedBeforeTheFirstTick. LimitTimedOut runs a 1:00 limit (4 - 3 minutes) to its end.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionRecords,
    ::testing::Values(RecordCase{"NoLimitEndedEarly",
                                 {kStart, answer(Op::AnswerRight, 0, 4), kEndEarly},
                                 "  Temps invertit:  0 segons",
                                 false},
                      RecordCase{"NoLimitAllCorrected",
                                 {kStart, answer(Op::AnswerRight, 0, 41), kCorrect},
                                 "  Temps invertit:  0 segons",
                                 false},
                      RecordCase{"LimitEndedEarlyAfterSixtyOneSeconds",
                                 {kLimitOn, kStart, ticks(61), kEndEarly},
                                 "  Temps invertit:  1 minut i 1 segon    ",
                                 true},
                      RecordCase{"LimitEndedBeforeTheFirstTick",
                                 {kLimitOn, kStart, kEndEarly},
                                 "  Temps invertit:  0 segons",
                                 true},
                      RecordCase{"LimitTimedOut",
                                 {kLimitOn, steps(TimeStep::MinuteLess, 3), kStart, kTimeOut,
                                  kCloseNotice},
                                 "  Temps invertit:  1 minut              ",
                                 true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Rows 0 and 21 both appear in the first record line: row 0's mark kCorrecte and row 21's typed
// wrong answer. The line ends in CRLF.
TEST(SessionRecord, CorrectionColumnsFollowTheRows) {
    const Drill drill =
        after({kStart, answer(Op::AnswerRight, 0, 1), answer(Op::AnswerWrong, 21, 1), kEndEarly});
    const RecordLines lines = drill.record().recordLines;
    EXPECT_NE(lines[0].find(std::string(kCorrecte)), std::string::npos);
    const ExerciseRow& wrong = drill.session().rows()[21];
    EXPECT_NE(lines[0].find(wrong.expected + "x"), std::string::npos);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 2), "\r\n");
}

TEST(Version, CaptionComesFromTheProjectVersion) {
    // The caption must carry the same leading version numbers as kProgramVersion.
    EXPECT_EQ(kVersionCaption, "Versió 1.1");
    EXPECT_TRUE(kProgramVersion.starts_with("1.1"));
}

}  // namespace
}  // namespace duruvu
