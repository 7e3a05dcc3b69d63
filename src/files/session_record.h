// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "quiz/session.h"

namespace duruvu {

inline constexpr int kRecordLineCount = kLeftColumnRows;

// Registres slots 0..20: record line k + 1, each ending in CR LF.
using Registres = std::array<std::string, kRecordLineCount>;

// What a saved session file holds and what the printed report reads. Texts are UTF-8 here;
// the file holds them in Windows-1252.
struct SessionRecord {
    std::string Linia_Nom_Data;
    Registres registres{};
    std::string Text_Temps_Invertit;
    std::int16_t Encerts = 0;
    std::int16_t Total_Corregits = 0;
    std::int16_t Permil = 0;
    friend bool operator==(const SessionRecord&, const SessionRecord&) = default;
};

}  // namespace duruvu
