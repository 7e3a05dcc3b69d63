// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "files/scramble.h"
#include "files/session_record.h"

namespace duruvu {

// A session file is a few kilobytes; anything far larger is not one and is not read.
inline constexpr std::size_t kMaxSessionFileSize = std::size_t{1} << 20;

enum class SessionFileError {
    None,
    TooLarge,
    CutShort,         // the bytes end before item 26 is complete, also inside a text item
    MissingQuote,     // a text item does not start with '"'
    MissingLineEnd,   // an item is not followed by CR LF
    BadNumber,        // an integer item is not a plain decimal 16-bit number
    ScoreOutOfRange,  // not 0 <= Encerts <= correctedCount <= 41, 0 <= Permil <= 1000
    TrailingData,     // bytes follow item 26: the program never writes them
};

struct SessionFileResult {
    SessionRecord record;
    SessionFileError error = SessionFileError::None;
    bool ok() const { return error == SessionFileError::None; }
};

// The 26 items, plain (before scrambling). An inner '"' is written doubled.
Bytes encodeSession(const SessionRecord& record);
// Reads exactly the 26-item layout and nothing after it.
SessionFileResult decodeSession(std::span<const std::uint8_t> plain);

// What Save writes: encodeSession, then Encrypt.
Bytes scrambledSessionFile(const SessionRecord& record);
// Decrypt a copy, then decodeSession on all but its 3 trailing bytes; the bytes given are never
// changed. A file cut short still unscrambles exactly up to where it was cut.
SessionFileResult readScrambledSessionFile(std::span<const std::uint8_t> scrambled);

// A few Catalan words naming the error, for messages that list several files.
std::string describe(SessionFileError error);

}  // namespace duruvu
