// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_csv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "clock/countdown.h"
#include "quiz/session.h"
#include "report/report.h"

namespace duruvu {
namespace {

struct SplitCase {
    const char* label;
    std::string line;
    StudentLine expected;
};

class SplitStudentLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitStudentLine, GivesNameAndDateWithoutPadding) {
    // The name and the date must come back as they were given, with no pad.
    const StudentLine got = splitStudentLine(GetParam().line);
    EXPECT_EQ(got.name, GetParam().expected.name);
    EXPECT_EQ(got.date, GetParam().expected.date);
}

INSTANTIATE_TEST_SUITE_P(
    StudentLines, SplitStudentLine,
    ::testing::Values(SplitCase{"Padded",
                                buildStudentLine("Núria Çà i Puig", "14/03/2024"),
                                {"Núria Çà i Puig", "14/03/2024"}},
                      SplitCase{"NameHoldsTheMarker",
                                buildStudentLine("Anna  Data: 1/1/2000", "2/2/2024"),
                                {"Anna  Data: 1/1/2000", "2/2/2024"}},
                      SplitCase{"NameWiderThanThePad",
                                buildStudentLine(std::string(70, 'x'), "3/3/2024"),
                                {std::string(70, 'x'), "3/3/2024"}},
                      SplitCase{"NoDate", "Nom i cognoms: Pere Vila   ", {"Pere Vila", ""}},
                      SplitCase{"EmptyName", buildStudentLine("", "4/4/2024"), {"", "4/4/2024"}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

struct FieldCase {
    const char* label;
    std::string text;
    std::string expected;
};

class CsvField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, QuotesOnlyWhatNeedsIt) {
    // A field is quoted only when it holds a comma, a quote, CR or LF. Inner quotes are doubled,
    // and the empty text stays empty.
    EXPECT_EQ(csvField(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(CsvFields, CsvField,
                         ::testing::Values(FieldCase{"Plain", "Marcel·la Sanç", "Marcel·la Sanç"},
                                           FieldCase{"Empty", "", ""},
                                           FieldCase{"Comma", "Puig, Anna", "\"Puig, Anna\""},
                                           FieldCase{"Quote", "Anna \"la Rossa\"",
                                                     "\"Anna \"\"la Rossa\"\"\""},
                                           FieldCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                                           FieldCase{"LineFeed", "a\nb", "\"a\nb\""}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// Only the student line and the time text are set; all counts keep their default values.
SessionRecord sessionWithTime(std::string timeText) {
    SessionRecord record;
    record.studentLine = buildStudentLine("Pere", "1/1/2024");
    record.timeSpentText = std::move(timeText);
    return record;
}

// What the report prints after "Temps invertit: ", or nothing when it prints no time line.
std::string reportTimeText(const SessionRecord& record) {
    // The report is built with or without a time line, as savedSessionHasTimeLine decides for this
    // record.
    const ReportPage page = buildReport(record, savedSessionHasTimeLine(record));
    // i + 2 < size keeps page[i + 2] in range. The time value is the second op after its caption.
    for (std::size_t i = 0; i + 2 < page.size(); ++i) {
        if (page[i].kind == PrintOp::Kind::Print &&
            page[i].text == "                Temps invertit: ") {
            return page[i + 2].text;
        }
    }
    return {};
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Trims both ends, so it strips the padding around the printed time.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST(TimeSpentField, IsTheReportTimeLineWithoutBlanks) {
    for (const auto& [m, s] : {std::pair{0, 7}, {1, 0}, {3, 12}, {12, 34}, {59, 59}}) {
        const SessionRecord record = sessionWithTime(timeSpentCaption(m, s));
        const std::string printed = reportTimeText(record);
        ASSERT_FALSE(printed.empty()) << m << ":" << s;
        // The CSV field must equal the printed time text without its blanks.
        EXPECT_EQ(timeSpentField(record), trimmed(printed)) << m << ":" << s;
    }
    EXPECT_EQ(timeSpentField(sessionWithTime(timeSpentCaption(3, 12))), "3 minuts i 12 segons");
}

TEST(TimeSpentField, CountsCharactersNotBytes) {
    std::string accents;
    // 21 two-byte characters follow three ASCII ones. The expected field drops the first three
    // characters and keeps all 21 accented ones, which only holds when positions count characters.
    for (int i = 0; i < 21; ++i) accents += "à";
    EXPECT_EQ(timeSpentField(sessionWithTime("abc" + accents)), accents);
}

TEST(TimeSpentField, IsEmptyWhenTheSessionHadNoTimeLimit) {
    // The design placeholder and an empty text both give an empty field.
    EXPECT_EQ(timeSpentField(sessionWithTime(std::string(kTimeSpentDesignText))), "");
    EXPECT_EQ(timeSpentField(sessionWithTime("")), "");
}

SessionRecord scoredSession(std::string name, std::int16_t rightCount, std::int16_t total,
                            std::int16_t permil) {
    SessionRecord record = sessionWithTime(timeSpentCaption(3, 12));
    record.studentLine = buildStudentLine(name, "14/03/2024");
    record.rightCount = rightCount;
    record.correctedCount = total;
    record.permil = permil;
    return record;
}

TEST(SummaryCsv, WritesHeaderAndOneQuotedRowPerSession) {
    const std::string csv =
        std::string(kClassCsvHeaderLine) +
        classCsvRow("joan.tlx", scoredSession("Puig, \"la Marieta\" Sanç", 20, 30, 667)) +
        classCsvRow("pere.tlx", sessionWithTime(std::string(kTimeSpentDesignText)));
    // Rows end in CRLF. Permil 667 prints as 66'7 percent and a 6'67 mark. The unscored session
    // gives zeros and an empty time cell.
    EXPECT_EQ(csv,
              "arxiu,nom,data,encerts,total,permil,percentatge,nota,temps\r\n"
              "joan.tlx,\"Puig, \"\"la Marieta\"\" Sanç\",14/03/2024,20,30,667,66'7,6'67,"
              "3 minuts i 12 segons\r\n"
              "pere.tlx,Pere,1/1/2024,0,0,0,0,0,\r\n");
}

TEST(SummaryCsv, KeepsATypedFormulaFromRunningInASpreadsheet) {
    // A name starting with =, + , - or @ gets an apostrophe in front before CSV quoting.
    for (const std::string name : {"=HYPERLINK(\"x\")", "+34", "-1", "@SUM(A1)"}) {
        const std::string csv = classCsvRow("a.tlx", scoredSession(name, 41, 41, 1000));
        const std::string row = "a.tlx," + csvField("'" + name) + ",14/03/2024,";
        EXPECT_NE(csv.find(row), std::string::npos) << csv;
    }
}

// A crafted session file may hold anything in any text; the row must neither run a formula in
// a spreadsheet nor carry a terminal escape or a NUL.
TEST(SummaryRow, TextsLoseControlCharactersAndNeverStartAFormula) {
    struct Case {
        const char* name;
        std::string fileName;
        std::string pupil;
        std::string timeText;
        std::string row;
    };
    const std::string time = timeSpentCaption(3, 12);
    // Blanks and a tab before a time formula are dropped and the apostrophe is added. Escape, NUL
    // and BEL bytes vanish and the printable rest stays. A control byte before a sign is removed
    // first, so the sign still gets the apostrophe.
    const std::vector<Case> cases = {
        {"time column formula", "a.tlx", "Anna", "    =HYPERLINK(\"x\")",
         "a.tlx,Anna,14/03/2024,41,41,1000,100,10,\"'=HYPERLINK(\"\"x\"\")\"\r\n"},
        {"time column after blanks and a tab", "a.tlx", "Anna", "        \t-2+3",
         "a.tlx,Anna,14/03/2024,41,41,1000,100,10,'-2+3\r\n"},
        {"escape and NUL in names", "a\x1b[2J.tlx", std::string("An\0na\x1b]0;x\x07", 11), time,
         "a[2J.tlx,Anna]0;x,14/03/2024,41,41,1000,100,10,3 minuts i 12 segons\r\n"},
        {"formula behind a control character", "a.tlx", "\x01@SUM(A1)", time,
         "a.tlx,'@SUM(A1),14/03/2024,41,41,1000,100,10,3 minuts i 12 segons\r\n"},
    };
    for (const Case& c : cases) {
        SessionRecord record = scoredSession(c.pupil, 41, 41, 1000);
        record.timeSpentText = c.timeText;
        EXPECT_EQ(classCsvRow(c.fileName, record), c.row) << c.name;
    }
}

struct BlankCase {
    const char* label;
    std::string name;  // as the pupil typed it
    std::string cell;  // the name's cell, before CSV quoting
};

class FormulaAfterBlanks : public ::testing::TestWithParam<BlankCase> {};

// A spreadsheet may pass over any blank, not only the ASCII one, before it looks for a
// formula; bidirectional controls, which could hide the formula's sign, go first.
TEST_P(FormulaAfterBlanks, GetsTheApostropheOnlyWhenAFormulaSignLeadsTheText) {
    // Only the name cell varies; the rest of the row is fixed by scoredSession.
    const std::string row = classCsvRow("a.tlx", scoredSession(GetParam().name, 41, 41, 1000));
    EXPECT_EQ(row, "a.tlx," + csvField(GetParam().cell) +
                       ",14/03/2024,41,41,1000,100,10,3 minuts i 12 segons\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Blanks, FormulaAfterBlanks,
    ::testing::Values(BlankCase{"NoBreakSpace", "\u00A0=1+1", "'\u00A0=1+1"},
                      BlankCase{"OghamSpaceMark", "\u1680+34", "'\u1680+34"},
                      BlankCase{"EnQuad", "\u2000-1", "'\u2000-1"},
                      BlankCase{"HairSpace", "\u200A@SUM(A1)", "'\u200A@SUM(A1)"},
                      BlankCase{"ZeroWidthSpace", "\u200B=1", "'\u200B=1"},
                      BlankCase{"NarrowNoBreakSpace", "\u202F=1", "'\u202F=1"},
                      BlankCase{"MediumMathematicalSpace", "\u205F=1", "'\u205F=1"},
                      BlankCase{"IdeographicSpace", "\u3000=1", "'\u3000=1"},
                      BlankCase{"ByteOrderMark", "\uFEFF=1", "'\uFEFF=1"},
                      BlankCase{"LineSeparator", "\u2028=1", "'\u2028=1"},
                      BlankCase{"MixedBlanksAndATab", "\u00A0\t \u3000\u2009=1",
                                "'\u00A0 \u3000\u2009=1"},
                      BlankCase{"RightToLeftOverride", "\u202E=1", "'=1"},
                      BlankCase{"IsolateAfterABlank", "\u00A0\u2066-1\u2069", "'\u00A0-1"},
                      BlankCase{"BlankBeforeALetter", "\u00A0Anna =1", "\u00A0Anna =1"},
                      BlankCase{"HyphenIsNotAMinus", "\u2010=1", "\u2010=1"},
                      BlankCase{"SignInsideTheName", "Anna-Maria", "Anna-Maria"}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace duruvu
