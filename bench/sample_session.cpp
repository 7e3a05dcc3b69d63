// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_session.h"

#include "clock/countdown.h"
#include "files/record_lines.h"

namespace duruvu::bench {

namespace {

constexpr std::uint64_t kSeed = 20240314;

Session correctedSession() {
    const UniformSource uniform = seededUniformSource(kSeed);
    Session session = Session::start(drawOrdre(uniform), Mode::Random, uniform);
    for (int i = 0; i < kElementCount; ++i) {
        session.setAnswer(i, answerFor(session.rows()[i], answeredWrongly(i)));
    }
    session.Corregir();
    return session;
}

}  // namespace

std::string answerFor(const ExerciseRow& row, bool wrong) {
    if (!wrong) return row.expected;
    for (const std::string& choice : row.choices) {
        if (choice != row.expected) return choice;
    }
    return row.expected;
}

bool answeredWrongly(int row) {
    return row % 5 == 4;
}

ExerciseRows finishedRows() {
    return correctedSession().rows();
}

SessionRecord finishedRecord() {
    const Session session = correctedSession();
    SessionRecord record;
    record.Linia_Nom_Data = Linia_Nom_Data("Marcel·la Puig i Sanç", "14/03/2024");
    record.registres = Generar_registres(session.rows());
    record.Text_Temps_Invertit = timeSpentCaption(3, 27);
    record.Encerts = static_cast<std::int16_t>(session.score().Encerts);
    record.Total_Corregits = static_cast<std::int16_t>(session.score().Total_Corregits);
    record.Permil = static_cast<std::int16_t>(session.score().Permil);
    return record;
}

}  // namespace duruvu::bench
