// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "clock/countdown.h"
#include "clock/time_limit.h"
#include "files/session_record.h"
#include "quiz/catalogue.h"
#include "quiz/session.h"
#include "report/report.h"

namespace duruvu {

// Where the one session of a program run stands; it only ever moves forward.
enum class Phase { Settings, Running, Ended };

// The four buttons beside the time limit: ">>", "<<", ">" and "<".
enum class TimeStep { MinuteMore, MinuteLess, SecondMore, SecondLess };

// What the pupil may do now. The window shows and enables its controls from this alone.
struct AllowedActions {
    bool start = false;          // name, date, mode, the time-limit box and Començar
    bool stepTimeLimit = false;  // the four step buttons: before the start, with the limit on
    bool openSaved = false;      // print a saved session file: only before the start
    bool switchViews = false;    // the about view and back: once a session has started
    bool correct = false;
    bool endEarly = false;
    bool print = false;  // every row corrected, and a time-out's notice closed
    bool save = false;   // as print, until a save has succeeded
    friend bool operator==(const AllowedActions&, const AllowedActions&) = default;
};

enum class TickResult {
    Ignored,   // no clock runs: no limit, not started, or already ended
    Counted,   // one second less to go, one more spent
    TimedOut,  // reported once: the session has ended as a time-out ends it
};

// The flow of one drill session: the time-limit settings, the session and its countdown. It
// asks nothing and reads no clock, disk or widget; the window asks the pupil's questions, feeds
// in the answers and the ticks, and shows what this holds. An operation that is not allowed in
// the current phase changes nothing and returns false (or TickResult::Ignored).
class Drill {
  public:
    Phase phase() const { return phase_; }
    AllowedActions allowed() const;
    // The one-second clock runs: a session with the limit on, not yet ended.
    bool clockRunning() const { return phase_ == Phase::Running && limitOn_; }

    // Time-limit settings, 4:00 and off at first; locked once the session starts.
    bool timeLimitOn() const { return limitOn_; }
    bool setTimeLimitOn(bool on);
    TimeLimit timeLimit() const { return limit_; }
    // One step within 0:30 to 59:59; only while the limit is on.
    bool stepTimeLimit(TimeStep step);

    // Starts the session: draws the order of the elements and then the kinds of the rows from
    // `uniform`, fills the 41 rows by mode, builds the student line from name and date and, with
    // the limit on, starts the countdown. Only once per run; the window has asked about an empty
    // name or a future date before calling it.
    bool start(Mode mode, std::string_view name, std::string_view date,
               const UniformSource& uniform);

    // The pupil's text in an open row while the session runs.
    bool setAnswer(int row, std::string text);

    // Corrects every answered row; correcting the last open row ends the session.
    bool correct();

    // Ends the session: every unanswered row gets "?" and counts wrong, every row is corrected,
    // and the time spent so far is kept. The window has asked the pupil before calling it.
    bool endEarly();

    // One second of the clock. At zero it ends the session as a time-out: "?" in every
    // unanswered row, every row corrected, timedOut set, the time spent kept; print and save
    // wait until the window reports the notice closed.
    TickResult tick();

    // The time-out's notice "S'ha acabat el temps!" was closed.
    bool acknowledgeTimeOut();
    bool timeOutNoticePending() const { return timeOutNoticePending_; }

    // A save succeeded: the session is not offered for saving again.
    bool markSaved();
    bool saved() const { return saved_; }

    const Session& session() const { return session_; }
    // Remaining time, time spent and its caption, the red zone and timedOut.
    const Countdown& countdown() const { return countdown_; }
    bool timedOut() const { return countdown_.timedOut; }
    // The student line as built at the start.
    const std::string& studentLine() const { return studentLine_; }
    // The time spent as saved: the design caption without a limit, else the last one shown.
    const std::string& timeSpentText() const { return countdown_.timeSpentCaption; }

    // What Guardar writes and Imprimir prints, built from the state as it is now.
    SessionRecord record() const;
    // The report has its time line only when the session ran with a limit.
    bool reportPrintsTimeLine() const { return limitOn_; }
    ReportPage report() const;

  private:
    void finish();

    Phase phase_ = Phase::Settings;
    bool limitOn_ = false;
    TimeLimit limit_{};
    Session session_;
    Countdown countdown_;
    std::string studentLine_;
    bool timeOutNoticePending_ = false;
    bool saved_ = false;
};

}  // namespace duruvu
