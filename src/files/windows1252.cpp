// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/windows1252.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "quiz/utf8.h"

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
        // Bytes outside 0x80..0x9F are their own code point, as in Latin-1; an unassigned one in
        // that range becomes U+FFFD.
        return mapped == kUnassigned ? kReplacementCharacter : mapped;
    }
    return byte;
}

std::optional<char> byteOf(char32_t codePoint) {
    // Code points up to 0xFF keep their value as the byte, except for 0x80..0x9F, which have no
    // byte here.
    if (codePoint <= 0xFF) {
        if (inHighControlRange(codePoint)) {
            return std::nullopt;  // C1 controls: those bytes mean other characters here
        }
        return static_cast<char>(codePoint);
    }
    // Above 0xFF, a linear search over the 32 entries: a match at index i gives byte 0x80 + i, so
    // index 3 gives 0x83. The zero markers cannot match, since the code point here exceeds 0xFF.
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == codePoint) {
            return static_cast<char>(kHighControlFirst + i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::optional<char32_t> codePoint = nextCodePoint(utf8, pos);
        // An undecodable sequence and an unmappable character each become one '?' byte; U+FFFD
        // from fromWindows1252 also comes back as '?'.
        const std::optional<char> byte = codePoint ? byteOf(*codePoint) : std::nullopt;
        out += byte.value_or(kUnmappable);
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    // This is only an estimate: each byte below 0x80 stays one byte, while each high byte grows to
    // two or three UTF-8 bytes.
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Runs of ASCII, most of a session file, are the same in both.
        const auto isHigh = [](char byte) { return static_cast<std::uint8_t>(byte) >= 0x80; };
        const auto high =
            std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end(), isHigh);
        const auto next = static_cast<std::size_t>(high - bytes.begin());
        out.append(bytes.substr(pos, next - pos));
        // No high byte is left: the ASCII tail has been copied and the loop ends.
        if (next == bytes.size()) break;
        appendUtf8(out, codePointOf(static_cast<std::uint8_t>(bytes[next])));
        pos = next + 1;
    }
    return out;
}

}  // namespace duruvu
