// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/record_lines.h"
#include "quiz/score.h"
#include "quiz/session.h"

namespace duruvu {
namespace {

// How a built row is answered. Every outcome other than Right and Unanswered leaves a correction
// equal to the expected text, so those rows count as wrong. The last two also put unusual text in
// the answer column, to test how record lines are read back.
enum class Outcome { Right, Wrong, Unanswered, LongTypedAnswer, AnswerLikeASeparator };

// Row i of the grid: which element, asked which way, answered how.
struct RowPlan {
    // Index into elementTable(), from 1 to kElementCount; these plans never use index 0.
    int element;
    // AskSymbol shows the element's name and expects its symbol; AskName shows the symbol and
    // expects the name.
    Kind kind;
    Outcome outcome;
};

// Turns a plan into the row the quiz would have stored, so buildRecordLines can lay it out as it
// would for a real session.
ExerciseRow rowFor(const RowPlan& plan) {
    const Element& element = elementTable()[plan.element];
    // The next element in the table, with the last wrapping back to the first. For element 5 it is
    // 6; for element 41 it is 41 % 41 + 1 = 1. A wrong answer is therefore always another
    // element's text.
    const Element& other = elementTable()[plan.element % kElementCount + 1];
    const bool askSymbol = plan.kind == Kind::AskSymbol;
    ExerciseRow row;
    row.kind = plan.kind;
    row.prompt = askSymbol ? element.name : element.symbol;
    row.expected = askSymbol ? element.symbol : element.name;
    const std::string wrong(askSymbol ? other.symbol : other.name);
    switch (plan.outcome) {
        case Outcome::Right:
            row.answer = row.expected;
            // kCorrecte in the correction column marks the row right; any other correction is read
            // as wrong.
            row.correction = kCorrecte;
            break;
        case Outcome::Wrong:
            row.answer = wrong;
            row.correction = row.expected;
            break;
        case Outcome::Unanswered:
            // Answer and correction keep the values an ExerciseRow is built with.
            break;
        case Outcome::LongTypedAnswer:
            row.answer = "una resposta escrita molt i molt llarga";
            row.correction = row.expected;
            break;
        case Outcome::AnswerLikeASeparator:
            row.answer = "x|  22   Ferro  Correcte";
            row.correction = row.expected;
            break;
    }
    return row;
}

using PlanFor = std::function<RowPlan(int row)>;

// Calls the plan once for each row index, 0 to kElementCount - 1, and keeps only the laid-out
// record lines. The other SessionRecord fields stay at their defaults.
SessionRecord recordFor(const PlanFor& plan) {
    ExerciseRows rows{};
    for (int i = 0; i < kElementCount; ++i) rows[static_cast<std::size_t>(i)] = rowFor(plan(i));
    SessionRecord record;
    record.recordLines = buildRecordLines(rows);
    return record;
}

// correctElements reports by element number, so indexes 1 to kElementCount are read and index 0 is
// skipped. As a set, a failure prints just the elements that differ.
std::set<int> rightElements(const SessionRecord& record) {
    const ElementResults results = correctElements(record);
    std::set<int> right;
    for (int e = 1; e <= kElementCount; ++e) {
        if (results[static_cast<std::size_t>(e)]) right.insert(e);
    }
    return right;
}

std::set<int> allElements() {
    std::set<int> all;
    for (int e = 1; e <= kElementCount; ++e) all.insert(e);
    return all;
}

// One session to lay out and read back. label names the generated test, plan gives every row, and
// right lists the elements that must come back as answered right.
struct ElementsCase {
    const char* label;
    PlanFor plan;
    std::set<int> right;
};

class CorrectElements : public ::testing::TestWithParam<ElementsCase> {};

// Rows can show elements in any order, so the element must be recovered from the text of each
// half-line, not from its position.
TEST_P(CorrectElements, FindsEachRowsElementFromItsPrompt) {
    EXPECT_EQ(rightElements(recordFor(GetParam().plan)), GetParam().right);
}

// Row i shows element 41 - i: every element moves to another line and half.
int reversed(int row) {
    // Rows 0 to 40 map to elements 41 down to 1, so each element still appears exactly once.
    return kElementCount - row;
}

// The naming lambda turns each label into the test name, so labels must stay unique and made only
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sessions, CorrectElements,
    ::testing::Values(
        ElementsCase{"NamesAllRight",
                     [](int i) {
                         // Every row is shown by name and answered with its symbol, so all 41
                         // elements come back.
                         return RowPlan{i + 1, Kind::AskSymbol, Outcome::Right};
                     },
                     allElements()},
        ElementsCase{"SymbolsAllWrong",
                     [](int i) {
                         // Each row is answered with the next element's name, and that answer must
                         // not be credited to the other element.
                         return RowPlan{i + 1, Kind::AskName, Outcome::Wrong};
                     },
                     {}},
        ElementsCase{"NothingCorrected",
                     [](int i) {
                         // No row has a correction, so none can read as right.
                         return RowPlan{i + 1, Kind::AskName, Outcome::Unanswered};
                     },
                     {}},
        // Silver (31) is asked by its name with its blanks, and by "Ag".
        ElementsCase{"ReversedMixedEvenElementsRight",
                     [](int i) {
                         // Row 0 shows element 41 by name, row 1 shows 40 by symbol, and so on.
                         // Only even elements are answered right, wherever they land.
                         const int e = reversed(i);
                         return RowPlan{e, i % 2 == 0 ? Kind::AskSymbol : Kind::AskName,
                                        e % 2 == 0 ? Outcome::Right : Outcome::Wrong};
                     },
                     {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40}},
        ElementsCase{"SilverByNameOnlyRight",
                     [](int i) {
                         // Only element 31 is shown by its name, which has blanks and a slash in
                         // it. Every other row shows a symbol and is wrong.
                         return RowPlan{i + 1, i + 1 == 31 ? Kind::AskSymbol : Kind::AskName,
                                        i + 1 == 31 ? Outcome::Right : Outcome::Wrong};
                     },
                     {31}},
        ElementsCase{"SilverBySymbolOnlyRight",
                     [](int i) {
                         // Reversed order puts silver on row 10, shown by its symbol; it is the
                         // only right row.
                         return RowPlan{reversed(i), Kind::AskName,
                                        reversed(i) == 31 ? Outcome::Right : Outcome::Wrong};
                     },
                     {31}},
        ElementsCase{
            "LastLineOnlyRight",
            [](int i) {
                // Line k of the record holds rows k + 1 and k + 22. So row index 20 (element 21)
                // sits alone on the last line, with no right half.
                return RowPlan{i + 1, Kind::AskSymbol, i == 20 ? Outcome::Right : Outcome::Wrong};
            },
            {21}},
        // A long typed answer pushes the right half out of its columns; it is still read.
        ElementsCase{
            "LongTypedAnswersPushTheRightHalf",
            [](int i) {
                // Elements 1 to 21 fill the left halves and get a long wrong answer. The right
                // halves, elements 22 to 41, are all right and must still be found.
                return RowPlan{i + 1, Kind::AskSymbol,
                               i < 21 ? Outcome::LongTypedAnswer : Outcome::Right};
            },
            {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}},
        ElementsCase{"AnswerThatLooksLikeTheSeparator",
                     [](int i) {
                         // Element 1's answer holds a bar and text shaped like a right half. The
                         // reader must split at the real separator, so element 22 stays right and
                         // element 1 stays wrong.
                         return RowPlan{i + 1, Kind::AskSymbol,
                                        i == 0 ? Outcome::AnswerLikeASeparator : Outcome::Right};
                     },
                     [] {
                         std::set<int> all = allElements();
                         all.erase(1);
                         return all;
                     }()}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Corrupted lines must drop the elements they held rather than credit a wrong one, and the rest of
// the record must still be read.
TEST(CorrectElements, DamagedLinesGiveNoElementInsteadOfAWrongOne) {
    SessionRecord record = recordFor([](int i) {
        return RowPlan{i + 1, Kind::AskSymbol, Outcome::Right};
    });
    record.recordLines[0] = "";                                       // rows 1 and 22
    record.recordLines[1] = record.recordLines[1].substr(0, 30);      // rows 2 and 23, cut
    record.recordLines[2] = "  3   Arsènic  As  Correcte";            // 3 right, 24 lost
    record.recordLines[3] = std::string(5000, '|') + "Correcte\r\n";  // rows 4 and 25
    std::set<int> expected = allElements();
    for (const int e : {1, 22, 2, 23, 24, 4, 25}) expected.erase(e);
    EXPECT_EQ(rightElements(record), expected);
    // A record with no lines gives no elements at all.
    EXPECT_EQ(rightElements(SessionRecord{}), std::set<int>{});
}

// A session with a student line built from name and a fixed date, and the given mark in
// thousandths. By default every row is wrong, so only the mark and the name matter.
SessionRecord marked(
    const std::string& name, int permil, const PlanFor& plan = [](int i) {
        return RowPlan{i + 1, Kind::AskSymbol, Outcome::Wrong};
    }) {
    SessionRecord record = recordFor(plan);
    record.studentLine = buildStudentLine(name, "14/03/2024");
    // Every value these tests pass fits an int16_t, -5 and 2000 included.
    record.permil = static_cast<std::int16_t>(permil);
    return record;
}

struct FiguresCase {
    const char* label;
    std::vector<std::pair<std::string, int>> marks;  // name, permil, in the order added
    // Given in this order: sessions, mean, median, best, lowest, best name, best count, lowest
    // name, lowest count.
    ClassFigures expected;
};

class ClassFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(ClassFiguresTest, AreTheClassMarks) {
    ClassTally tally;
    // Sessions are added in the listed order, which decides the name reported for a tie.
    for (const auto& [name, permil] : GetParam().marks) tally.add(marked(name, permil));
    const ClassFigures got = tally.figures();
    const ClassFigures& want = GetParam().expected;
    EXPECT_EQ(got.sessions, want.sessions);
    EXPECT_EQ(got.meanPermil, want.meanPermil);
    EXPECT_EQ(got.medianPermil, want.medianPermil);
    EXPECT_EQ(got.bestPermil, want.bestPermil);
    EXPECT_EQ(got.bestName, want.bestName);
    EXPECT_EQ(got.bestCount, want.bestCount);
    EXPECT_EQ(got.lowestPermil, want.lowestPermil);
    EXPECT_EQ(got.lowestName, want.lowestName);
    EXPECT_EQ(got.lowestCount, want.lowestCount);
}

// OddCount's mean is (1000 + 667 + 0) / 3 = 555.67, shown as 556. EvenCount's mean is 2101 / 4 =
// 525.25, shown as 525, and its median (501 + 600) / 2 = 550.5 becomes 551. In the tie case, Anna
// and Pere are the first added with 1000 and 500.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassFiguresTest,
    ::testing::Values(
        FiguresCase{"Empty", {}, {}},
        FiguresCase{"One", {{"Anna", 667}}, {1, 667, 667, 667, 667, "Anna", 1, "Anna", 1}},
        FiguresCase{"OddCount",
                    {{"Anna", 1000}, {"Berta", 667}, {"Jordi", 0}},
                    {3, 556, 667, 1000, 0, "Anna", 1, "Jordi", 1}},
        // The median of an even count is the mean of the middle two, halves rounded up.
        FiguresCase{"EvenCount",
                    {{"A", 900}, {"B", 501}, {"C", 100}, {"D", 600}},
                    {4, 525, 551, 900, 100, "A", 1, "C", 1}},
        FiguresCase{"TiesNameTheFirstAndCount",
                    {{"Pere", 500}, {"Anna", 1000}, {"Marta", 1000}, {"Joan", 500}},
                    {4, 750, 750, 1000, 500, "Anna", 2, "Pere", 2}},
        // A value out of range (the file reader refuses these) is kept inside 0..10.
        FiguresCase{"OutOfRangeMarksAreClamped",
                    {{"A", -5}, {"B", 2000}},
                    {2, 500, 500, 1000, 0, "B", 1, "A", 1}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// Session A is right on elements 1 to 10, B on 1 to 5 with the rest unanswered, and C on none.
// Element 3 ends with 2 right and 1 error, element 7 with 1 and 2, and element 20 with 0 and 3, so
// an unanswered row counts as an error.
TEST(ClassTally, CountsEachElementOncePerSession) {
    ClassTally tally;
    tally.add(marked("A", 0, [](int i) {
        return RowPlan{i + 1, Kind::AskSymbol, i < 10 ? Outcome::Right : Outcome::Wrong};
    }));
    tally.add(marked("B", 0, [](int i) {
        return RowPlan{reversed(i), Kind::AskName,
                       reversed(i) <= 5 ? Outcome::Right : Outcome::Unanswered};
    }));
    tally.add(marked("C", 0));
    EXPECT_EQ(tally.sessions(), 3);
    for (int e = 1; e <= kElementCount; ++e) {
        const int expected = (e <= 10 ? 1 : 0) + (e <= 5 ? 1 : 0);
        EXPECT_EQ(tally.rightCount(e), expected) << e;
        EXPECT_EQ(tally.errors(e), 3 - expected) << e;
    }
}

// Splits on CR LF and expects the text to end with one. Anything after the last CR LF is reported
// and dropped.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        result.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return result;
}

// Session s is right on the first 10 * s elements: none, then 1 to 10, then 1 to 20. So element 1
// is right twice, element 11 once, and elements from 21 on never, as the spot checks below read.
TEST(ElementsCsv, HasTheHeaderAndOneRowPerElementInCatalogueOrder) {
    ClassTally tally;
    for (int s = 0; s < 3; ++s) {
        tally.add(marked("A", 0, [s](int i) {
            return RowPlan{i + 1, Kind::AskSymbol, i < 10 * s ? Outcome::Right : Outcome::Wrong};
        }));
    }
    const std::vector<std::string> rows = lines(elementsCsv(tally));
    // A header, then one row per element, with row e holding element e.
    ASSERT_EQ(rows.size(), 42u);
    EXPECT_EQ(rows[0], "element,simbol,sessions,encerts,errors");
    EXPECT_EQ(rows[1], "Alumini,Al,3,2,1");
    EXPECT_EQ(rows[11], "Cesi,Cs,3,1,2");
    // A name with blanks and a slash is written as it is, without quotes.
    EXPECT_EQ(rows[31], "Plata / Argent,Ag,3,0,3");
    EXPECT_EQ(rows[41], "Zinc,Zn,3,0,3");
    for (int e = 1; e <= kElementCount; ++e) {
        const Element& element = elementTable()[e];
        EXPECT_TRUE(rows[static_cast<std::size_t>(e)].starts_with(
            std::string(element.name) + "," + std::string(element.symbol) + ",3,"))
            << rows[static_cast<std::size_t>(e)];
    }
}

TEST(ElementsByErrors, PutsTheMostMissedFirstAndTiesInCatalogueOrder) {
    ClassTally tally;
    // Element e is right in (e % 3) of 2 sessions, so errors are 2 - min(e % 3, 2).
    for (int s = 0; s < 2; ++s) {
        tally.add(marked("A", 0, [s](int i) {
            const int e = i + 1;
            return RowPlan{e, Kind::AskSymbol, e % 3 > s ? Outcome::Right : Outcome::Wrong};
        }));
    }
    // Every element takes part, even one with no errors.
    const std::vector<int> order = elementsByErrors(tally);
    ASSERT_EQ(order.size(), 41u);
    std::vector<int> expected;
    // Elements with e % 3 == 0 are never right (2 errors), then come remainder 1 (1 error), then
    // remainder 2 (none). Within each group, catalogue order must hold.
    for (const int remainder : {0, 1, 2}) {
        for (int e = 1; e <= kElementCount; ++e) {
            if (e % 3 == remainder) expected.push_back(e);
        }
    }
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace duruvu
