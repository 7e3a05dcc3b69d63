// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/record_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fixture_sessions.h"

namespace duruvu {
namespace {

// Checks how record lines are laid out. Each text column is padded with blanks counted in
// characters rather than bytes. The correction column shows the label only for an exact "Correcte"
// and otherwise shows the expected answer. Line i holds row i on its left and row i + 21 on its
// right, after the separator "|  ". The left half is a 6-character number field and three 17-wide
// columns, 60 characters with the separator. The right half is a 5-character number field and
// columns of 17, 17 and 18. Longer texts are never cut and push the rest of the line right.
std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

// Sets only the four texts; kind, correctness and lock keep their defaults, which the layout
// doesn't read.
ExerciseRow row(std::string prompt, std::string answer, std::string correction,
                std::string expected) {
    ExerciseRow r;
    r.prompt = std::move(prompt);
    r.answer = std::move(answer);
    r.correction = std::move(correction);
    r.expected = std::move(expected);
    return r;
}

// The part of a line up to and including "|  ".
std::string leftHalf(const std::string& line) {
    // The + 3 takes in the bar and its two blanks, so a standard left half is 6 + 3 × 17 + 3 = 60
    // characters.
    return line.substr(0, line.find('|') + 3);
}

struct PadCase {
    const char* name;
    std::string text;
    int width;
    int expectedBlanks;
    friend std::ostream& operator<<(std::ostream& out, const PadCase& c) { return out << c.name; }
};

class BlanksToWidthTest : public testing::TestWithParam<PadCase> {};

TEST_P(BlanksToWidthTest, PadsToTheWidthInCharacters) {
    const PadCase& c = GetParam();
    EXPECT_EQ(blanksToWidth(c.text, c.width), blanks(c.expectedBlanks));
}

// Widths 17 and 18 are the middle and last columns. "Fòsfor" is 6 characters but 7 bytes, so it
// gets 11 blanks. A text as wide as or wider than the width gets none, never a negative count.
INSTANTIATE_TEST_SUITE_P(Pads, BlanksToWidthTest,
                         testing::Values(PadCase{"Symbol", "Fe", 17, 15},
                                         PadCase{"Empty", "", 17, 17},
                                         PadCase{"LastColumn", "Zinc", 18, 14},
                                         PadCase{"AccentCountsOnce", "Fòsfor", 17, 11},
                                         PadCase{"MiddleDotCountsOnce", "Beril·li", 17, 9},
                                         PadCase{"ExactlyFull", "Nitrogen Oxigen Or", 18, 0},
                                         PadCase{"Wider", "Plata / Argent / Or", 17, 0}),
                         [](const testing::TestParamInfo<PadCase>& testCase) {
                             return testCase.param.name;
                         });

struct CorrectionCase {
    const char* name;
    std::string correction;
    std::string expectedText;
    friend std::ostream& operator<<(std::ostream& out, const CorrectionCase& c) {
        return out << c.name;
    }
};

class CorrectionTextTest : public testing::TestWithParam<CorrectionCase> {};

TEST_P(CorrectionTextTest, IsCorrecteOnlyForAnExactCorrecteLabel) {
    const CorrectionCase& c = GetParam();
    EXPECT_EQ(correctionText(row("Fe", "Fluor", c.correction, "Ferro")), c.expectedText);
}

// Only the exact label counts. A different case, a trailing blank, an empty correction or the
// pupil's own answer all fall back to the expected answer "Ferro".
INSTANTIATE_TEST_SUITE_P(
    Labels, CorrectionTextTest,
    testing::Values(CorrectionCase{"Correct", "Correcte", "Correcte"},
                    CorrectionCase{"WrongShowsExpected", "Ferro", "Ferro"},
                    CorrectionCase{"LabelNotTheExpectedAnswer", "Fluor", "Ferro"},
                    CorrectionCase{"NeverCorrected", "", "Ferro"},
                    CorrectionCase{"OtherCase", "correcte", "Ferro"},
                    CorrectionCase{"TrailingBlank", "Correcte ", "Ferro"}),
    [](const testing::TestParamInfo<CorrectionCase>& testCase) { return testCase.param.name; });

TEST(BuildRecordLinesTest, PairsRowFourWithRowTwentyFiveByteForByte) {
    ExerciseRows rows = fixtures::uncorrectedRows();
    rows[4] = row("Fe", "Ferro", "Correcte", "Ferro");
    rows[25] = row("Zn", "", "", "Zinc");

    const RecordLines lines = buildRecordLines(rows);

    // Row 4 is numbered 5 and row 25 is numbered 26. The empty answer becomes 17 blanks, and
    // "Zinc" in the last column is padded to 18.
    const std::string expected = "  5   Fe" + blanks(15) + "Ferro" + blanks(12) + "Correcte" +
                                 blanks(9) + "|  " + "26   Zn" + blanks(15) + blanks(17) + "Zinc" +
                                 blanks(14) + "\r\n";
    EXPECT_EQ(lines[4], expected);
}

TEST(BuildRecordLinesTest, WrongAnswerRecordsTheAnswerAndTheExpectedAnswer) {
    ExerciseRows rows = fixtures::uncorrectedRows();
    rows[0] = row("Bari", "B", "Ba", "Ba");
    rows[21] = row("Fe", "Zinc", "Zinc?", "Ferro");

    const RecordLines lines = buildRecordLines(rows);

    EXPECT_EQ(lines[0], "  1   Bari" + blanks(13) + "B" + blanks(16) + "Ba" + blanks(15) +
                            "|  22   Fe" + blanks(15) + "Zinc" + blanks(13) + "Ferro" + blanks(13) +
                            "\r\n");
}

// "Argent / Plata / Or" is 19 characters, so "Correcte" follows it with no blank. "Nitrogen Oxigen
// O" is exactly 17, so "Ag" follows it directly. A correction that isn't the label still shows the
// expected "Ag".
TEST(BuildRecordLinesTest, LongTextsPushTheRestRightAndAreNeverCut) {
    ExerciseRows rows = fixtures::uncorrectedRows();
    rows[9] = row("Ag", "Argent / Plata / Or", "Correcte", "Plata / Argent");
    rows[30] = row("Plata / Argent", "Nitrogen Oxigen O", "Plata / Argent Or", "Ag");

    const RecordLines lines = buildRecordLines(rows);

    EXPECT_EQ(lines[9], " 10   Ag" + blanks(15) + "Argent / Plata / OrCorrecte" + blanks(9) +
                            "|  31   Plata / Argent" + blanks(3) + "Nitrogen Oxigen OAg" +
                            blanks(16) + "\r\n");
}

TEST(BuildRecordLinesTest, AccentedTextsArePaddedByCharacters) {
    ExerciseRows rows = fixtures::uncorrectedRows();
    rows[2] = row("P", "Fòsfor", "Correcte", "Fòsfor");

    const std::string line = buildRecordLines(rows)[2];

    // The prompt "P" is padded with 16 blanks, and the 6-character accented answer with 11.
    EXPECT_EQ(leftHalf(line),
              "  3   P" + blanks(16) + "Fòsfor" + blanks(11) + "Correcte" + blanks(9) + "|  ");
}

TEST(BuildRecordLinesTest, LastLineHasOnlyItsLeftHalf) {
    ExerciseRows rows = fixtures::uncorrectedRows();
    rows[20] = row("H", "Heli", "Hidrogen", "Hidrogen");

    const std::string line = buildRecordLines(rows)[20];

    // Row 20 has no partner, since 20 + 21 is past the last row, so the line ends with the
    // separator and the line break.
    EXPECT_EQ(line,
              " 21   H" + blanks(16) + "Heli" + blanks(13) + "Hidrogen" + blanks(9) + "|  \r\n");
}

TEST(BuildRecordLinesTest, EveryLineHasTheSameColumnsWithStandardTexts) {
    const RecordLines lines = buildRecordLines(fixtures::finishedRows());

    // The number field is right-aligned in three characters and followed by three blanks, e.g. "
    // 5   " and " 10   ". Right-hand numbers run from 22 to 41 and always have two digits.
    for (int i = 0; i < kRecordLineCount; ++i) {
        SCOPED_TRACE(i);
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const std::string left = leftHalf(line);
        EXPECT_EQ(characterCount(left), 60);
        EXPECT_EQ(left.substr(0, 6), (i + 1 < 10 ? "  " : " ") + std::to_string(i + 1) + "   ");
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        if (i < 20) {
            const std::string right = line.substr(left.size(), line.size() - left.size() - 2);
            // 57 characters: two digits, three blanks, then columns of 17, 17 and 18.
            EXPECT_EQ(characterCount(right), 2 + 3 + 17 + 17 + 18);
            EXPECT_EQ(right.substr(0, 5), std::to_string(i + 22) + "   ");
        }
    }
}

TEST(BuildRecordLinesTest, UncorrectedSessionRecordsExpectedAnswers) {
    const ExerciseRows rows = fixtures::uncorrectedRows();

    const RecordLines lines = buildRecordLines(rows);

    // With no answer and no correction, the third column already shows the expected answer, e.g.
    // "Alumini".
    EXPECT_EQ(lines[0], "  1   Al" + blanks(15) + blanks(17) + "Alumini" + blanks(10) +
                            "|  22   Iode" + blanks(13) + blanks(17) + "I" + blanks(17) + "\r\n");
}

}  // namespace
}  // namespace duruvu
