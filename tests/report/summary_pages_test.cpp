// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/summary_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/record_lines.h"
#include "quiz/score.h"
#include "quiz/session.h"
#include "quiz/utf8.h"
#include "report/class_csv.h"

namespace duruvu {
namespace {

// Session s: its first (s % 42) rows right, the rest wrong; element e is asked by its name.
SessionRecord pupil(int s, const std::string& name) {
    // The rows are value-initialised, then every one of the kElementCount rows is filled below.
    ExerciseRows rows{};
    // Example: s = 45 gives 45 % 42 = 3 right answers, s = 41 gives all 41 right, and s = 42 wraps
    // back to 0.
    const int right = s % (kElementCount + 1);
    for (int i = 0; i < kElementCount; ++i) {
        // Row i holds element i + 1, so index 0 of elementTable is never read here.
        const Element& element = elementTable()[i + 1];
        ExerciseRow& row = rows[static_cast<std::size_t>(i)];
        row.prompt = element.name;
        row.expected = element.symbol;
        // Each wrong row answers "Zn". Right rows carry the kCorrecte marker as their correction,
        // and wrong rows carry the expected symbol.
        row.answer = i < right ? element.symbol : "Zn";
        row.correction = i < right ? std::string(kCorrecte) : row.expected;
    }
    SessionRecord record;
    record.studentLine = buildStudentLine(name, "14/03/2024");
    record.recordLines = buildRecordLines(rows);
    // The narrowing cast holds because right never exceeds kElementCount.
    record.rightCount = static_cast<std::int16_t>(right);
    record.correctedCount = kElementCount;
    // The table test later derives its percentage and mark texts from this permil, through
    // percentText and markText.
    record.permil = static_cast<std::int16_t>(permilOf(right, kElementCount));
    return record;
}

std::string nameOf(int s) {
    // Numbering starts at 1, so session 0 is "Alumne 1" and matches the row number the table
    // prints for it.
    return "Alumne " + std::to_string(s + 1);
}

struct Built {
    std::vector<SummaryPage> pages;
    std::vector<std::size_t> pagesSeenAfterSession;  // pages handed over when each was added
    ClassTally tally;
};

// Feeds the sessions in order to both the tally and the layout, then calls finish with that tally.
// The test below shows the figures and the chart come only after finish, once the last row is
// known.
Built build(int sessions, PageArea area = kLandscapeA4Area,
            const std::function<std::string(int)>& names = nameOf) {
    Built built;
    // The sink captures built by reference, so each page lands in built.pages as soon as the
    // layout hands it over.
    ClassSummaryPages layout([&built](const SummaryPage& page) { built.pages.push_back(page); },
                             area);
    for (int s = 0; s < sessions; ++s) {
        const SessionRecord record = pupil(s, names(s));
        built.tally.add(record);
        layout.addSession(record);
        // This is recorded after each addSession, so entry s counts the pages handed over up to
        // and including session s.
        built.pagesSeenAfterSession.push_back(built.pages.size());
    }
    layout.finish(built.tally);
    return built;
}

const PageText& title(const SummaryPage& page) {
    return page.texts.front();
}

bool isTitle(const PageText& text) {
    // The title style is size 12, bold and underlined. Every page must open with a text in this
    // style.
    return text.size == 12 && text.bold && text.underline;
}

// Texts on one baseline, left to right.
std::vector<std::string> line(const SummaryPage& page, double baseline) {
    std::vector<PageText> texts;
    for (const PageText& text : page.texts) {
        // Uses exact double equality, so it relies on all texts of one line having identical
        // baselines.
        if (text.baseline == baseline) texts.push_back(text);
    }
    // Sorting on x puts the words in reading order.
    std::ranges::sort(texts, {}, &PageText::x);
    std::vector<std::string> words;
    for (const PageText& text : texts) words.push_back(text.text);
    return words;
}

std::string trimmed(const std::string& text) {
    // Removes leading spaces only. An all-blank text gives an empty string.
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The rows of the class table across all pages: number, name, date, score, percentage,
// mark, time.
std::vector<std::vector<std::string>> tableRows(const std::vector<SummaryPage>& pages) {
    std::vector<std::vector<std::string>> rows;
    for (const SummaryPage& page : pages) {
        // Only class table pages are read; the chart page is skipped.
        if (title(page).text != kClassPageTitle) continue;
        std::vector<double> baselines;
        for (const PageText& text : page.texts) {
            // Collects each distinct baseline of a plain size-10 text once, in order of first
            // appearance, so the rows keep their page order.
            if (!text.bold && text.size == 10 &&
                std::ranges::find(baselines, text.baseline) == baselines.end())
                baselines.push_back(text.baseline);
        }
        for (const double baseline : baselines) {
            std::vector<std::string> row = line(page, baseline);
            if (row.size() < 6) continue;  // a figure line: label and value
            // The first cell, the row number, may carry leading blanks; they are removed so it
            // compares equal to the bare number.
            row.front() = trimmed(row.front());
            rows.push_back(row);
        }
    }
    return rows;
}

class SummaryPagesBySize : public ::testing::TestWithParam<int> {};

TEST_P(SummaryPagesBySize, ListEverySessionInOrderThenTheFiguresAndTheChart) {
    const int sessions = GetParam();
    const Built built = build(sessions);
    // Even an empty class yields at least two pages: a class page and the chart.
    ASSERT_GE(built.pages.size(), 2u);

    // Every page opens with its title; the chart comes last, on its own page.
    for (const SummaryPage& page : built.pages) ASSERT_TRUE(isTitle(title(page)));
    EXPECT_EQ(title(built.pages.back()).text, kChartPageTitle);
    const auto chartPages = std::ranges::count_if(
        built.pages, [](const SummaryPage& page) { return title(page).text == kChartPageTitle; });
    EXPECT_EQ(chartPages, 1);

    const auto rows = tableRows(built.pages);
    // There must be exactly one table row per session across all pages, including the empty case.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(sessions));
    for (int s = 0; s < sessions; ++s) {
        const SessionRecord record = pupil(s, nameOf(s));
        // The expected row has no time cell, because pupil() sets no time text.
        const std::vector<std::string> expected = {std::to_string(s + 1),
                                                   nameOf(s),
                                                   "14/03/2024",
                                                   std::to_string(record.rightCount) + "/41",
                                                   percentText(record.permil) + " %",
                                                   markText(record.permil)};
        EXPECT_EQ(rows[static_cast<std::size_t>(s)], expected) << "session " << s + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(ClassSizes, SummaryPagesBySize,
                         ::testing::Values(0, 1, 3, 34, 35, 36, 500));

TEST(SummaryPages, FullPagesLeaveAsTheClassIsRead) {
    const Built built = build(1000);
    // Pages are handed over while sessions are still being added, never kept to the end.
    EXPECT_GE(built.pagesSeenAfterSession[100], 2u);
    EXPECT_LT(built.pagesSeenAfterSession[100], built.pagesSeenAfterSession[900]);
    // Each table page but the last is full, and repeats the table's header.
    const std::vector<std::string> header = line(built.pages[0], built.pages[0].texts[2].baseline);
    // Stops before the last two pages: the chart and the final table page, which may be only
    // partly filled.
    for (std::size_t p = 0; p + 2 < built.pages.size(); ++p) {
        EXPECT_EQ(title(built.pages[p]).text, kClassPageTitle) << p;
        EXPECT_EQ(line(built.pages[p], built.pages[0].texts[2].baseline), header) << p;
    }
    EXPECT_EQ(header, (std::vector<std::string>{"Núm.", "Nom", "Data", "Encerts", "Percentatge",
                                                "Nota", "Temps"}));
}

TEST(SummaryPages, ShowTheClassFiguresAfterTheLastRow) {
    const Built built = build(3);
    const ClassFigures figures = built.tally.figures();
    std::vector<std::vector<std::string>> lines;
    for (const SummaryPage& page : built.pages) {
        if (title(page).text != kClassPageTitle) continue;
        for (const PageText& text : page.texts) {
            // Figure labels are bold and end in a colon. line() then pairs each label with its
            // value on the same baseline.
            if (text.bold && text.text.ends_with(':')) lines.push_back(line(page, text.baseline));
        }
    }
    // Sessions 0, 1 and 2 score 0, 1 and 2 out of 41. The median is therefore the middle session,
    // the highest mark is Alumne 3's and the lowest is Alumne 1's.
    EXPECT_EQ(lines, (std::vector<std::vector<std::string>>{
                         {"Sessions:", "3"},
                         {"Nota mitjana:", markText(figures.meanPermil)},
                         {"Nota mediana:", "0'24"},
                         {"Nota més alta:", "0'49 (Alumne 3)"},
                         {"Nota més baixa:", "0 (Alumne 1)"}}));
}

TEST(SummaryPages, ChartHasARedBarAndLabelsForEveryElementMostMissedFirst) {
    const int sessions = 50;
    const Built built = build(sessions);
    const SummaryPage& chart = built.pages.back();
    // Labels are matched to this order from the top: the k-th label must belong to order[k].
    const std::vector<int> order = elementsByErrors(built.tally);

    std::vector<PageText> labels;
    for (const PageText& text : chart.texts) {
        // "Plata / Argent (Ag)" is the longest label; the subtitle is longer.
        if (text.text.ends_with(")") && characterCount(text.text) <= 19) labels.push_back(text);
    }
    // One label per element, 41 in all.
    ASSERT_EQ(labels.size(), 41u);
    double fullBar = 0;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const int e = order[k];
        const Element& element = elementTable()[e];
        const int errors = built.tally.errors(e);
        EXPECT_EQ(line(chart, labels[k].baseline),
                  (std::vector<std::string>{
                      std::string(element.name) + " (" + std::string(element.symbol) + ")",
                      std::to_string(errors) + "/50"}))
            << e;
        if (k > 0) {
            // Baselines grow down the page, so most-missed-first means each label sits below the
            // one before.
            EXPECT_GT(labels[k].baseline, labels[k - 1].baseline);
        }
        // A bar belongs to a label when it is red and its vertical span overlaps the 7 units just
        // above the label's baseline.
        const auto bar = std::ranges::find_if(chart.bars, [&](const PageBar& b) {
            return b.colour == PrintColour::Red && b.y < labels[k].baseline &&
                   b.y + b.height > labels[k].baseline - 7;
        });
        // An element nobody missed gets a label but no bar.
        if (errors == 0) {
            EXPECT_EQ(bar, chart.bars.end()) << e;
            continue;
        }
        ASSERT_NE(bar, chart.bars.end()) << e;
        // The first bar sets the scale, the width a bar would have if all 50 sessions had missed
        // it. Example: 10 errors drawn 100 wide give fullBar = 500, and every later bar must then
        // be proportional to it.
        if (fullBar == 0) fullBar = bar->width * sessions / errors;
        EXPECT_NEAR(bar->width, fullBar * errors / sessions, 1e-6) << e;
    }
    // The scale must use a wide share of the page: a full bar is more than 400 units.
    EXPECT_GT(fullBar, 400);
}

// Nothing leaves the printable area, also with long names and on small paper, where the
// chart continues on a second page under its title again.
struct AreaCase {
    const char* label;
    PageArea area;
    // The number of pages the chart should take on that paper.
    int chartPages;
};

class SummaryPagesArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SummaryPagesArea, KeepEveryTextAndBarInside) {
    const PageArea area = GetParam().area;
    const Built built = build(40, area, [](int s) {
        // Even sessions get a 1200-character name, odd ones an accented name with 60 trailing
        // letters, so every name has to be cut.
        return s % 2 == 0 ? std::string(1200, 'x') : "Núria Çà " + std::string(60, 'y');
    });
    int chartPages = 0;
    for (const SummaryPage& page : built.pages) {
        chartPages += title(page).text == kChartPageTitle ? 1 : 0;
        for (const PageText& text : page.texts) {
            // Estimates width as character count × kCharacterWidth × size, counting characters
            // rather than bytes so that accented letters count once.
            const double width = characterCount(text.text) * kCharacterWidth * text.size;
            EXPECT_GE(text.x, 0) << text.text;
            EXPECT_LE(text.x + width, area.width + 1e-6) << text.text;
            // The text's top, its baseline minus its size, must stay on the page.
            EXPECT_GE(text.baseline - text.size, 0) << text.text;
            EXPECT_LE(text.baseline, area.height) << text.text;
        }
        for (const PageBar& bar : page.bars) {
            EXPECT_GE(bar.x, 0);
            EXPECT_GE(bar.y, 0);
            EXPECT_LE(bar.x + bar.width, area.width + 1e-6);
            EXPECT_LE(bar.y + bar.height, area.height + 1e-6);
        }
    }
    EXPECT_EQ(chartPages, GetParam().chartPages);
    const auto rows = tableRows(built.pages);
    ASSERT_EQ(rows.size(), 40u);
    // The 1200-x name is cut and ends with the ellipsis.
    EXPECT_TRUE(rows[0][1].ends_with("x…")) << rows[0][1];
}

// One session's row: its texts left to right.
std::vector<PageText> onlyRow(PageArea area, const std::string& name) {
    // With one session, its row is on the first page.
    const Built built = build(1, area, [&name](int) { return name; });
    const SummaryPage& page = built.pages.front();
    // The date text locates the row's baseline. If it is missing, the row comes back empty and the
    // caller's at() throws.
    const auto date = std::ranges::find(page.texts, "14/03/2024", &PageText::text);
    if (date == page.texts.end()) return {};
    std::vector<PageText> row;
    for (const PageText& text : page.texts) {
        if (text.baseline == date->baseline) row.push_back(text);
    }
    std::ranges::sort(row, {}, &PageText::x);
    return row;
}

// The longest name shown whole sets the name column's width; one character more and the name
// is cut to exactly that width, its last character "…", still clear of the date.
TEST_P(SummaryPagesArea, CutANameToExactlyItsColumnsWidth) {
    const PageArea area = GetParam().area;
    std::size_t width = 0;
    // Grows a name of 'n's until it no longer shows whole. width ends as the longest length shown
    // whole, capped at 500.
    while (width < 500) {
        const std::string whole(width + 1, 'n');
        if (onlyRow(area, whole).at(1).text != whole) break;
        ++width;
    }
    ASSERT_GT(width, 8u);
    // Starting with two accented characters checks that the cut counts characters, not bytes.
    std::string name = "Çà";
    while (characterCount(name) <= static_cast<int>(width))
        name += static_cast<char>('a' + characterCount(name) % 26);

    const std::vector<PageText> row = onlyRow(area, name);
    ASSERT_GE(row.size(), 3u);
    const PageText& cut = row[1];
    EXPECT_EQ(characterCount(cut.text), static_cast<int>(width)) << cut.text;
    // The kept text is the name's first width − 1 characters followed by "…".
    EXPECT_EQ(cut.text, std::string(characters(name, 0, width - 1)) + "…");
    // The cut name must end before the date's x.
    EXPECT_LT(cut.x + characterCount(cut.text) * kCharacterWidth * cut.size, row[2].x);
}

INSTANTIATE_TEST_SUITE_P(Paper, SummaryPagesArea,
                         ::testing::Values(AreaCase{"LandscapeA4", kLandscapeA4Area, 1},
                                           AreaCase{"LandscapeA5", {567, 390}, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace duruvu
