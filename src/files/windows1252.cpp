// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/windows1252.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace duruvu {

namespace {

constexpr char kUnmappable = '?';
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kUnassigned = 0;

// Bytes 0x80..0x9F are where the code page departs from Latin-1; 0 marks the five unassigned.
constexpr std::array<char32_t, 32> kHighControlRange = {
    0x20AC,      kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,
    kUnassigned, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,
};

constexpr std::uint8_t kHighControlFirst = 0x80;
constexpr std::uint8_t kHighControlLast = 0x9F;

bool inHighControlRange(char32_t codePoint) {
    return codePoint >= kHighControlFirst && codePoint <= kHighControlLast;
}

char32_t codePointOf(std::uint8_t byte) {
    if (inHighControlRange(byte)) {
        const char32_t mapped = kHighControlRange[byte - kHighControlFirst];
        return mapped == kUnassigned ? kReplacementCharacter : mapped;
    }
    return byte;
}

std::optional<char> byteOf(char32_t codePoint) {
    if (codePoint <= 0xFF) {
        if (inHighControlRange(codePoint)) {
            return std::nullopt;  // C1 controls: those bytes mean other characters here
        }
        return static_cast<char>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == codePoint) {
            return static_cast<char>(kHighControlFirst + i);
        }
    }
    return std::nullopt;
}

bool isContinuation(std::uint8_t byte, std::uint8_t low = 0x80, std::uint8_t high = 0xBF) {
    return byte >= low && byte <= high;
}

// Decodes one well-formed UTF-8 sequence at pos and moves past it. An ill-formed one gives
// nothing and moves past its longest valid prefix (at least one byte), so that each broken
// sequence stands for a single unknown character.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(utf8[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int trailing = 0;
    char32_t value = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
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
        if (pos >= utf8.size()) {
            return std::nullopt;
        }
        const auto byte = static_cast<std::uint8_t>(utf8[pos]);
        const bool valid =
            i == 0 ? isContinuation(byte, secondLow, secondHigh) : isContinuation(byte);
        if (!valid) {
            return std::nullopt;
        }
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Every code point of the code page lies in the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::optional<char32_t> codePoint = nextCodePoint(utf8, pos);
        const std::optional<char> byte = codePoint ? byteOf(*codePoint) : std::nullopt;
        out += byte.value_or(kUnmappable);
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        appendUtf8(out, codePointOf(static_cast<std::uint8_t>(byte)));
    }
    return out;
}

}  // namespace duruvu
