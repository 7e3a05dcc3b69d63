// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/summary_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "quiz/score.h"
#include "quiz/utf8.h"
#include "report/class_csv.h"

namespace duruvu {

namespace {

constexpr int kTextSize = 10;
constexpr int kTitleSize = 12;
constexpr int kFooterSize = 8;
constexpr double kSideMargin = 24;
constexpr double kTitleBaseline = 16;
constexpr double kTableTop = 30;
constexpr double kRowHeight = 14;
constexpr double kRowBaseline = 10;  // from the row's top
constexpr double kRuleThickness = 0.6;
constexpr double kFooterHeight = 14;
constexpr double kChartSubtitleBaseline = 32;
constexpr double kChartTop = 40;
constexpr double kMinChartRow = 11;
constexpr double kMaxChartRow = 14;
constexpr double kBarShare = 0.6;  // of a chart row
constexpr int kChartLabelCharacters = 21;
constexpr int kChartValueCharacters = 12;
constexpr int kColumnGap = 2;
constexpr double kProgressRow = 24;
constexpr double kMarkLineMargin = 4;  // above and below a pupil's line, inside the row
constexpr double kMarkDot = 2.4;
constexpr double kMinMarkLine = 60;
constexpr int kMaxPupilName = 28;

// The width of one character at the given size: kCharacterWidth per point, so ten times it at 10
// points.
double characterWidth(int size = kTextSize) {
    return kCharacterWidth * size;
}

// The text in at most `width` characters, an ellipsis marking a cut; control characters,
// which the type cannot show, are left out.
std::string fitText(std::string_view text, int width) {
    // Control characters are removed before counting, so they never use up width; a cut keeps
    // width - 1 characters plus the ellipsis, e.g. "Alexandra" in 5 becomes "Alex…".
    const std::string shown = withoutControlCharacters(text);
    if (characterCount(shown) <= width) return shown;
    if (width <= 0) return {};
    return std::string(characters(shown, 0, static_cast<std::size_t>(width - 1))) + "…";
}

std::string padLeft(std::string text, int width) {
    const int blanks = width - characterCount(text);
    // Text already as wide as the column or wider comes back as it is.
    return blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') + text : text;
}

struct Column {
    std::string_view header;
    int width;  // characters; 0 takes what the others leave
    bool alignRight;
};

// The fixed widths add up to 64 characters, and the seven gaps to 14 more.
constexpr std::array<Column, 7> kColumns = {{
    {"Núm.", 5, true},
    {"Nom", 0, false},
    {"Data", 12, false},
    {"Encerts", 9, false},
    {"Percentatge", 11, false},
    {"Nota", 6, false},
    {"Temps", 21, false},
}};

// The fixed widths add up to 34 characters, and the six gaps, including one after the last column,
// to 12 more.
constexpr std::array<Column, 6> kProgressColumns = {{
    {"Alumne", 0, false},
    {"Sessions", 8, true},
    {"Primera", 7, true},
    {"Darrera", 7, true},
    {"Millor", 6, true},
    {"Canvi", 6, true},
}};

int contentCharacters(PageArea area) {
    // The characters that fit between the side margins, rounded down.
    return static_cast<int>((area.width - 2 * kSideMargin) / characterWidth());
}

int nameWidth(PageArea area) {
    int fixed = 0;
    for (const Column& column : kColumns) fixed += column.width + kColumnGap;
    // The last column needs no gap after it, so one gap is given back: 120 characters of content
    // leave 120 - 78 + 2 = 44 for the name, and never less than 8.
    return std::max(contentCharacters(area) - fixed + kColumnGap, 8);
}

// The header and the rows must agree on it, or the table's columns would not line up.
int widthOf(const Column& column, PageArea area) {
    return column.width == 0 ? nameWidth(area) : column.width;
}

std::array<std::string, kColumns.size()> rowFields(int number, const SessionRecord& record) {
    const StudentLine student = splitStudentLine(record.studentLine);
    return {std::to_string(number),
            student.name,
            student.date,
            std::to_string(record.rightCount) + "/" + std::to_string(record.correctedCount),
            percentText(record.permil) + " %",
            markText(record.permil),
            timeSpentField(record)};
}

// The pupil's name takes what the figures and a line of useful length leave, up to a limit.
int pupilNameWidth(PageArea area) {
    int fixed = 0;
    for (const Column& column : kProgressColumns) fixed += column.width + kColumnGap;
    // Leaves room for at least kMinMarkLine of mark line after the columns; the name then stays
    // between 8 and kMaxPupilName characters.
    const int forLine = static_cast<int>(kMinMarkLine / characterWidth());
    return std::clamp(contentCharacters(area) - fixed - forLine, 8, kMaxPupilName);
}

int progressWidthOf(const Column& column, PageArea area) {
    return column.width == 0 ? pupilNameWidth(area) : column.width;
}

// The same x that addPupil reaches after its columns, where each pupil's mark line starts.
double markLineX(PageArea area) {
    int characters = 0;
    for (const Column& column : kProgressColumns)
        characters += progressWidthOf(column, area) + kColumnGap;
    return kSideMargin + characters * characterWidth();
}

std::array<std::string, kProgressColumns.size()> pupilFields(const PupilProgress& pupil) {
    return {pupil.name,
            std::to_string(pupil.sessions.size()),
            markText(pupil.firstPermil()),
            markText(pupil.lastPermil()),
            markText(pupil.bestPermil()),
            changeText(pupil.changePermil())};
}

std::string markWithName(int permil, const std::string& name, int count) {
    std::string text = markText(permil) + " (" + name;
    // Two others with the same mark give "(Name i 2 més)".
    if (count > 1) text += " i " + std::to_string(count - 1) + " més";
    return text + ")";
}

}  // namespace

std::vector<FigureLine> figureLines(const ClassFigures& figures) {
    std::vector<FigureLine> lines = {{"Sessions:", std::to_string(figures.sessions)}};
    // With no sessions there are no marks to show, so only the count line is returned.
    if (figures.sessions == 0) return lines;
    lines.push_back({"Nota mitjana:", markText(figures.meanPermil)});
    lines.push_back({"Nota mediana:", markText(figures.medianPermil)});
    lines.push_back(
        {"Nota més alta:", markWithName(figures.bestPermil, figures.bestName, figures.bestCount)});
    lines.push_back({"Nota més baixa:",
                     markWithName(figures.lowestPermil, figures.lowestName, figures.lowestCount)});
    return lines;
}

ClassSummaryPages::ClassSummaryPages(PageSink sink, PageArea area, bool numberPages)
    : sink_(std::move(sink)), area_(area), numberPages_(numberPages) {}

void ClassSummaryPages::write(double x, double baseline, std::string text, int size, bool bold,
                              PrintColour colour) {
    // Empty text adds no entry to the page.
    if (text.empty()) return;
    page_.texts.push_back({x, baseline, size, bold, false, colour, std::move(text)});
}

void ClassSummaryPages::startPage(std::string_view title) {
    // The title goes at the top of every page, and pageNumber_ counts every page started, whether
    // table, chart or progress.
    page_ = {};
    pageOpen_ = true;
    ++pageNumber_;
    page_.texts.push_back({kSideMargin, kTitleBaseline, kTitleSize, true, true,
                           PrintColour::Default, std::string(title)});
    if (!numberPages_) return;
    const std::string footer = "Pàgina " + std::to_string(pageNumber_);
    // The footer ends at the right margin, with its baseline 2 above the page's foot.
    write(area_.width - kSideMargin - characterCount(footer) * characterWidth(kFooterSize),
          area_.height - 2, footer, kFooterSize);
}

void ClassSummaryPages::endPage() {
    // Ending a page that is not open does nothing, so endPage can be called before each new page.
    if (!pageOpen_) return;
    pageOpen_ = false;
    sink_(page_);
    page_ = {};
}

bool ClassSummaryPages::fits(double height) const {
    // Rows that exactly fill the page must not spill over for a rounding error.
    constexpr double kTolerance = 1e-6;
    // No open page never fits, so the first row of any kind opens a page; the footer band is kept
    // free.
    return pageOpen_ && cursor_ + height <= area_.height - kFooterHeight + kTolerance;
}

void ClassSummaryPages::startTablePage() {
    endPage();
    startPage(kClassPageTitle);
    double x = kSideMargin;
    for (const Column& column : kColumns) {
        const int width = widthOf(column, area_);
        const std::string header(column.header);
        write(column.alignRight ? x + (width - characterCount(header)) * characterWidth() : x,
              kTableTop + kRowBaseline, header, kTextSize, true);
        x += (width + kColumnGap) * characterWidth();
    }
    // The rule runs across the content 2 above the header row's foot; the rows start under it.
    page_.bars.push_back({kSideMargin, kTableTop + kRowHeight - 2, area_.width - 2 * kSideMargin,
                          kRuleThickness, PrintColour::Default});
    cursor_ = kTableTop + kRowHeight;
}

void ClassSummaryPages::addSession(const SessionRecord& record) {
    if (!fits(kRowHeight)) startTablePage();
    // Session numbers keep counting across pages.
    const auto fields = rowFields(++sessionNumber_, record);
    double x = kSideMargin;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const Column& column = kColumns[i];
        const int width = widthOf(column, area_);
        std::string text = fitText(fields[i], width);
        if (column.alignRight) text = padLeft(std::move(text), width);
        write(x, cursor_ + kRowBaseline, std::move(text));
        x += (width + kColumnGap) * characterWidth();
    }
    cursor_ += kRowHeight;
}

void ClassSummaryPages::addFigures(const ClassFigures& figures) {
    const std::vector<FigureLine> lines = figureLines(figures);
    // A blank row and the caption row on top of the figure lines: five lines take 7 rows, 98 in
    // all.
    const double height = (static_cast<double>(lines.size()) + 2) * kRowHeight;
    if (!fits(height)) {
        endPage();
        startPage(kClassPageTitle);
        // A page opened for the figures has its title but no column header, so they start at the
        // table's top.
        cursor_ = kTableTop;
    } else {
        cursor_ += kRowHeight;
    }
    write(kSideMargin, cursor_ + kRowBaseline, "Xifres de la classe", kTextSize, true);
    cursor_ += kRowHeight;
    // Labels take 17 characters; values are cut to what remains of the content width.
    const int labelWidth = 17;
    for (const FigureLine& line : lines) {
        write(kSideMargin, cursor_ + kRowBaseline, line.label, kTextSize, true);
        write(kSideMargin + labelWidth * characterWidth(), cursor_ + kRowBaseline,
              fitText(line.value, contentCharacters(area_) - labelWidth));
        cursor_ += kRowHeight;
    }
}

void ClassSummaryPages::startChartPage(int sessions) {
    endPage();
    startPage(kChartPageTitle);
    const std::string subtitle = "Errors de cada element en " + std::to_string(sessions) +
                                 (sessions == 1 ? " sessió" : " sessions") +
                                 " (barra sencera: totes)";
    write(kSideMargin, kChartSubtitleBaseline, fitText(subtitle, contentCharacters(area_)));
    cursor_ = kChartTop;
}

void ClassSummaryPages::addChart(const ClassTally& tally) {
    const double available = area_.height - kFooterHeight - kChartTop;
    // Rows share the space below the chart top among all elements, kept between 11 and 14, so the
    // chart takes one page when it fits.
    const double row = std::clamp(available / kElementCount, kMinChartRow, kMaxChartRow);
    const double barX = kSideMargin + kChartLabelCharacters * characterWidth();
    const double valueSpace = kChartValueCharacters * characterWidth();
    // A full bar runs from barX to where the values begin, and is never negative on a narrow page.
    const double fullBar = std::max(area_.width - kSideMargin - valueSpace - barX, 0.0);
    const auto& table = elementTable();
    double axisTop = kChartTop;
    // startChartPage ends the current page, so the chart never shares a page with the table or the
    // figures.
    startChartPage(tally.sessions());
    const auto drawAxis = [&] {
        // A vertical rule just left of the bars, from the page's first chart row down to the
        // cursor; it is drawn before every page break and once at the end.
        page_.bars.push_back({barX - kRuleThickness, axisTop, kRuleThickness, cursor_ - axisTop,
                              PrintColour::Default});
    };
    for (const int element : elementsByErrors(tally)) {
        if (!fits(row)) {
            drawAxis();
            startChartPage(tally.sessions());
            axisTop = cursor_;
        }
        const int errors = tally.errors(element);
        const double share =
            tally.sessions() > 0 ? static_cast<double>(errors) / tally.sessions() : 0.0;
        const double width = fullBar * share;
        const double barHeight = row * kBarShare;
        // The baseline sits 0.35 of the text size, 3.5 at 10 points, below the row's middle.
        const double baseline = cursor_ + row / 2 + 0.35 * kTextSize;
        const std::string label =
            std::string(table[element].name) + " (" + std::string(table[element].symbol) + ")";
        write(kSideMargin, baseline, label);
        // No bar is drawn for zero errors, but the count is still written just past barX.
        if (width > 0) {
            page_.bars.push_back(
                {barX, cursor_ + (row - barHeight) / 2, width, barHeight, PrintColour::Red});
        }
        write(barX + width + characterWidth() / 2, baseline,
              std::to_string(errors) + "/" + std::to_string(tally.sessions()));
        cursor_ += row;
    }
    drawAxis();
}

void ClassSummaryPages::finish(const ClassTally& tally, const ClassProgress& progress) {
    if (!pageOpen_) {
        // With no sessions added no page is open yet, so a table page with only its header is
        // opened for the figures.
        startTablePage();
    }
    addFigures(tally.figures());
    addChart(tally);
    endPage();
    // The progress pages follow only when there are sessions to show.
    if (!progress.empty()) layOutProgress(progress);
}

void ClassSummaryPages::layOutChart(const ClassTally& tally) {
    // addChart opens its own page, so the chart stands alone.
    addChart(tally);
    endPage();
}

void ClassSummaryPages::startProgressPage() {
    endPage();
    startPage(kProgressPageTitle);
    write(kSideMargin, kChartSubtitleBaseline,
          fitText("Notes de cada sessió per ordre de data; la línia va de 0 a 10",
                  contentCharacters(area_)));
    const double headerTop = kChartTop;
    double x = kSideMargin;
    for (const Column& column : kProgressColumns) {
        const int width = progressWidthOf(column, area_);
        const std::string header(column.header);
        write(column.alignRight ? x + (width - characterCount(header)) * characterWidth() : x,
              headerTop + kRowBaseline, header, kTextSize, true);
        x += (width + kColumnGap) * characterWidth();
    }
    // The mark lines' header starts where markLineX puts them.
    write(x, headerTop + kRowBaseline, "Notes", kTextSize, true);
    page_.bars.push_back({kSideMargin, headerTop + kRowHeight - 2, area_.width - 2 * kSideMargin,
                          kRuleThickness, PrintColour::Default});
    cursor_ = headerTop + kRowHeight;
}

// The figures, then the marks as points joined by a line: 0 at the row's foot, 10 at its head,
// each session sessionStep further right, the same for every pupil.
void ClassSummaryPages::addPupil(const PupilProgress& pupil, double sessionStep) {
    if (!fits(kProgressRow)) startProgressPage();
    const auto fields = pupilFields(pupil);
    const double baseline = cursor_ + kProgressRow / 2 + 0.35 * kTextSize;
    double x = kSideMargin;
    for (std::size_t i = 0; i < kProgressColumns.size(); ++i) {
        const Column& column = kProgressColumns[i];
        const int width = progressWidthOf(column, area_);
        std::string text = fitText(fields[i], width);
        if (column.alignRight) text = padLeft(std::move(text), width);
        write(x, baseline, std::move(text));
        x += (width + kColumnGap) * characterWidth();
    }
    // A mark of 1000 sits at the row's top margin, one of 0 on the foot: with a row of 24 and
    // margins of 4, 500 is 8 above the foot.
    const double foot = cursor_ + kProgressRow - kMarkLineMargin;
    const double height = kProgressRow - 2 * kMarkLineMargin;
    // A thin base line from the column end to the right margin.
    page_.bars.push_back(
        {x, foot, area_.width - kSideMargin - x, kRuleThickness / 2, PrintColour::Default});
    double previousX = 0;
    double previousY = 0;
    for (std::size_t s = 0; s < pupil.sessions.size(); ++s) {
        const double pointX = x + static_cast<double>(s) * sessionStep;
        const double pointY = foot - height * pupil.sessions[s].permil / 1000.0;
        const PrintColour colour =
            isGoodScore(pupil.sessions[s].permil) ? PrintColour::Blue : PrintColour::Red;
        // Each point after the first is joined to the one before it.
        if (s > 0)
            page_.lines.push_back({previousX, previousY, pointX, pointY, PrintColour::Default});
        // A small square centred on the point, blue for a good score, red otherwise.
        page_.bars.push_back(
            {pointX - kMarkDot / 2, pointY - kMarkDot / 2, kMarkDot, kMarkDot, colour});
        previousX = pointX;
        previousY = pointY;
    }
    cursor_ += kProgressRow;
}

void ClassSummaryPages::layOutProgress(const ClassProgress& progress) {
    const std::vector<PupilProgress> pupils = progress.pupils();
    // Starting at 1 keeps the step's divisor from going below zero.
    std::size_t mostSessions = 1;
    for (const PupilProgress& pupil : pupils)
        mostSessions = std::max(mostSessions, pupil.sessions.size());
    const double lineWidth = std::max(area_.width - kSideMargin - markLineX(area_), 0.0);
    const double sessionStep =
        mostSessions > 1 ? lineWidth / static_cast<double>(mostSessions - 1) : 0.0;
    startProgressPage();
    for (const PupilProgress& pupil : pupils) addPupil(pupil, sessionStep);
    endPage();
}

}  // namespace duruvu
