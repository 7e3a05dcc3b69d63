// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/score.h"

#include <cmath>

namespace duruvu {

// Rounds rightCount / total × 1000 to the nearest whole permil by hand, so that an exact half goes
// to the even neighbour instead of away from zero.
int permilOf(int rightCount, int total) {
    // A zero or negative total gives 0 rather than a division by zero.
    if (total <= 0) return 0;
    const double exact = static_cast<double>(rightCount) / total * 1000.0;
    const double whole = std::floor(exact);
    const double fraction = exact - whole;
    if (fraction > 0.5) return static_cast<int>(whole) + 1;
    if (fraction < 0.5) return static_cast<int>(whole);
    // An exact half: 3 of 16 gives 187.5 and goes up to 188, while 1 of 16 gives 62.5 and stays at
    // 62.
    const int w = static_cast<int>(whole);
    return (w % 2 == 0) ? w : w + 1;
}

std::string percentText(int permil) {
    if (permil >= 1000) return "100";
    if (permil <= 0) return "0";
    const std::string digits = std::to_string(permil);
    // Below 10 the digits hold only the tenth, so the substring on the next line would be empty;
    // the whole part is written as 0.
    if (permil < 10) return "0'" + digits;
    // A percent is ten permil, so every digit but the last is the whole percent: 423 gives "42"
    // and the tenth '3'.
    const std::string whole = digits.substr(0, digits.size() - 1);
    const char tenth = digits.back();
    return tenth == '0' ? whole : whole + "'" + tenth;
}

std::string markText(int permil) {
    // A saved file is range-checked when read; anything else still gets a plain rendering.
    long long value = permil;
    std::string sign;
    if (value < 0) {
        sign = "-";
        // value is long long, so negating the smallest int does not overflow.
        value = -value;
    }
    // 100 permil make one point of the mark: 805 gives whole 8 and hundredths 5, written "8'05"
    // because the tens digit is always written.
    const long long whole = value / 100;
    const long long hundredths = value % 100;
    std::string text = sign + std::to_string(whole);
    if (hundredths == 0) return text;
    text += "'";
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    return text;
}

std::string scoreText(int rightCount, int total, int permil) {
    // With 7, 8 and 875 this gives "7/8   (87'5 %)".
    return std::to_string(rightCount) + "/" + std::to_string(total) + "   (" + percentText(permil) +
           " %)";
}

}  // namespace duruvu
