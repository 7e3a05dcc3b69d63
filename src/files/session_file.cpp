// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/session_file.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "files/windows1252.h"
#include "quiz/catalogue.h"
#include "quiz/score.h"

namespace duruvu {

namespace {

constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kCarriageReturn = '\r';
constexpr std::uint8_t kLineFeed = '\n';
constexpr std::size_t kScrambleTail = 3;  // Decrypt leaves these in place; they carry nothing

// Every item, text or number, ends in CR then LF, the exact pair lineEnd demands when reading.
void appendLineEnd(Bytes& out) {
    out.push_back(kCarriageReturn);
    out.push_back(kLineFeed);
}

// An inner quote is doubled: written alone it would close the item early and make the whole
// file unreadable.
void appendText(Bytes& out, std::string_view utf8) {
    // The conversion comes before the doubling check; a quote is ASCII and keeps its byte through
    // it, so the text a"b is written as "a""b" followed by CR LF.
    out.push_back(kQuote);
    for (const char c : toWindows1252(utf8)) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == kQuote) {
            out.push_back(kQuote);
        }
        out.push_back(byte);
    }
    out.push_back(kQuote);
    appendLineEnd(out);
}

// std::to_string gives plain decimal with a leading '-' for negatives, so -5 is written as -5 CR
// LF, a form parseInt16 reads back.
void appendNumber(Bytes& out, std::int16_t value) {
    for (const char c : std::to_string(value)) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    appendLineEnd(out);
}

// A cursor over borrowed bytes: each call consumes one item and its CR LF by advancing pos_; after
// an error pos_ stays where the fault was found, and readItems stops using the reader.
class ItemReader {
  public:
    explicit ItemReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    SessionFileError text(std::string& out) {
        if (atEnd()) {
            return SessionFileError::CutShort;
        }
        if (bytes_[pos_] != kQuote) {
            return SessionFileError::MissingQuote;
        }
        ++pos_;
        std::string cp1252;
        // Each pass copies up to the next quote; a second quote right after it is an escaped one
        // and the loop goes on, while anything else ends the item. For "a""b" CR LF the passes
        // give a, then a quote, then b, and CR ends it.
        for (;;) {
            // Whole runs up to the next quote: a class of files is read in one go.
            const auto rest = bytes_.subspan(pos_);
            const auto quote = std::ranges::find(rest, kQuote);
            if (quote == rest.end()) {
                return SessionFileError::CutShort;
            }
            cp1252.append(rest.begin(), quote);
            pos_ += static_cast<std::size_t>(quote - rest.begin()) + 1;
            // A closing quote that is the last byte also breaks out here; lineEnd then reports
            // CutShort.
            if (atEnd() || bytes_[pos_] != kQuote) {
                break;
            }
            cp1252 += static_cast<char>(kQuote);  // a doubled quote stands for one quote
            ++pos_;
        }
        // The whole item is decoded once, after the doubled quotes have been undone.
        out = fromWindows1252(cp1252);
        return lineEnd();
    }

    SessionFileError number(std::int16_t& out) {
        const std::size_t start = pos_;
        // The value ends at the first CR or LF; a lone LF stops the scan and then fails in lineEnd
        // as MissingLineEnd.
        while (!atEnd() && bytes_[pos_] != kCarriageReturn && bytes_[pos_] != kLineFeed) {
            ++pos_;
        }
        if (atEnd()) {
            return SessionFileError::CutShort;
        }
        const std::span<const std::uint8_t> digits = bytes_.subspan(start, pos_ - start);
        // An empty line, a leading '+' or a space each give BadNumber.
        if (!parseInt16(digits, out)) {
            return SessionFileError::BadNumber;
        }
        return lineEnd();
    }

    bool atEnd() const { return pos_ >= bytes_.size(); }

  private:
    SessionFileError lineEnd() {
        // CR must come first and LF second; end of input is checked before each byte is read.
        for (const std::uint8_t expected : {kCarriageReturn, kLineFeed}) {
            if (atEnd()) {
                return SessionFileError::CutShort;
            }
            if (bytes_[pos_] != expected) {
                return SessionFileError::MissingLineEnd;
            }
            ++pos_;
        }
        return SessionFileError::None;
    }

    // An optional "-" and at least one digit, nothing else; the value must fit 16 bits.
    static bool parseInt16(std::span<const std::uint8_t> text, std::int16_t& out) {
        const bool negative = !text.empty() && text.front() == '-';
        if (negative) {
            text = text.subspan(1);
        }
        if (text.empty()) {
            return false;
        }
        // The negative limit is 32768, one more than the positive 32767, so -32768 parses while
        // 32768 does not.
        const int limit = negative ? -int{std::numeric_limits<std::int16_t>::min()}
                                   : int{std::numeric_limits<std::int16_t>::max()};
        int magnitude = 0;
        for (const std::uint8_t c : text) {
            if (c < '0' || c > '9') {
                return false;
            }
            magnitude = magnitude * 10 + (c - '0');
            // Checking after each digit keeps magnitude at most ten times a limit plus nine, well
            // inside int; leading zeros pass, so 007 gives 7 and -0 gives 0.
            if (magnitude > limit) {
                return false;
            }
        }
        out = static_cast<std::int16_t>(negative ? -magnitude : magnitude);
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Items 1 to 23 are texts, 24 to 26 numbers; the first fault stops the reading.
SessionFileError readItems(ItemReader& reader, SessionRecord& record) {
    // Pointers in file order: the student line, the record lines in array order, then the time
    // text. encodeSession writes in this same order.
    std::vector<std::string*> texts{&record.studentLine};
    for (std::string& line : record.recordLines) {
        texts.push_back(&line);
    }
    texts.push_back(&record.timeSpentText);
    for (std::string* text : texts) {
        if (const SessionFileError error = reader.text(*text); error != SessionFileError::None) {
            return error;
        }
    }
    for (std::int16_t* number : {&record.rightCount, &record.correctedCount, &record.permil}) {
        if (const SessionFileError error = reader.number(*number);
            error != SessionFileError::None) {
            return error;
        }
    }
    return SessionFileError::None;
}

// A chain of bounds: right 30 with corrected 35 meets the first part, while right 36 with
// corrected 35 fails; corrected may not exceed the catalogue's 41 elements.
bool scoresInRange(const SessionRecord& record) {
    return 0 <= record.rightCount && record.rightCount <= record.correctedCount &&
           record.correctedCount <= kElementCount && 0 <= record.permil &&
           record.permil <= kMaxPermil;
}

// A failed result carries a default record, never a partly filled one.
SessionFileResult failure(SessionFileError error) {
    return SessionFileResult{{}, error};
}

}  // namespace

Bytes encodeSession(const SessionRecord& record) {
    Bytes out;
    appendText(out, record.studentLine);
    for (const std::string& line : record.recordLines) {
        appendText(out, line);
    }
    appendText(out, record.timeSpentText);
    appendNumber(out, record.rightCount);
    appendNumber(out, record.correctedCount);
    appendNumber(out, record.permil);
    return out;
}

SessionFileResult decodeSession(std::span<const std::uint8_t> plain) {
    // The size is checked before any parsing, so an oversized buffer is refused without being
    // scanned.
    if (plain.size() > kMaxSessionFileSize) {
        return failure(SessionFileError::TooLarge);
    }
    ItemReader reader(plain);
    SessionRecord record;
    if (const SessionFileError error = readItems(reader, record); error != SessionFileError::None) {
        return failure(error);
    }
    // Bytes left after the last count are refused even when every item read correctly.
    if (!reader.atEnd()) {
        return failure(SessionFileError::TrailingData);
    }
    if (!scoresInRange(record)) {
        return failure(SessionFileError::ScoreOutOfRange);
    }
    return SessionFileResult{record, SessionFileError::None};
}

Bytes scrambledSessionFile(const SessionRecord& record) {
    Bytes bytes = encodeSession(record);
    Encrypt(bytes);
    return bytes;
}

SessionFileResult readScrambledSessionFile(std::span<const std::uint8_t> scrambled) {
    if (scrambled.size() > kMaxSessionFileSize) {
        return failure(SessionFileError::TooLarge);
    }
    // Decrypt works in place on a Bytes, so it gets a copy and the caller's span stays untouched.
    Bytes copy(scrambled.begin(), scrambled.end());
    Decrypt(copy);
    // With 3 bytes or fewer nothing is left to parse, and the empty span fails as CutShort; a
    // 100-byte file is parsed over its first 97 bytes.
    const std::size_t content = copy.size() > kScrambleTail ? copy.size() - kScrambleTail : 0;
    return decodeSession(std::span<const std::uint8_t>(copy).first(content));
}

std::string describe(SessionFileError error) {
    switch (error) {
        case SessionFileError::None:
            return "cap error";
        case SessionFileError::TooLarge:
            return "l'arxiu és massa gran";
        case SessionFileError::CutShort:
            return "l'arxiu està incomplet";
        case SessionFileError::MissingQuote:
            return "no és un arxiu de sessió";
        case SessionFileError::MissingLineEnd:
            return "no és un arxiu de sessió: falta un final de línia";
        case SessionFileError::BadNumber:
            return "no és un arxiu de sessió: un número no és vàlid";
        case SessionFileError::ScoreOutOfRange:
            return "puntuació fora de límits";
        case SessionFileError::TrailingData:
            return "no és un arxiu de sessió: hi ha dades després del final";
    }
    // Reached only for a value outside the named enumerators, for example one cast from an
    // integer.
    return "error desconegut";
}

}  // namespace duruvu
