// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "quiz/score.h"
#include "report_fixture.h"

namespace duruvu {
namespace {

using testing::fixtureSession;
using testing::lastRecordLine;
using testing::leftBody;
using testing::recordLine;
using testing::rightBody;
using testing::RowText;

// A printed text with the printer state it was printed in.
struct Printed {
    std::string text;
    PrintColour colour = PrintColour::Default;
    bool bold = false;
    bool underline = false;
    int size = 0;
    // Unlike the other fields, lineEnd is taken afresh from each Print op rather than carried
    // over.
    bool lineEnd = false;
};

// Replays the page's ops while keeping the current size, bold, underline and colour. Each Print op
// adds a snapshot of that state with its text, and other op kinds such as FontName and Landscape
// leave the state unchanged.
std::vector<Printed> runsOf(const ReportPage& page) {
    std::vector<Printed> runs;
    Printed state;
    for (const PrintOp& op : page) {
        switch (op.kind) {
            case PrintOp::Kind::FontSize:
                state.size = op.size;
                break;
            case PrintOp::Kind::Bold:
                state.bold = op.on;
                break;
            case PrintOp::Kind::Underline:
                state.underline = op.on;
                break;
            case PrintOp::Kind::Colour:
                state.colour = op.colour;
                break;
            case PrintOp::Kind::Print:
                state.text = op.text;
                state.lineEnd = op.lineEnd;
                runs.push_back(state);
                break;
            default:
                break;
        }
    }
    return runs;
}

// Each printed record line opens with this 12-blank margin.
const std::string kMargin(12, ' ');
// This 69-blank line ending in "|" comes right after the heading; the record lines follow it.
const std::string kSeparatorLine = std::string(69, ' ') + "|";
const std::string kLabel = "     Encerts sobre el total: ";

// Returns the first run whose text matches exactly. On a miss it records a failure and returns
// runs.size(), so callers must bound their indexes before using the result.
std::size_t indexOf(const std::vector<Printed>& runs, const std::string& text) {
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].text == text) return i;
    ADD_FAILURE() << "nothing printed reads \"" << text << "\"";
    return runs.size();
}

// A run closes a printed line if its op said so or its text itself ends in CR LF.
bool endsPrintedLine(const Printed& run) {
    return run.lineEnd || run.text.ends_with("\r\n");
}

// The runs of record line slot, after its 12-blank margin.
std::vector<Printed> tableLine(const std::vector<Printed>& runs, int slot) {
    // Starts at the run after the separator line. Each record line must open with a margin run,
    // then the runs up to and including the one that ends the line are its parts. So a left-red,
    // bar-default, right-red line gives three parts.
    std::size_t i = indexOf(runs, kSeparatorLine) + 1;
    for (int line = 0; i < runs.size(); ++line) {
        EXPECT_EQ(runs[i].text, kMargin) << "record line " << line + 1 << " has no margin";
        std::vector<Printed> parts;
        // A margin run that itself ends the line leaves parts empty, which is how an empty record
        // line shows up.
        if (!endsPrintedLine(runs[i])) {
            while (++i < runs.size() && !endsPrintedLine(runs[i])) parts.push_back(runs[i]);
            if (i < runs.size()) parts.push_back(runs[i]);
        }
        ++i;
        if (line == slot) return parts;
    }
    ADD_FAILURE() << "record line " << slot + 1 << " not printed";
    return {};
}

std::string joined(const std::vector<Printed>& runs) {
    std::string text;
    for (const Printed& run : runs) text += run.text;
    return text;
}

SessionRecord sessionWithLine(int slot, const std::string& line) {
    SessionRecord record = fixtureSession();
    record.recordLines[slot] = line;
    return record;
}

TEST(ReportPage, OpensWithTheStudentLineAndTheUnderlinedHeading) {
    // The second argument turns the time line on, as the time line cases show.
    const ReportPage page = buildReport(fixtureSession(), true);
    const auto op = [](PrintOp::Kind kind) {
        PrintOp result;
        result.kind = kind;
        return result;
    };
    const auto print = [&](std::string text, bool lineEnd) {
        PrintOp result = op(PrintOp::Kind::Print);
        result.text = std::move(text);
        result.lineEnd = lineEnd;
        return result;
    };
    const auto flag = [&](PrintOp::Kind kind, bool on) {
        PrintOp result = op(kind);
        result.on = on;
        return result;
    };
    const auto size = [&](int points) {
        PrintOp result = op(PrintOp::Kind::FontSize);
        result.size = points;
        return result;
    };
    // The font's name travels in the op's text field.
    PrintOp font = op(PrintOp::Kind::FontName);
    font.text = "Courier New";
    const PrintOp blank = print("\r\n", true);
    // The expected opening: landscape, Courier New, bold 12 pt, default colour, two blank lines,
    // an 8-blank indent before the underlined student line, two more blank lines, then the 10 pt
    // underlined heading. Bold and underline are switched off before the separator line.
    const ReportPage expected{
        op(PrintOp::Kind::Landscape),
        font,
        flag(PrintOp::Kind::Bold, true),
        size(12),
        flag(PrintOp::Kind::Underline, false),
        op(PrintOp::Kind::Colour),
        blank,
        blank,
        print("        ", false),
        flag(PrintOp::Kind::Underline, true),
        print(testing::fixtureStudentLine(), false),
        blank,
        blank,
        size(10),
        flag(PrintOp::Kind::Underline, false),
        print(kMargin, false),
        flag(PrintOp::Kind::Underline, true),
        print("Núm.  Exercici         Resposta         Correcció        | Núm.  Exercici         "
              "Resposta         Correcció      ",
              true),
        flag(PrintOp::Kind::Bold, false),
        flag(PrintOp::Kind::Underline, false),
        print(kSeparatorLine, true),
    };
    ASSERT_GT(page.size(), expected.size());
    // Only this opening is compared, so the check holds whatever the table and score add after it.
    EXPECT_EQ(ReportPage(page.begin(), page.begin() + expected.size()), expected);
}

struct LineCase {
    std::string name;
    int slot;
    std::string line;
    // The parts the record line must split into, each with its colour, in print order.
    std::vector<std::pair<PrintColour, std::string>> expected;
};

// gtest prints the case by its name instead of dumping its fields.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr auto Red = PrintColour::Red;
constexpr auto Default = PrintColour::Default;

// A correction reading "Correcte" marks the row as right; any other correction marks it wrong.
const RowText kFeRight{"Fe", "Ferro", "Correcte"};
const RowText kZnWrong{"Zn", "", "Zinc"};
const RowText kAgRight{"Ag", "Argent / Plata", "Correcte"};
const RowText kBeWrong{"Beril·li", "Bor", "Be"};
const RowText kTeRight{"Tel·luri", "Te", "Correcte"};

std::vector<LineCase> lineCases() {
    // Line number 5 sits in slot 4, and its right half is numbered 5 + 21 = 26.
    const std::string bothRight = recordLine(5, kFeRight, kAgRight);
    // The bar of this line is at index 62 and its texts are far from the standard columns.
    const std::string plainLong =
        "  1   abcdefghijklmnopqrstuvwxyz   Correcte         Correcte  |  "
        "22   K                K                Correcte          \r\n";
    return {
        {"BothCorrectIsOneRun", 4, bothRight, {{Default, bothRight}}},
        {"LeftCorrectOnly",
         4,
         recordLine(5, kFeRight, kZnWrong),
         {{Default, leftBody(5, kFeRight) + "|"}, {Red, "  " + rightBody(26, kZnWrong) + "\r\n"}}},
        {"RightCorrectOnly",
         4,
         recordLine(5, kZnWrong, kFeRight),
         {{Red, leftBody(5, kZnWrong)}, {Default, "|  " + rightBody(26, kFeRight) + "\r\n"}}},
        {"NeitherCorrectKeepsTheBarInDefault",
         4,
         recordLine(5, kZnWrong, kZnWrong),
         {{Red, leftBody(5, kZnWrong)},
          {Default, "|"},
          {Red, "  " + rightBody(26, kZnWrong) + "\r\n"}}},
        // Columns are characters: "·" is two bytes, so a byte count would miss both checks.
        {"AccentsCountAsOneCharacter",
         9,
         recordLine(10, kBeWrong, kTeRight),
         {{Red, leftBody(10, kBeWrong)}, {Default, "|  " + rightBody(31, kTeRight) + "\r\n"}}},
        // A long answer moves the columns; the line is still cut at the same counts.
        {"LongTextMovesTheColumns",
         0,
         plainLong,
         {{Red, plainLong.substr(0, 57)},
          {Default, plainLong.substr(57, 1)},
          {Red, plainLong.substr(58)}}},
        {"Line21Wrong", 20, lastRecordLine(kZnWrong), {{Red, lastRecordLine(kZnWrong)}}},
        {"Line21Correct", 20, lastRecordLine(kFeRight), {{Default, lastRecordLine(kFeRight)}}},
    };
}

class ReportTableLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReportTableLine, IsColouredByItsOwnCorrections) {
    const LineCase& c = GetParam();
    const auto runs = runsOf(buildReport(sessionWithLine(c.slot, c.line), true));
    const std::vector<Printed> line = tableLine(runs, c.slot);
    // On a count mismatch, the printed line is shown joined.
    ASSERT_EQ(line.size(), c.expected.size()) << joined(line);
    for (std::size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_EQ(line[i].colour, c.expected[i].first);
        EXPECT_EQ(line[i].text, c.expected[i].second);
        EXPECT_FALSE(line[i].bold);
        EXPECT_FALSE(line[i].underline);
        // Table parts are always plain 10 pt text: neither bold nor underlined.
        EXPECT_EQ(line[i].size, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, ReportTableLine, ::testing::ValuesIn(lineCases()),
                         [](const auto& testCase) { return testCase.param.name; });

struct DamagedLineCase {
    std::string name;
    std::string line;
};

void PrintTo(const DamagedLineCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportDamagedLine : public ::testing::TestWithParam<DamagedLineCase> {};

// Lines of a damaged file print as they are, each on its own printed line.
TEST_P(ReportDamagedLine, PrintsEveryCharacterOnceAndEndsTheLine) {
    SessionRecord record = fixtureSession();
    // The same damaged line goes into every slot, so each of the 21 record lines is checked.
    record.recordLines.fill(GetParam().line);
    const auto runs = runsOf(buildReport(record, true));
    for (int slot = 0; slot < kRecordLineCount; ++slot) {
        SCOPED_TRACE("record line " + std::to_string(slot + 1));
        const std::vector<Printed> line = tableLine(runs, slot);
        // Joining the parts must give back the input exactly, with no byte dropped or doubled,
        // even when a multibyte character is cut.
        EXPECT_EQ(joined(line), GetParam().line);
        // Even a line without CR LF of its own must end its printed line.
        EXPECT_TRUE(line.empty() || endsPrintedLine(line.back()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReportDamagedLine,
    ::testing::Values(
        DamagedLineCase{"Empty", ""}, DamagedLineCase{"OneCharacter", "x\r\n"},
        DamagedLineCase{"NoLineEnd", "  1   Fe               Ferro"},
        DamagedLineCase{"BrokenCharactersAtTheSplit", std::string(56, ' ') + "\xC3\xA9\xA9|  \xC3"},
        DamagedLineCase{"CorrecteAtBothColumnsOfAShortLine", std::string(40, ' ') + "Correcte"},
        DamagedLineCase{"VeryLong", std::string(400, 'x') + "\r\n"}),
    [](const auto& testCase) { return testCase.param.name; });

struct ScoreCase {
    std::string name;
    int permil;
    int rightCount;
    int total;
    std::string score;
    std::string mark;
    PrintColour markColour;
};

void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ReportScore, PrintsTheScoreAndTheColouredMark) {
    const ScoreCase& c = GetParam();
    SessionRecord record = fixtureSession();
    // The counts are stored as 16-bit values, so the cases stay within that range.
    record.permil = static_cast<std::int16_t>(c.permil);
    record.rightCount = static_cast<std::int16_t>(c.rightCount);
    record.correctedCount = static_cast<std::int16_t>(c.total);
    const auto runs = runsOf(buildReport(record, true));

    // After the label come the score, the "NOTA: " label and the mark, in that order.
    const std::size_t label = indexOf(runs, kLabel);
    ASSERT_LT(label + 3, runs.size());
    EXPECT_TRUE(runs[label].bold);
    const Printed& score = runs[label + 1];
    EXPECT_EQ(score.text, c.score);
    EXPECT_FALSE(score.bold);
    EXPECT_EQ(score.colour, Default);

    const Printed& markLabel = runs[label + 2];
    const Printed& mark = runs[label + 3];
    EXPECT_EQ(markLabel.text, "      NOTA: ");
    EXPECT_EQ(markLabel.colour, Default);
    EXPECT_EQ(mark.text, c.mark);
    // The printed mark must be the same text that markText gives for the permil.
    EXPECT_EQ(markText(c.permil), c.mark);
    EXPECT_EQ(mark.colour, c.markColour);
    // The mark and its label share bold 16 pt and stay on the score line.
    for (const Printed* run : {&markLabel, &mark}) {
        EXPECT_TRUE(run->bold);
        EXPECT_EQ(run->size, 16);
        EXPECT_FALSE(run->lineEnd);
    }
}

constexpr auto Blue = PrintColour::Blue;

// The mark is permil / 100 and the percentage permil / 10, and only permil sets the percentage.
// For example, 20 of 41 prints "49'9 %" from permil 499, not the counts' 48'8. Marks from 500 up
// are blue and those below are red, so 499 is red and 500 blue.
INSTANTIATE_TEST_SUITE_P(
    permil, ReportScore,
    ::testing::Values(ScoreCase{"Full", 1000, 41, 41, "41/41   (100 %)", "10", Blue},
                      ScoreCase{"Zero", 0, 0, 5, "0/5   (0 %)", "0", Red},
                      ScoreCase{"ThreeDigits", 857, 6, 7, "6/7   (85'7 %)", "8'57", Blue},
                      ScoreCase{"LastDigitZero", 850, 17, 20, "17/20   (85 %)", "8'5", Blue},
                      ScoreCase{"TwoZeros", 800, 4, 5, "4/5   (80 %)", "8", Blue},
                      ScoreCase{"OneHundred", 100, 1, 10, "1/10   (10 %)", "1", Red},
                      ScoreCase{"TwoDigits", 85, 1, 12, "1/12   (8'5 %)", "0'85", Red},
                      ScoreCase{"TwoDigitsLastZero", 80, 1, 12, "1/12   (8 %)", "0'8", Red},
                      ScoreCase{"OneDigit", 5, 1, 41, "1/41   (0'5 %)", "0'05", Red},
                      ScoreCase{"JustBelowHalf", 499, 20, 41, "20/41   (49'9 %)", "4'99", Red},
                      ScoreCase{"Half", 500, 1, 2, "1/2   (50 %)", "5", Blue}),
    [](const auto& testCase) { return testCase.param.name; });

struct TimeLineCase {
    std::string name;
    bool printTimeLine;
    std::string timeText;
    // Each expected run's text and whether it is bold, in order, up to the score label.
    std::vector<std::pair<std::string, bool>> expected;  // text, bold
};

void PrintTo(const TimeLineCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportTimeLine : public ::testing::TestWithParam<TimeLineCase> {};

// The last table line of the fixture is red; the time line must not inherit it.
TEST_P(ReportTimeLine, StartsTheScoreLineInTheDefaultColour) {
    const TimeLineCase& c = GetParam();
    SessionRecord record = fixtureSession();
    record.timeSpentText = c.timeText;
    const auto runs = runsOf(buildReport(record, c.printTimeLine));
    const std::size_t label = indexOf(runs, kLabel);
    std::size_t first = label;
    while (first > 0 && runs[first - 1].text != "\r\n") --first;

    // The runs between that start and the label must be exactly the expected ones, with none left
    // over in red.
    ASSERT_EQ(label - first, c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const Printed& run = runs[first + i];
        EXPECT_EQ(run.text, c.expected[i].first);
        EXPECT_EQ(run.bold, c.expected[i].second);
        EXPECT_EQ(run.colour, Default);
        EXPECT_FALSE(run.lineEnd);
    }
    // The line break before the score line keeps the table's 10 pt.
    EXPECT_EQ(runs[first - 1].size, 10);
}

// With the time line, a bold caption indented by 16 blanks is followed by the saved text, less its
// own caption and leading blanks; "9 s" passes through as it is. Without it, 58 bold blanks take
// the caption's place.
INSTANTIATE_TEST_SUITE_P(Sessions, ReportTimeLine,
                         ::testing::Values(TimeLineCase{"WithTimeLimit",
                                                        true,
                                                        "  Temps invertit:  3 minuts i 25 segons ",
                                                        {{"                Temps invertit: ", true},
                                                         {"3 minuts i 25 segons ", false}}},
                                           TimeLineCase{"WithoutTimeLimit",
                                                        false,
                                                        "  Temps invertit:  3 minuts i 25 segons ",
                                                        {{std::string(58, ' '), true}}},
                                           TimeLineCase{"ShortSavedText",
                                                        true,
                                                        "9 s",
                                                        {{"                Temps invertit: ", true},
                                                         {"9 s", false}}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST(ReportPage, SavedSessionPrintsItsTimeLineOnlyWhenItHadATimeLimit) {
    // Both true cases are 40 characters long. The false 27-character text differs from the first
    // of them only by lacking the trailing blanks.
    const std::vector<std::pair<std::string, bool>> cases{
        {"", false},
        {"  Temps invertit:  0 segons", false},
        // A timed session that ended at once still has the clock's 40-character caption.
        {"  Temps invertit:  0 segons             ", true},
        {"  Temps invertit:  3 minuts i 25 segons ", true},
    };
    for (const auto& [text, expected] : cases) {
        SessionRecord record = fixtureSession();
        record.timeSpentText = text;
        EXPECT_EQ(savedSessionHasTimeLine(record), expected) << '"' << text << '"';
    }
}

TEST(ReportPage, EndsWithTheCreditLineAndTheEndOfTheDocument) {
    const ReportPage page = buildReport(fixtureSession(), true);
    ASSERT_FALSE(page.empty());
    // The last op closes the document.
    EXPECT_EQ(page.back().kind, PrintOp::Kind::EndDocument);

    const auto runs = runsOf(page);
    const std::size_t mark = indexOf(runs, "8'78");
    // Exactly eight runs follow the mark: four blank lines, then the four parts of the credit, so
    // nothing prints after the credit.
    ASSERT_EQ(runs.size(), mark + 9);
    for (std::size_t i = mark + 1; i <= mark + 4; ++i) {
        EXPECT_EQ(runs[i].text, "\r\n");
        EXPECT_TRUE(runs[i].lineEnd);
        EXPECT_EQ(runs[i].size, 10);
    }
    const std::vector<std::pair<std::string, PrintColour>> credit{
        {"           ", Default},
        {"©", Default},
        {" Equip de desenvolupament de Duruvu ", Default},
        {"(programari lliure, llicència GPL-3.0 o posterior)", Blue},
    };
    // Sizes of the credit parts: the indent at 10 pt, "©" at 9 and the two texts at 8.
    const std::vector<int> sizes{10, 9, 8, 8};
    for (std::size_t i = 0; i < credit.size(); ++i) {
        const Printed& run = runs[mark + 5 + i];
        EXPECT_EQ(run.text, credit[i].first);
        EXPECT_EQ(run.colour, credit[i].second);
        EXPECT_EQ(run.size, sizes[i]);
        EXPECT_FALSE(run.bold);
    }
}

}  // namespace
}  // namespace duruvu
