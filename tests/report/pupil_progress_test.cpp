// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/pupil_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quiz/session.h"
#include "report/summary_pages.h"

namespace duruvu {
namespace {

// label becomes the test's name; samePupil says whether the two names must give equal keys.
struct NamePair {
    const char* label;
    std::string a;
    std::string b;
    bool samePupil;
};

class PupilKey : public ::testing::TestWithParam<NamePair> {};

TEST_P(PupilKey, GroupsNamesThatDifferOnlyInCaseAccentsAndBlanks) {
    const NamePair& pair = GetParam();
    // On failure both keys are printed, so the normalised forms can be compared.
    EXPECT_EQ(pupilKey(pair.a) == pupilKey(pair.b), pair.samePupil)
        << '"' << pupilKey(pair.a) << "\" against \"" << pupilKey(pair.b) << '"';
}

// As a whole, the cases require case, precomposed or combining accents, tabs, no-break spaces and
// repeated or surrounding blanks to be ignored. A middle dot, a stop, a blank inside a word or an
// extra letter or surname keeps two names apart.
INSTANTIATE_TEST_SUITE_P(
    Names, PupilKey,
    ::testing::Values(NamePair{"AccentCaseAndDoubleBlank", "Núria Puig", "nuria  puig", true},
                      NamePair{"BlanksAroundAndTabs", "  Joan \t Ros ", "joan ros", true},
                      NamePair{"CapitalsWithAccentsAndDiaeresis", "ÀLEX GÜELL", "alex guell", true},
                      NamePair{"CedillaAndGraves", "Çàrol Pèrez", "carol perez", true},
                      NamePair{"AccentTypedAsItsOwnCharacter", "Nu\u0301ria", "Núria", true},
                      NamePair{"NoBreakSpace", "Pau\u00a0Mas", "pau mas", true},
                      NamePair{"LigatureKeptButCaseFolded", "ŒUVRE", "œuvre", true},
                      NamePair{"LatinExtendedLetters", "Łukasz Żółć", "lukasz zolc", true},
                      NamePair{"MiddleDotIsNoAccent", "Col·lecta", "collecta", false},
                      NamePair{"AnotherSurname", "Anna Puig", "Anna Puig Roca", false},
                      NamePair{"ALetterMore", "Ana", "Anna", false},
                      NamePair{"AStopIsNoBlank", "Pau", "Pau.", false},
                      NamePair{"BlankInsideAWordCounts", "Mar Tí", "Martí", false}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

// day is the date as the integer yyyymmdd, such as 20240314, or nullopt when the text is not a
// real calendar day.
struct DateCase {
    const char* label;
    std::string text;
    std::optional<int> day;
};

class SessionDay : public ::testing::TestWithParam<DateCase> {};

TEST_P(SessionDay, ReadsOnlyRealDays) {
    EXPECT_EQ(sessionDay(GetParam().text), GetParam().day);
}

// Together the cases accept day/month/year or year-month-day with one separator kind ("/", "-" or
// "."), one-digit parts and surrounding blanks. They require a four-digit year and a real day:
// 29/02/2023 fails because 2023 is not a leap year, while 29/02/2024 passes.
INSTANTIATE_TEST_SUITE_P(Dates, SessionDay,
                         ::testing::Values(DateCase{"AsTheProgramWrites", "14/03/2024", 20240314},
                                           DateCase{"OneDigitDayAndMonth", "1/2/2024", 20240201},
                                           DateCase{"Dashes", "14-03-2024", 20240314},
                                           DateCase{"Dots", "14.03.2024", 20240314},
                                           DateCase{"YearFirst", "2024-03-14", 20240314},
                                           DateCase{"Blanks", "  14/03/2024 ", 20240314},
                                           DateCase{"LeapDay", "29/02/2024", 20240229},
                                           DateCase{"NoLeapDay", "29/02/2023", std::nullopt},
                                           DateCase{"ThirtyFirstOfApril", "31/04/2024",
                                                    std::nullopt},
                                           DateCase{"MonthThirteen", "01/13/2024", std::nullopt},
                                           DateCase{"TwoDigitYear", "14/03/24", std::nullopt},
                                           DateCase{"Words", "dimarts", std::nullopt},
                                           DateCase{"Empty", "", std::nullopt},
                                           DateCase{"FourParts", "14/03/2024/1", std::nullopt},
                                           DateCase{"SignedDay", "+4/03/2024", std::nullopt},
                                           DateCase{"MixedSeparators", "14/03-2024", std::nullopt}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// The argument is a change in thousandths of the full mark, and a mark is permil / 100 with "'" as
// the decimal mark. So 120 gives "+1'2", -5 gives "-0'05" and 1000 gives "+10". Trailing zeros are
// dropped, and zero carries no sign.
TEST(ChangeText, CarriesItsSignAndTheMarksDecimalMark) {
    EXPECT_EQ(changeText(120), "+1'2");
    EXPECT_EQ(changeText(-50), "-0'5");
    EXPECT_EQ(changeText(0), "0");
    EXPECT_EQ(changeText(1000), "+10");
    EXPECT_EQ(changeText(-5), "-0'05");
}

// Only the student line and the mark are set. The line is made by buildStudentLine, so the pupil
// name and date are read back the way the program writes them.
SessionRecord sessionOf(const std::string& name, const std::string& date, int permil) {
    SessionRecord record;
    record.studentLine = buildStudentLine(name, date);
    record.permil = static_cast<std::int16_t>(permil);
    return record;
}

// Worked by hand: Núria's sessions in date order are b (4'9), a (6'1) and c, whose date cannot
// be read (7); Pere's two sessions of 1 February go by file name after his of January.
ClassProgress handWorkedClass() {
    ClassProgress progress;
    progress.add("a.tlx", sessionOf("nuria  puig", "14/03/2024", 610));
    progress.add("b.tlx", sessionOf("Núria Puig", "02/03/2024", 490));
    // Three spellings of one name, so the pupil key must merge a.tlx, b.tlx and c.tlx.
    progress.add("c.tlx", sessionOf(" NÚRIA PUIG", "dimarts", 700));
    progress.add("z.tlx", sessionOf("Pere Vila", "01/02/2024", 800));
    // Two sessions on the same day make the file name decide their order: y.tlx sorts before z.tlx
    // even though z.tlx was added first.
    progress.add("y.tlx", sessionOf("Pere Vila", "01/02/2024", 750));
    progress.add("x.tlx", sessionOf("Pere Vila", "15/01/2024", 900));
    // A name starting with "=" checks the CSV escaping: it comes out prefixed with an apostrophe.
    progress.add("h.tlx", sessionOf("=Hack", "2024-01-05", 1000));
    // A comma and quotes in the name check CSV quoting, and permil 5 checks the smallest printed
    // mark, "0'05".
    progress.add("n.tlx", sessionOf("Anna, \"Nena\"", "3/3/2024", 5));
    return progress;
}

TEST(ClassProgress, OrdersEachPupilsSessionsByDateThenFileName) {
    const std::vector<PupilProgress> pupils = handWorkedClass().pupils();
    // Eight sessions but four pupils, since the three Núria spellings share a key. Indexes 2 and 3
    // follow the order the CSV test shows.
    ASSERT_EQ(pupils.size(), 4u);
    const auto files = [](const PupilProgress& pupil) {
        std::vector<std::string> names;
        for (const PupilSession& session : pupil.sessions) names.push_back(session.fileName);
        return names;
    };
    // The shown name is b.tlx's spelling, not that of a.tlx, which was added first.
    EXPECT_EQ(pupils[2].name, "Núria Puig");
    EXPECT_EQ(files(pupils[2]), (std::vector<std::string>{"b.tlx", "a.tlx", "c.tlx"}));
    EXPECT_EQ(pupils[3].name, "Pere Vila");
    EXPECT_EQ(files(pupils[3]), (std::vector<std::string>{"x.tlx", "y.tlx", "z.tlx"}));
}

TEST(ClassProgress, CsvOfAHandWorkedClass) {
    // Worked rows: Núria goes first 490 → "4'9", last 700 → "7", best 700, change 700 - 490 = 210
    // → "+2'1". Pere goes first x 900 → "9", last z 800 → "8", change -100 → "-1". Every line ends
    // in CR LF.
    EXPECT_EQ(progressCsv(handWorkedClass()),
              "alumne,sessions,primera,darrera,millor,canvi\r\n"
              "'=Hack,1,10,10,10,0\r\n"
              "\"Anna, \"\"Nena\"\"\",1,0'05,0'05,0'05,0\r\n"
              "Núria Puig,3,4'9,7,7,+2'1\r\n"
              "Pere Vila,3,9,8,9,-1\r\n");
}

TEST(ClassProgress, EmptyClassIsTheHeaderAlone) {
    // With no pupils only the header line is written.
    EXPECT_EQ(progressCsv(ClassProgress{}), "alumne,sessions,primera,darrera,millor,canvi\r\n");
}

// Pupil p has p % 5 + 1 sessions, marks rising by 100 from p * 10.
ClassProgress steppedClass(int pupils) {
    ClassProgress progress;
    for (int p = 0; p < pupils; ++p) {
        for (int s = 0; s <= p % 5; ++s) {
            // Names run from "Alumne 100" up, so with fewer than 900 pupils all have three digits
            // and text order matches p.
            const std::string name = "Alumne " + std::to_string(100 + p);
            const std::string date = std::to_string(s + 1) + "/03/2024";
            // Every session shares the file name "f.tlx", so dates alone order them; marks above
            // 1000 are clamped.
            progress.add("f.tlx", sessionOf(name, date, std::min(p * 10 + s * 100, 1000)));
        }
    }
    return progress;
}

// Every page the layout emits through its callback is gathered in order; area gives the page size
// the layout must stay inside.
std::vector<SummaryPage> progressPages(const ClassProgress& progress, PageArea area) {
    std::vector<SummaryPage> pages;
    ClassSummaryPages layout([&pages](const SummaryPage& page) { pages.push_back(page); }, area);
    layout.layOutProgress(progress);
    return pages;
}

// Every pupil once, in order, over as many pages as it takes, each under the title; each line
// inside the page, every session the same step further right whoever the pupil is.
TEST(ProgressPages, ContinueUnderTheTitleOnOneScaleForEveryPupil) {
    constexpr int kPupils = 60;
    // Sixty pupils on a 500 by 300 area force the progress over more than two pages.
    constexpr PageArea kArea{500, 300};
    const std::vector<SummaryPage> pages = progressPages(steppedClass(kPupils), kArea);
    ASSERT_GT(pages.size(), 2u);
    std::vector<std::string> names;
    std::vector<double> steps;
    for (const SummaryPage& page : pages) {
        // Each page, continuation pages included, starts with the title text.
        EXPECT_EQ(page.texts.front().text, kProgressPageTitle);
        for (const PageText& text : page.texts) {
            if (text.text.starts_with("Alumne ")) names.push_back(text.text);
        }
        for (const PageLine& line : page.lines) {
            // Every line end must lie inside the page area.
            for (const double x : {line.x1, line.x2}) EXPECT_TRUE(x >= 0 && x <= kArea.width);
            for (const double y : {line.y1, line.y2}) EXPECT_TRUE(y >= 0 && y <= kArea.height);
            // The horizontal span of each segment is kept to check afterwards that all of them are
            // equal.
            steps.push_back(line.x2 - line.x1);
            // Each segment rises by a tenth of the scale: the height of a mark is the same.
            EXPECT_NEAR(line.y1 - line.y2,
                        pages.front().lines.front().y1 - pages.front().lines.front().y2, 1e-9);
        }
    }
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kPupils));
    for (int p = 0; p < kPupils; ++p)
        EXPECT_EQ(names[static_cast<std::size_t>(p)], "Alumne " + std::to_string(100 + p));
    ASSERT_FALSE(steps.empty());
    // Equal spans on every page mean one horizontal scale for all pupils and pages.
    for (const double step : steps) EXPECT_NEAR(step, steps.front(), 1e-9);
}

TEST(ProgressPages, SummaryEndsWithThemOnlyWhenThereArePupils) {
    std::vector<SummaryPage> pages;
    // Here the layout gets no area, so its default applies.
    ClassSummaryPages layout([&pages](const SummaryPage& page) { pages.push_back(page); });
    ClassTally tally;
    const ClassProgress progress = steppedClass(3);
    const SessionRecord record = sessionOf("Alumne 100", "1/03/2024", 0);
    tally.add(record);
    layout.addSession(record);
    layout.finish(tally, progress);
    // With one session and a three-pupil progress, finish yields three pages and the last is the
    // progress page.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.back().texts.front().text, kProgressPageTitle);
}

}  // namespace
}  // namespace duruvu
