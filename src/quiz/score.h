// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace duruvu {

// From half the answers right the score shows in blue, on screen and on paper; below, in red.
inline constexpr int kGoodScorePermil = 500;
constexpr bool isGoodScore(int permil) {
    return permil >= kGoodScorePermil;
}

inline constexpr int kMaxPermil = 1000;
// A mark read from elsewhere, within 0..kMaxPermil.
constexpr int clampedPermil(int permil) {
    return permil < 0 ? 0 : permil > kMaxPermil ? kMaxPermil : permil;
}

// Encerts / total x 1000 in double precision, halves rounded to even (1 of 16 -> 62).
int permilOf(int rightCount, int total);

// The percentage to one decimal with the apostrophe as decimal mark, a zero tenth left out:
// 857 -> "85'7", 850 -> "85", 5 -> "0'5", 1000 -> "100", 0 -> "0".
std::string percentText(int permil);

// The mark out of 10: 857 -> "8'57", 850 -> "8'5", 800 -> "8", 85 -> "0'85", 5 -> "0'05".
std::string markText(int permil);

// "c/t   (p %)", shown on screen and printed on the report.
std::string scoreText(int rightCount, int total, int permil);

}  // namespace duruvu
