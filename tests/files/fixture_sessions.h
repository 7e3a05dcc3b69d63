// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/session_record.h"
#include "quiz/session.h"

namespace duruvu::fixtures {

// Catalogue order, symbol and name questions alternating; nothing answered or corrected.
ExerciseRows uncorrectedRows();

// Every row corrected: most right, every fifth one wrong, one silver row answered with the
// reversed name.
ExerciseRows finishedRows();

// A pupil with an accented name, a finished session and its real score (33 of 41).
SessionRecord finishedSession();

// The same pupil saving before any correction.
SessionRecord uncorrectedSession();

// A finished session whose score claims more right answers than were corrected.
SessionRecord impossibleScoreSession();

}  // namespace duruvu::fixtures
