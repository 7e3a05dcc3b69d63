// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/utf8.h"

#include <algorithm>
#include <cstdint>

namespace duruvu {

namespace {

// The default range is any continuation byte; nextCodePoint narrows it for the second byte after
// some leads.
bool isContinuation(std::uint8_t byte, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
    return byte >= low && byte <= high;
}

// Unicode's bidirectional control characters: they turn the text around them, so a name could
// show as another (a ".tlx" read backwards, a column's text moved).
bool isBidiControl(char32_t codePoint) {
    return codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool isControl(char32_t codePoint) {
    // Below 0x20 is C0; 0x7F to 0x9F are DEL and C1.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || isBidiControl(codePoint);
}

}  // namespace

bool isContinuationByte(char c) {
    // A continuation byte has 10 in its top two bits.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int characterCount(std::string_view utf8) {
    // Each lead or ASCII byte starts a character; a stray continuation byte in ill-formed text
    // adds nothing.
    return static_cast<int>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuationByte(c); }));
}

// Each step passes one byte and the continuation bytes after it: in "àb", à takes two bytes, so
// character 1 starts at byte 2.
std::size_t byteOffset(std::string_view utf8, std::size_t chars) {
    std::size_t offset = 0;
    for (std::size_t n = 0; n < chars && offset < utf8.size(); ++n) {
        ++offset;
        while (offset < utf8.size() && isContinuationByte(utf8[offset])) ++offset;
    }
    return offset;
}

std::string_view characters(std::string_view utf8, std::size_t first, std::size_t count) {
    // The second offset counts from the start of rest, not of utf8.
    const std::string_view rest = utf8.substr(byteOffset(utf8, first));
    return rest.substr(0, byteOffset(rest, count));
}

std::string_view lastCharacters(std::string_view utf8, std::size_t count) {
    std::size_t begin = utf8.size();
    for (std::size_t n = 0; n < count && begin > 0; ++n) {
        // The do-while moves back at least one byte, then past continuation bytes to the
        // character's first byte; a count of 0 gives an empty view at the end.
        do --begin;
        while (begin > 0 && isContinuationByte(utf8[begin]));
    }
    return utf8.substr(begin);
}

std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& pos) {
    // pos must be below utf8.size(): the lead byte is read unchecked, and pos passes it before any
    // test, so a failure always moves at least one byte.
    const auto lead = static_cast<std::uint8_t>(utf8[pos++]);
    if (lead < 0x80) return lead;
    int trailing = 0;
    char32_t value = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    // Leads 0xC0 and 0xC1 could only start overlong forms; they, lone continuation bytes and 0xF5
    // upwards give nothing.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        // The lead keeps its payload bits and each continuation byte adds six: "é" is C3 A9, so
        // 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        value = lead & 0x0F;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        secondHigh = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        value = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < trailing; ++i) {
        // A sequence cut short by the end gives nothing, with pos after the bytes already taken.
        if (pos >= utf8.size()) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(utf8[pos]);
        const bool valid =
            i == 0 ? isContinuation(byte, secondLow, secondHigh) : isContinuation(byte);
        // The failing byte is not consumed, so the next call reads it as a new lead.
        if (!valid) return std::nullopt;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

std::string_view trimBlanks(std::string_view text) {
    // Only the space character counts as a blank; text of blanks only gives an empty view.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One to four bytes by the size of the code point: 0xE9 gives C3 A9.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string withoutControlCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> codePoint = nextCodePoint(utf8, pos);
        // An ill-formed sequence gives no code point and is copied byte for byte; only a
        // well-formed control character is dropped.
        if (codePoint && isControl(*codePoint)) continue;
        out.append(utf8.substr(start, pos - start));
    }
    return out;
}

}  // namespace duruvu
