// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_session.h"

#include "clock/countdown.h"
#include "files/record_lines.h"

namespace duruvu::bench {

namespace {

// A fixed seed, so every call draws the same session.
constexpr std::uint64_t kSeed = 20240314;

Session correctedSession() {
    const UniformSource uniform = seededUniformSource(kSeed);
    // One seeded source feeds both the draw order and the start, so each call rebuilds an
    // identical corrected session.
    Session session = Session::start(drawOrder(uniform), Mode::Random, uniform);
    for (int i = 0; i < kElementCount; ++i) {
        session.setAnswer(i, answerFor(session.rows()[i], answeredWrongly(i)));
    }
    session.correct();
    return session;
}

}  // namespace

std::string answerFor(const ExerciseRow& row, bool wrong) {
    if (!wrong) return row.expected;
    // A wrong answer is the first choice that differs from the expected one. If none differs, the
    // expected answer is returned anyway.
    for (const std::string& choice : row.choices) {
        if (choice != row.expected) return choice;
    }
    return row.expected;
}

bool answeredWrongly(int row) {
    // Rows 4, 9, 14 and so on: one row in five.
    return row % 5 == 4;
}

ExerciseRows finishedRows() {
    return correctedSession().rows();
}

SessionRecord finishedRecord() {
    const Session session = correctedSession();
    SessionRecord record;
    record.studentLine = buildStudentLine("Marcel·la Puig i Sanç", "14/03/2024");
    record.recordLines = buildRecordLines(session.rows());
    record.timeSpentText = timeSpentCaption(3, 27);
    // The score fields are narrowed to 16 bits for the record.
    record.rightCount = static_cast<std::int16_t>(session.score().rightCount);
    record.correctedCount = static_cast<std::int16_t>(session.score().correctedCount);
    record.permil = static_cast<std::int16_t>(session.score().permil);
    return record;
}

}  // namespace duruvu::bench
