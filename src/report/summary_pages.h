// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/session_record.h"
#include "report/class_summary.h"
#include "report/pupil_progress.h"
#include "report/report.h"

namespace duruvu {

// A summary page as texts and bars placed in points from the top left of the printable area,
// in the report's fixed-pitch type.
struct PageText {
    double x = 0;
    double baseline = 0;
    int size = 10;  // points
    bool bold = false;
    bool underline = false;
    PrintColour colour = PrintColour::Default;
    std::string text;  // UTF-8
    friend bool operator==(const PageText&, const PageText&) = default;
};

struct PageBar {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    PrintColour colour = PrintColour::Default;
    friend bool operator==(const PageBar&, const PageBar&) = default;
};

struct PageLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    PrintColour colour = PrintColour::Default;
    friend bool operator==(const PageLine&, const PageLine&) = default;
};

struct SummaryPage {
    std::vector<PageText> texts;
    std::vector<PageBar> bars;
    std::vector<PageLine> lines;
};

struct PageArea {
    double width = 0;  // points
    double height = 0;
};

// Landscape A4 less the PDF margins, in points.
inline constexpr PageArea kLandscapeA4Area{(297.0 - 2 * kPdfSideMarginMm) * 72.0 / 25.4,
                                           (210.0 - 2 * kPdfTopMarginMm) * 72.0 / 25.4};

// Every character of the report's type is this wide, as a share of its size.
inline constexpr double kCharacterWidth = 0.6;

inline constexpr std::string_view kClassPageTitle = "Resum de la classe";
inline constexpr std::string_view kChartPageTitle = "Elements més fallats";
inline constexpr std::string_view kProgressPageTitle = "Progrés de cada alumne";

// Lays out the class summary and hands each page to the sink as soon as it is full, so a class
// of any size needs one page in memory. First the "Resum de la classe" pages (a row a session
// in the order given, then the class figures), then the "Elements més fallats" chart; a part
// that needs more than one page repeats its title. When there are pupils, "Progrés de cada
// alumne" comes last: a row a pupil with the figures and a line of the marks, on one scale.
class ClassSummaryPages {
  public:
    using PageSink = std::function<void(const SummaryPage&)>;

    // A window shows the pages one below the other, without page numbers.
    explicit ClassSummaryPages(PageSink sink, PageArea area = kLandscapeA4Area,
                               bool numberPages = true);

    void addSession(const SessionRecord& record);
    void finish(const ClassTally& tally, const ClassProgress& progress = {});

    // One part alone, for a window that shows each part apart.
    void layOutChart(const ClassTally& tally);
    void layOutProgress(const ClassProgress& progress);

  private:
    void startPage(std::string_view title);
    void endPage();
    void startTablePage();
    bool fits(double height) const;
    void write(double x, double baseline, std::string text, int size = 10, bool bold = false,
               PrintColour colour = PrintColour::Default);
    void addFigures(const ClassFigures& figures);
    void addChart(const ClassTally& tally);
    void startChartPage(int sessions);
    void startProgressPage();
    void addPupil(const PupilProgress& pupil, double sessionStep);

    PageSink sink_;
    PageArea area_;
    bool numberPages_;
    SummaryPage page_;
    bool pageOpen_ = false;
    int pageNumber_ = 0;
    int sessionNumber_ = 0;
    double cursor_ = 0;  // top of the next row
};

// The class figures as the summary prints them, one line each: label and value.
struct FigureLine {
    std::string label;
    std::string value;
};
std::vector<FigureLine> figureLines(const ClassFigures& figures);

}  // namespace duruvu
