// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report.h"

#include <cstddef>
#include <initializer_list>
#include <string>

#include "clock/countdown.h"
#include "files/record_lines.h"
#include "quiz/score.h"
#include "quiz/session.h"
#include "quiz/utf8.h"

namespace duruvu {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// The page's blank runs, in characters of the fixed-width font.
constexpr std::string_view kTableMargin = "            ";
// Indents count characters of the fixed-width font.
constexpr std::size_t kTitleIndent = 8;
constexpr std::size_t kTimeLineIndent = 16;
constexpr std::size_t kNoTimeLineWidth = 58;  // what stands in for a time line left out
constexpr std::size_t kScoreIndent = 5;
constexpr std::size_t kMarkIndent = 6;
constexpr std::size_t kCreditIndent = 11;
// Blank lines, each a CR LF printed as a text and then a line end.
constexpr int kBlankPairsAroundTitle = 2;
// Blank pairs between the table and the result line, and after the result.
constexpr int kBlankPairsAfterTable = 3;
constexpr int kBlankPairsAfterResult = 4;

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}
// The record table's two halves side by side, with the bar between them.
constexpr std::string_view kHeading =
    "Núm.  Exercici         Resposta         Correcció        | Núm.  Exercici         Resposta"
    "         Correcció      ";

using record_line::kLeftCorrectionColumn;
using record_line::kRightCorrectionColumn;
using record_line::kSeparatorColumn;

// Collects the page's ops in the order they are called; each setter appends exactly one op, and
// take() moves the list out, so a builder serves one page.
class PageBuilder {
  public:
    void landscape() { add(PrintOp::Kind::Landscape); }
    void fontName(std::string_view name) { add(PrintOp::Kind::FontName).text = name; }
    void fontSize(int points) { add(PrintOp::Kind::FontSize).size = points; }
    void bold(bool on) { add(PrintOp::Kind::Bold).on = on; }
    void underline(bool on) { add(PrintOp::Kind::Underline).on = on; }
    void colour(PrintColour c) { add(PrintOp::Kind::Colour).colour = c; }
    void print(std::string_view text, bool lineEnd = false) {
        PrintOp& op = add(PrintOp::Kind::Print);
        op.text = text;
        op.lineEnd = lineEnd;
    }
    // CR LF as a text and then a line end: two lines down.
    void blankPrints(int count) {
        for (int i = 0; i < count; ++i) print(kCrLf, true);
    }
    void endDocument() { add(PrintOp::Kind::EndDocument); }
    ReportPage take() { return std::move(ops_); }

  private:
    // The reference lets the caller fill in the op's field, but it holds only until the next op is
    // added.
    PrintOp& add(PrintOp::Kind kind) {
        PrintOp& op = ops_.emplace_back();
        op.kind = kind;
        return op;
    }

    ReportPage ops_;
};

// A colour run along a record line, measured in characters.
struct Segment {
    std::size_t chars;  // how many characters; the last segment takes the rest
    PrintColour colour;
};

// A line from a damaged file may lack its CR LF; it still ends its own printed line rather
// than running into the next one.
void printRecordLine(PageBuilder& page, std::string_view line,
                     std::initializer_list<Segment> segments) {
    // The margin always comes first; an empty line has no segments to print, so the margin itself
    // ends the line.
    page.print(kTableMargin, line.empty());
    // A line carrying its own CR LF already moves down, so no part asks for a line end; otherwise
    // the part that uses up the line ends it.
    const bool endsItself = line.ends_with(kCrLf);
    std::string_view rest = line;
    std::size_t index = 0;
    for (const Segment& segment : segments) {
        const bool last = ++index == segments.size();
        // byteOffset turns the segment's character count into a length in bytes of rest, and the
        // last segment takes all that is left.
        const std::size_t length = last ? rest.size() : byteOffset(rest, segment.chars);
        const std::string_view part = rest.substr(0, length);
        rest.remove_prefix(length);
        // On a short line the later segments come out empty and emit no colour op.
        if (part.empty()) continue;
        page.colour(segment.colour);
        page.print(part, !endsItself && rest.empty());
    }
}

// A half whose correction column does not read as correct prints in red. Left correct only: the
// left half and the bar stay default, the right half goes red. Right only: the left half goes red,
// and from the bar on stays default. Neither: red, a default bar, then red.
void printTableLine(PageBuilder& page, std::string_view line) {
    constexpr auto Red = PrintColour::Red;
    constexpr auto Default = PrintColour::Default;
    const bool left = readsCorrecteAt(line, kLeftCorrectionColumn);
    const bool right = readsCorrecteAt(line, kRightCorrectionColumn);
    if (left && right) {
        printRecordLine(page, line, {{0, Default}});
    } else if (left) {
        printRecordLine(page, line, {{kSeparatorColumn + 1, Default}, {0, Red}});
    } else if (right) {
        printRecordLine(page, line, {{kSeparatorColumn, Red}, {0, Default}});
    } else {
        printRecordLine(page, line, {{kSeparatorColumn, Red}, {1, Default}, {0, Red}});
    }
}

// The last record line has only its left half checked, and the whole line takes one colour.
void printLastTableLine(PageBuilder& page, std::string_view line) {
    const bool correct = readsCorrecteAt(line, kLeftCorrectionColumn);
    printRecordLine(page, line, {{0, correct ? PrintColour::Default : PrintColour::Red}});
}

// Landscape comes first, and the style is reset before the title; only the student line is
// underlined, not its indent.
void printTitle(PageBuilder& page, const SessionRecord& record) {
    page.landscape();
    page.fontName("Courier New");
    page.bold(true);
    page.fontSize(12);
    page.underline(false);
    page.colour(PrintColour::Default);
    page.blankPrints(kBlankPairsAroundTitle);
    page.print(blanks(kTitleIndent));
    page.underline(true);
    page.print(record.studentLine);
    page.blankPrints(kBlankPairsAroundTitle);
}

void printTable(PageBuilder& page, const SessionRecord& record) {
    page.fontSize(10);
    page.underline(false);
    page.print(kTableMargin);
    page.underline(true);
    page.print(kHeading, true);
    page.bold(false);
    page.underline(false);
    // The heading's bar, alone on the line under it.
    page.print(blanks(kTableMargin.size() + record_line::kSeparatorColumn) + "|", true);
    // All lines but the last are two-half table lines.
    for (int k = 0; k + 1 < kRecordLineCount; ++k) printTableLine(page, record.recordLines[k]);
    printLastTableLine(page, record.recordLines[kRecordLineCount - 1]);
    page.blankPrints(kBlankPairsAfterTable);
    page.colour(PrintColour::Default);
}

void printResult(PageBuilder& page, const SessionRecord& record, bool printTimeLine) {
    page.bold(true);
    if (printTimeLine) {
        page.print(blanks(kTimeLineIndent) + "Temps invertit: ");
        page.bold(false);
        page.print(lastCharacters(record.timeSpentText, kTimeLineCharacters));
    } else {
        // Without a time line, blanks hold its place so the score still starts further right.
        page.print(blanks(kNoTimeLineWidth));
    }
    page.bold(true);
    page.print(blanks(kScoreIndent) + std::string(kRightOfTotalCaption) + " ");
    page.bold(false);
    page.print(scoreText(record.rightCount, record.correctedCount, record.permil));
    page.bold(true);
    page.fontSize(16);
    page.print(blanks(kMarkIndent) + "NOTA: ");
    // Blue for a good score, red otherwise; printCredit resets the colour to default.
    page.colour(isGoodScore(record.permil) ? PrintColour::Blue : PrintColour::Red);
    page.print(markText(record.permil));
    // The size goes back to 10 points before the blank lines, so they are not spaced at 16.
    page.fontSize(10);
    page.blankPrints(kBlankPairsAfterResult);
}

void printCredit(PageBuilder& page) {
    page.bold(false);
    page.colour(PrintColour::Default);
    page.print(blanks(kCreditIndent));
    page.fontSize(9);
    page.print("©");
    page.fontSize(8);
    page.print(" Equip de desenvolupament de Duruvu ");
    page.colour(PrintColour::Blue);
    page.print("(programari lliure, llicència GPL-3.0 o posterior)");
}

}  // namespace

// The sections run top to bottom, and the page ends with EndDocument.
ReportPage buildReport(const SessionRecord& record, bool printTimeLine) {
    PageBuilder page;
    printTitle(page, record);
    printTable(page, record);
    printResult(page, record, printTimeLine);
    printCredit(page);
    page.endDocument();
    return page.take();
}

bool savedSessionHasTimeLine(const SessionRecord& record) {
    // A time line is printed only when the saved text is neither empty nor the design caption.
    return !record.timeSpentText.empty() && record.timeSpentText != kTimeSpentDesignText;
}

}  // namespace duruvu
