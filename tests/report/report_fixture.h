// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "files/session_record.h"

// Record lines written out here rather than taken from the files library, so that a fault
// there cannot hide one in the report.
namespace duruvu::testing {

inline std::size_t characters(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

inline std::string padded(std::string_view text, std::size_t width) {
    const std::size_t length = characters(text);
    return std::string(text) + std::string(length < width ? width - length : 0, ' ');
}

struct RowText {
    std::string prompt;
    std::string answer;
    std::string correction;
};

// The 57 characters before the "|" of a standard line.
inline std::string leftBody(int number, const RowText& row) {
    const std::string digits = std::to_string(number);
    return std::string(3 - digits.size(), ' ') + digits + "   " + padded(row.prompt, 17) +
           padded(row.answer, 17) + padded(row.correction, 17);
}

// The right half after "|  ", without its CR LF.
inline std::string rightBody(int number, const RowText& row) {
    return std::to_string(number) + "   " + padded(row.prompt, 17) + padded(row.answer, 17) +
           padded(row.correction, 18);
}

inline std::string recordLine(int left, const RowText& leftRow, const RowText& rightRow) {
    return leftBody(left, leftRow) + "|  " + rightBody(left + 21, rightRow) + "\r\n";
}

inline std::string lastRecordLine(const RowText& row) {
    return leftBody(21, row) + "|  \r\n";
}

inline const std::array<std::array<std::string_view, 2>, 41> kElements{{
    {"Alumini", "Al"}, {"Antimoni", "Sb"}, {"Arsènic", "As"}, {"Bari", "Ba"},    {"Beril·li", "Be"},
    {"Bor", "B"},      {"Brom", "Br"},     {"Cadmi", "Cd"},   {"Calci", "Ca"},   {"Carboni", "C"},
    {"Cesi", "Cs"},    {"Clor", "Cl"},     {"Cobalt", "Co"},  {"Coure", "Cu"},   {"Crom", "Cr"},
    {"Estany", "Sn"},  {"Estronci", "Sr"}, {"Ferro", "Fe"},   {"Fluor", "F"},    {"Fòsfor", "P"},
    {"Hidrogen", "H"}, {"Iode", "I"},      {"Liti", "Li"},    {"Magnesi", "Mg"}, {"Manganès", "Mn"},
    {"Mercuri", "Hg"}, {"Níquel", "Ni"},   {"Nitrogen", "N"}, {"Or", "Au"},      {"Oxigen", "O"},
    {"Plata", "Ag"},   {"Platí", "Pt"},    {"Plom", "Pb"},    {"Potassi", "K"},  {"Rubidi", "Rb"},
    {"Seleni", "Se"},  {"Silici", "Si"},   {"Sodi", "Na"},    {"Sofre", "S"},    {"Tel·luri", "Te"},
    {"Zinc", "Zn"},
}};

// Even rows ask a symbol, odd rows a name; the rows in wrongAnswers hold that answer instead.
inline RowText fixtureRow(int row) {
    const auto [name, symbol] = kElements[row];
    const bool asksSymbol = row % 2 == 0;
    const std::string expected(asksSymbol ? symbol : name);
    std::string answer = expected;
    if (row == 2) answer = "Sb";
    if (row == 4) answer = "B";
    if (row == 20) answer = "He";
    if (row == 25) answer = "Magnesi";
    if (row == 28) answer = "Ag";
    const bool correct = answer == expected;
    return {std::string(asksSymbol ? name : symbol), answer, correct ? "Correcte" : expected};
}

inline std::string fixtureStudentLine() {
    return "Nom i cognoms: " + padded("Núria Puig i Vallès", 66) + "  Data: 12/03/2024";
}

// Wrong: left of line 3, both halves of line 5, right of line 8, line 21.
inline SessionRecord fixtureSession() {
    SessionRecord record;
    record.studentLine = fixtureStudentLine();
    for (int k = 0; k < 20; ++k)
        record.recordLines[k] = recordLine(k + 1, fixtureRow(k), fixtureRow(k + 21));
    record.recordLines[20] = lastRecordLine(fixtureRow(20));
    record.timeSpentText = "  Temps invertit:  3 minuts i 25 segons ";
    record.rightCount = 36;
    record.correctedCount = 41;
    record.permil = 878;
    return record;
}

}  // namespace duruvu::testing
