// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/session_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "files/record_lines.h"
#include "fixture_sessions.h"

namespace duruvu {
namespace {

// Copies the characters of the text byte for byte into Bytes with no code page conversion, so a
// test can hand hand-written plain items straight to decodeSession.
Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The inverse of bytesOf: each byte becomes one char, so plain encoder output can be compared with
// std::string expectations.
std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Builds one text item as it lies in a plain file: the text between double quotes, then CR LF.
// Inner quotes are not doubled here, so only a text without a quote gives a valid item.
std::string quotedItem(std::string_view text) {
    return "\"" + std::string(text) + "\"\r\n";
}

// Only ASCII, so that its plain bytes can be written out by hand.
SessionRecord asciiRecord() {
    // Each record line carries its own CR LF, so inside its quoted item the line break comes just
    // before the closing quote.
    SessionRecord record;
    record.studentLine = buildStudentLine("Pere Mas", "01/02/2024");
    for (std::size_t i = 0; i < record.recordLines.size(); ++i) {
        // Numbering from i + 1 makes every line different, so an item written out of place would
        // not compare equal.
        record.recordLines[i] = std::to_string(i + 1) + "   Fe   Ferro   Correcte\r\n";
    }
    record.timeSpentText = "  Temps invertit:  12 segons";
    record.rightCount = 12;
    record.correctedCount = 15;
    // The three scores agree with one another: 12 right of 15 corrected is 800 per thousand.
    record.permil = 800;
    return record;
}

// Twenty-six items in all: the student line, the record lines, the time text, and then right,
// corrected and permil as bare numbers. Every item ends in CR LF, and nothing follows the last
// one.
TEST(EncodeSessionTest, WritesTheTwentySixItemsInOrder) {
    const SessionRecord record = asciiRecord();

    std::string expected = quotedItem(record.studentLine);
    for (const std::string& line : record.recordLines) {
        expected += quotedItem(line);
    }
    // The numbers are written in decimal with no quotes, unlike the 23 text items before them.
    expected += quotedItem(record.timeSpentText) + "12\r\n15\r\n800\r\n";
    EXPECT_EQ(textOf(encodeSession(record)), expected);
}

TEST(EncodeSessionTest, UncorrectedSessionHasZeroScoresAndExpectedAnswers) {
    const SessionRecord record = fixtures::uncorrectedSession();

    const std::string plain = textOf(encodeSession(record));

    // All three scores are written as 0, and the text item just before them ends in its closing
    // quote.
    EXPECT_TRUE(plain.ends_with("\"\r\n0\r\n0\r\n0\r\n"));
    // There are 23 quoted items (the student line, 21 record lines and the time text), and each
    // has an opening and a closing quote. A total of 46 also shows that no text in this fixture
    // holds an inner quote, which would be doubled.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '"'), 2 * 23);
    // Row 1 asks Al and was never answered: an empty answer column, then "Alumini".
    EXPECT_NE(plain.find("\"  1   Al" + std::string(32, ' ') + "Alumini"), std::string::npos);
    // Reading the plain bytes back must give the very same record, so an uncorrected session
    // survives a save unchanged.
    const SessionFileResult read = decodeSession(bytesOf(plain));
    ASSERT_TRUE(read.ok()) << describe(read.error);
    EXPECT_EQ(read.record, record);
}

// The record holds UTF-8 in memory, and encodeSession must turn each of its texts into single code
// page bytes.
TEST(EncodeSessionTest, TextsAreWrittenInWindows1252) {
    SessionRecord record = asciiRecord();
    record.studentLine = "Marcel·la Sanç";
    record.recordLines[4] = "Fòsfor\r\n";

    const Bytes plain = encodeSession(record);

    // The expected first item is written out byte for byte. The middle dot and the cedilla each
    // take one byte here, so the item is 18 bytes long where UTF-8 would have needed 20.
    const Bytes name = {'"', 'M', 'a', 'r', 'c', 'e',  'l', 0xB7, 'l',
                        'a', ' ', 'S', 'a', 'n', 0xE7, '"', '\r', '\n'};
    // The student line is the first item, so its bytes must begin the output.
    EXPECT_TRUE(std::equal(name.begin(), name.end(), plain.begin()));
    const Bytes line = {'"', 'F', 0xF2, 's', 'f', 'o', 'r', '\r', '\n', '"', '\r', '\n'};
    // The changed record line lies somewhere after the first item, so it is searched for instead
    // of compared at a fixed offset.
    EXPECT_NE(std::search(plain.begin(), plain.end(), line.begin(), line.end()), plain.end());
}

TEST(EncodeSessionTest, CharacterOutsideTheCodePageIsWrittenAsQuestionMark) {
    SessionRecord record = asciiRecord();
    // The letter with a diaeresis exists in the code page and the emoji does not.
    record.studentLine = "Nom i cognoms: Zoë 😀";

    // Encoding and then decoding shows the substitution: the diaeresis letter survives the trip,
    // and the emoji comes back as exactly one "?".
    const SessionFileResult read = decodeSession(encodeSession(record));

    ASSERT_TRUE(read.ok()) << describe(read.error);
    EXPECT_EQ(read.record.studentLine, "Nom i cognoms: Zoë ?");
}

TEST(EncodeSessionTest, InnerQuoteIsDoubledAndReadBackAsOne) {
    SessionRecord record = asciiRecord();
    record.studentLine = "Nom i cognoms: Joan \"Xic\" Pla";
    // A text made of one lone quote is the case where the doubled quote touches both enclosing
    // quotes, giving four quote characters in a row.
    record.timeSpentText = "\"";

    const Bytes plain = encodeSession(record);

    EXPECT_TRUE(textOf(plain).starts_with("\"Nom i cognoms: Joan \"\"Xic\"\" Pla\"\r\n"));
    // Anchoring on the previous CR LF and on the first number 12 proves that the four quotes make
    // up the whole time item.
    EXPECT_NE(textOf(plain).find("\r\n\"\"\"\"\r\n12\r\n"), std::string::npos);
    const SessionFileResult read = decodeSession(plain);
    ASSERT_TRUE(read.ok()) << describe(read.error);
    // The reader turns each doubled pair back into one quote, so the whole record compares equal.
    EXPECT_EQ(read.record, record);
}

TEST(SessionFileTest, FinishedSessionComesBackThroughScrambling) {
    const SessionRecord record = fixtures::finishedSession();

    Bytes bytes = encodeSession(record);
    // Encrypt works in place and makes the buffer longer. A copy of the scrambled bytes is kept to
    // check both the writer and the combined reader.
    Encrypt(bytes);
    const Bytes scrambled = bytes;
    // Decrypt also works in place and keeps the added length, so the buffer now holds the plain
    // bytes followed by three more.
    Decrypt(bytes);
    // The three bytes the scramble added come back as zeros and are not part of the items.
    ASSERT_EQ(bytes.size(), encodeSession(record).size() + 3);
    EXPECT_EQ(Bytes(bytes.end() - 3, bytes.end()), Bytes(3, 0));
    // Only the first size - 3 bytes are items. If the zeros were passed too, they would be bytes
    // after item 26 and would be refused as trailing data.
    const SessionFileResult direct = decodeSession(std::span(bytes).first(bytes.size() - 3));
    // readScrambledSessionFile unscrambles and decodes in one call, starting from the still
    // scrambled copy.
    const SessionFileResult combined = readScrambledSessionFile(scrambled);

    ASSERT_TRUE(direct.ok()) << describe(direct.error);
    EXPECT_EQ(direct.record, record);
    // scrambledSessionFile must match encodeSession followed by Encrypt, byte for byte.
    EXPECT_EQ(scrambledSessionFile(record), scrambled);
    ASSERT_TRUE(combined.ok()) << describe(combined.error);
    EXPECT_EQ(combined.record, record);
}

TEST(SessionFileTest, ReadingLeavesTheScrambledBytesUntouched) {
    const Bytes scrambled = scrambledSessionFile(fixtures::finishedSession());
    const Bytes before = scrambled;

    ASSERT_TRUE(readScrambledSessionFile(scrambled).ok());
    // The copy taken beforehand shows that reading did not unscramble the caller's buffer in
    // place.
    EXPECT_EQ(scrambled, before);
}

// The program never writes anything after item 26, so bytes there mean another file.
TEST(SessionFileTest, BytesAfterTheLastItemAreRefused) {
    Bytes plain = encodeSession(asciiRecord());
    // The extra bytes include a quote, a zero and 0xFF. They must be refused whatever they hold,
    // even when they look like the start of another item.
    plain.insert(plain.end(), {'"', 'x', 0x00, 0xFF});
    Bytes scrambled = plain;
    // Scrambling the same bytes checks that the combined reader also refuses them after
    // unscrambling.
    Encrypt(scrambled);

    EXPECT_EQ(decodeSession(plain).error, SessionFileError::TrailingData);
    // On refusal the record stays default-constructed instead of being partly filled.
    EXPECT_EQ(decodeSession(plain).record, SessionRecord{});
    EXPECT_EQ(readScrambledSessionFile(scrambled).error, SessionFileError::TrailingData);
}

// Small plain files: a student line S, 21 record lines R and a tail of items 23 to 26.
const std::string kRecordItems = [] {
    // kRecordLineCount identical record items, each "R" with its own CR LF inside the quotes.
    // Every small case shares them.
    std::string items;
    for (int i = 0; i < kRecordLineCount; ++i) {
        items += quotedItem("R\r\n");
    }
    return items;
}();
// A tail that passes every check: time text T, then 12 right of 15 corrected, at 800 per thousand.
const std::string kValidTail = quotedItem("T") + "12\r\n15\r\n800\r\n";

// withHead replaces only the student line item and withTail only items 23 to 26, so any error in a
// case comes from the part that was swapped in.
std::string withHead(std::string_view head) {
    return std::string(head) + kRecordItems + kValidTail;
}
std::string withTail(std::string_view tail) {
    return quotedItem("S") + kRecordItems + std::string(tail);
}

struct ReadCase {
    const char* name;
    std::string plain;
    SessionFileError error;
    // The name is what gtest prints when it shows a failing case.
    friend std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }
};

class DecodeSessionTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DecodeSessionTest, GivesTheExpectedResult) {
    // The bytes go in unscrambled, so each case tests the item syntax alone.
    const SessionFileResult read = decodeSession(bytesOf(GetParam().plain));
    EXPECT_EQ(read.error, GetParam().error) << describe(read.error);
    if (!read.ok()) {
        // This holds for every rejected case, not only the first failing item.
        EXPECT_EQ(read.record, SessionRecord{}) << "a rejected file gives no half-read record";
    }
}

// The accepted cases include empty texts, all-zero scores and the top limits of 41 of 41 at 1000.
// Numbers with leading zeros are also accepted and read as their decimal value, so "0800" is 800.
INSTANTIATE_TEST_SUITE_P(
    Accepted, DecodeSessionTest,
    testing::Values(
        ReadCase{"Small", withTail(kValidTail), SessionFileError::None},
        ReadCase{"EmptyTexts", withHead("\"\"\r\n"), SessionFileError::None},
        ReadCase{"AllZero", withTail("\"T\"\r\n0\r\n0\r\n0\r\n"), SessionFileError::None},
        ReadCase{"HighestScore", withTail("\"T\"\r\n41\r\n41\r\n1000\r\n"), SessionFileError::None},
        ReadCase{"LeadingZeros", withTail("\"T\"\r\n012\r\n015\r\n0800\r\n"),
                 SessionFileError::None}),
    [](const testing::TestParamInfo<ReadCase>& testCase) { return testCase.param.name; });

// A text item is read up to the next lone quote, which must be followed by CR LF. A number that
// does not fit in 16 signed bits is BadNumber, while -32768 parses and is then refused as a score.
// Running out of input is CutShort, even between CR and LF. In CutInsideRecordLine the 36 bytes
// are the 5-byte S item, four 7-byte R items, and 3 bytes of the fifth. Any byte after item 26,
// even a bare CR LF, is TrailingData.
INSTANTIATE_TEST_SUITE_P(
    Rejected, DecodeSessionTest,
    testing::Values(
        ReadCase{"NoOpeningQuote", withHead("S\"\r\n"), SessionFileError::MissingQuote},
        ReadCase{"NumberWhereTextBelongs", withTail("12\r\n12\r\n15\r\n800\r\n"),
                 SessionFileError::MissingQuote},
        ReadCase{"ClosingQuoteMissingMidFile", withHead("\"S\r\n"),
                 SessionFileError::MissingLineEnd},
        ReadCase{"ClosingQuoteNeverComes", withTail("\"T\r\n12\r\n15\r\n800\r\n"),
                 SessionFileError::CutShort},
        ReadCase{"UndoubledInnerQuote", withHead("\"Joan \"Xic\" Pla\"\r\n"),
                 SessionFileError::MissingLineEnd},
        ReadCase{"BlankAfterText", withHead("\"S\" \r\n"), SessionFileError::MissingLineEnd},
        ReadCase{"LineFeedOnly", withHead("\"S\"\n"), SessionFileError::MissingLineEnd},
        ReadCase{"NumberWithoutLineFeed", withTail("\"T\"\r\n12\r15\r\n800\r\n"),
                 SessionFileError::MissingLineEnd},
        ReadCase{"NumberWithLineFeedOnly", withTail("\"T\"\r\n12\n15\r\n800\r\n"),
                 SessionFileError::MissingLineEnd},
        ReadCase{"EmptyNumber", withTail("\"T\"\r\n\r\n15\r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"LeadingBlank", withTail("\"T\"\r\n 12\r\n15\r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"TrailingBlank", withTail("\"T\"\r\n12\r\n15 \r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"PlusSign", withTail("\"T\"\r\n+12\r\n15\r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"LoneMinus", withTail("\"T\"\r\n-\r\n15\r\n800\r\n"), SessionFileError::BadNumber},
        ReadCase{"QuotedNumber", withTail("\"T\"\r\n\"12\"\r\n15\r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"DecimalMark", withTail("\"T\"\r\n12\r\n15\r\n80'0\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"AboveSixteenBits", withTail("\"T\"\r\n12\r\n15\r\n32768\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"BelowSixteenBits", withTail("\"T\"\r\n-32769\r\n15\r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"HugeNumber", withTail("\"T\"\r\n99999999999999999999999\r\n15\r\n800\r\n"),
                 SessionFileError::BadNumber},
        ReadCase{"LowestSixteenBitValue", withTail("\"T\"\r\n-32768\r\n15\r\n800\r\n"),
                 SessionFileError::ScoreOutOfRange},
        ReadCase{"NegativeEncerts", withTail("\"T\"\r\n-1\r\n15\r\n800\r\n"),
                 SessionFileError::ScoreOutOfRange},
        ReadCase{"MoreRightThanCorrected", withTail("\"T\"\r\n16\r\n15\r\n800\r\n"),
                 SessionFileError::ScoreOutOfRange},
        ReadCase{"MoreRowsThanTheGrid", withTail("\"T\"\r\n12\r\n42\r\n800\r\n"),
                 SessionFileError::ScoreOutOfRange},
        ReadCase{"PermilAboveAThousand", withTail("\"T\"\r\n12\r\n15\r\n1001\r\n"),
                 SessionFileError::ScoreOutOfRange},
        ReadCase{"NegativePermil", withTail("\"T\"\r\n12\r\n15\r\n-1\r\n"),
                 SessionFileError::ScoreOutOfRange},
        ReadCase{"Empty", "", SessionFileError::CutShort},
        ReadCase{"CutInsideRecordLine", withHead("\"S\"\r\n").substr(0, 36),
                 SessionFileError::CutShort},
        ReadCase{"CutAfterARecordLine", quotedItem("S") + quotedItem("R\r\n"),
                 SessionFileError::CutShort},
        ReadCase{"CutBeforeLastNumber", withTail("\"T\"\r\n12\r\n15\r\n"),
                 SessionFileError::CutShort},
        ReadCase{"CutInsideLastNumber", withTail("\"T\"\r\n12\r\n15\r\n80"),
                 SessionFileError::CutShort},
        ReadCase{"CutBetweenCarriageReturnAndLineFeed", withTail("\"T\"\r\n12\r\n15\r\n800\r"),
                 SessionFileError::CutShort},
        ReadCase{"CutAfterClosingQuote", withTail("\"T\""), SessionFileError::CutShort},
        ReadCase{"ByteAfterTheLastItem", withTail(std::string(kValidTail) + "x"),
                 SessionFileError::TrailingData},
        ReadCase{"LineEndAfterTheLastItem", withTail(std::string(kValidTail) + "\r\n"),
                 SessionFileError::TrailingData},
        ReadCase{"SecondSessionAfterTheFirst", withTail(kValidTail) + withTail(kValidTail),
                 SessionFileError::TrailingData}),
    [](const testing::TestParamInfo<ReadCase>& testCase) { return testCase.param.name; });

TEST(DecodeSessionTest, RefusesAnythingLargerThanASessionFileCanBe) {
    Bytes plain = encodeSession(asciiRecord());
    // Blank padding up to kMaxSessionFileSize + 1 bytes is one byte over the limit.
    plain.resize(kMaxSessionFileSize + 1, ' ');

    EXPECT_EQ(decodeSession(plain).error, SessionFileError::TooLarge);
    // The plain bytes go to the scrambled reader here, and TooLarge still comes back, so the size
    // is checked before unscrambling or any syntax check.
    EXPECT_EQ(readScrambledSessionFile(plain).error, SessionFileError::TooLarge);
    plain.resize(kMaxSessionFileSize);
    // A file of exactly the limit passes the size check and fails only on the trailing blanks, so
    // the limit itself is allowed.
    EXPECT_EQ(decodeSession(plain).error, SessionFileError::TrailingData);
}

TEST(ReadScrambledSessionFileTest, PlainFileIsNotTakenForASessionFile) {
    const Bytes plain = encodeSession(asciiRecord());

    // Unscrambling bytes that were never scrambled gives MissingQuote, which describe words as
    // "not a session file".
    EXPECT_EQ(readScrambledSessionFile(plain).error, SessionFileError::MissingQuote);
}

TEST(ReadScrambledSessionFileTest, TooShortForAnyContentIsCutShort) {
    // Inputs of no bytes, one byte or four bytes all count as incomplete, never as a wrong file.
    for (const Bytes& scrambled : {Bytes{}, Bytes{0xDD}, Bytes{0xDD, 0x00, 0x00, 0x00}}) {
        EXPECT_EQ(readScrambledSessionFile(scrambled).error, SessionFileError::CutShort);
    }
}

TEST(ReadScrambledSessionFileTest, CutFileIsReportedAsCutAtEveryLength) {
    const Bytes whole = scrambledSessionFile(asciiRecord());

    // Every cut that drops at least four bytes must report CutShort; cuts of three bytes or fewer
    // are left out of this loop.
    for (std::size_t length = 0; length + 3 < whole.size(); ++length) {
        // The cast is needed because iterator arithmetic takes the signed difference type.
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_EQ(readScrambledSessionFile(cut).error, SessionFileError::CutShort)
            << "cut to " << length << " bytes";
    }
}

TEST(DescribeTest, EveryErrorHasItsOwnCatalanWords) {
    // These six errors are compared pairwise below, and four of them also have their exact Catalan
    // text fixed.
    const SessionFileError errors[] = {
        SessionFileError::TooLarge,     SessionFileError::CutShort,
        SessionFileError::MissingQuote, SessionFileError::MissingLineEnd,
        SessionFileError::BadNumber,    SessionFileError::ScoreOutOfRange,
    };
    EXPECT_EQ(describe(SessionFileError::TooLarge), "l'arxiu és massa gran");
    EXPECT_EQ(describe(SessionFileError::CutShort), "l'arxiu està incomplet");
    EXPECT_EQ(describe(SessionFileError::MissingQuote), "no és un arxiu de sessió");
    EXPECT_EQ(describe(SessionFileError::ScoreOutOfRange), "puntuació fora de límits");
    // Every ordered pair of different errors is checked, which makes 30 comparisons for six
    // errors.
    for (const SessionFileError a : errors) {
        for (const SessionFileError b : errors) {
            if (a != b) {
                EXPECT_NE(describe(a), describe(b));
            }
        }
    }
}

}  // namespace
}  // namespace duruvu
