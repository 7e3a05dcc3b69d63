// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "files/session_record.h"
#include "quiz/session.h"

namespace duruvu::bench {

// An answer for row that is right, or wrong when wrong is set.
std::string answerFor(const ExerciseRow& row, bool wrong);

// Whether the sample sessions answer row i wrongly: one row in five.
bool answeredWrongly(int row);

// A finished session of 41 rows, drawn from a fixed seed, answered as answeredWrongly says.
ExerciseRows finishedRows();

// What that session saves: student line, record lines, time text and score.
SessionRecord finishedRecord();

}  // namespace duruvu::bench
