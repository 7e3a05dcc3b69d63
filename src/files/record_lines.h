// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "files/session_record.h"
#include "quiz/session.h"

namespace duruvu {

// Blanks that pad text to width characters; none when the text is as wide or wider.
std::string Llargada_Blancs(std::string_view text, int width);

// "Correcte" when the row's correction label reads "Correcte", else the expected answer.
std::string correctionText(const ExerciseRow& row);

// The 21 fixed-width record lines of the grid: rows 0..20 on the left, 21..40 on the right.
Registres Generar_registres(const ExerciseRows& rows);

}  // namespace duruvu
