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
constexpr std::string_view kTableMargin = "            ";
constexpr std::string_view kHeading =
    "Núm.  Exercici         Resposta         Correcció        | Núm.  Exercici         Resposta"
    "         Correcció      ";

using record_line::kLeftCorrectionColumn;
using record_line::kRightCorrectionColumn;
using record_line::kSeparatorColumn;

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
    PrintOp& add(PrintOp::Kind kind) {
        PrintOp& op = ops_.emplace_back();
        op.kind = kind;
        return op;
    }

    ReportPage ops_;
};

struct Segment {
    std::size_t chars;  // how many characters; the last segment takes the rest
    PrintColour colour;
};

// A line from a damaged file may lack its CR LF; it still ends its own printed line rather
// than running into the next one.
void printRecordLine(PageBuilder& page, std::string_view line,
                     std::initializer_list<Segment> segments) {
    page.print(kTableMargin, line.empty());
    const bool endsItself = line.ends_with(kCrLf);
    std::string_view rest = line;
    std::size_t index = 0;
    for (const Segment& segment : segments) {
        const bool last = ++index == segments.size();
        const std::size_t length = last ? rest.size() : byteOffset(rest, segment.chars);
        const std::string_view part = rest.substr(0, length);
        rest.remove_prefix(length);
        if (part.empty()) continue;
        page.colour(segment.colour);
        page.print(part, !endsItself && rest.empty());
    }
}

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

void printLastTableLine(PageBuilder& page, std::string_view line) {
    const bool correct = readsCorrecteAt(line, kLeftCorrectionColumn);
    printRecordLine(page, line, {{0, correct ? PrintColour::Default : PrintColour::Red}});
}

void printTitle(PageBuilder& page, const SessionRecord& record) {
    page.landscape();
    page.fontName("Courier New");
    page.bold(true);
    page.fontSize(12);
    page.underline(false);
    page.colour(PrintColour::Default);
    page.blankPrints(2);
    page.print("        ");
    page.underline(true);
    page.print(record.studentLine);
    page.blankPrints(2);
}

void printTable(PageBuilder& page, const SessionRecord& record) {
    page.fontSize(10);
    page.underline(false);
    page.print(kTableMargin);
    page.underline(true);
    page.print(kHeading, true);
    page.bold(false);
    page.underline(false);
    page.print(std::string(69, ' ') + "|", true);
    for (int k = 0; k + 1 < kRecordLineCount; ++k) printTableLine(page, record.recordLines[k]);
    printLastTableLine(page, record.recordLines[kRecordLineCount - 1]);
    page.blankPrints(3);
    page.colour(PrintColour::Default);
}

void printResult(PageBuilder& page, const SessionRecord& record, bool printTimeLine) {
    page.bold(true);
    if (printTimeLine) {
        page.print("                Temps invertit: ");
        page.bold(false);
        page.print(lastCharacters(record.timeSpentText, kTimeLineCharacters));
    } else {
        page.print(std::string(58, ' '));
    }
    page.bold(true);
    page.print("     " + std::string(kRightOfTotalCaption) + " ");
    page.bold(false);
    page.print(scoreText(record.rightCount, record.correctedCount, record.permil));
    page.bold(true);
    page.fontSize(16);
    page.print("      NOTA: ");
    page.colour(isGoodScore(record.permil) ? PrintColour::Blue : PrintColour::Red);
    page.print(markText(record.permil));
    page.fontSize(10);
    page.blankPrints(4);
}

void printCredit(PageBuilder& page) {
    page.bold(false);
    page.colour(PrintColour::Default);
    page.print("           ");
    page.fontSize(9);
    page.print("©");
    page.fontSize(8);
    page.print(" Equip de desenvolupament de Duruvu ");
    page.colour(PrintColour::Blue);
    page.print("(programari lliure, llicència GPL-3.0 o posterior)");
}

}  // namespace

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
    return !record.timeSpentText.empty() && record.timeSpentText != kTimeSpentDesignText;
}

}  // namespace duruvu
