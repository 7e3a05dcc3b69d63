// SPDX-License-Identifier: GPL-3.0-or-later
#include "comparison.h"

#include <cstdio>

namespace duruvu::bench {

namespace {

// A function-local static is built on first use. Because of that, addComparison calls made from
// other files' static initializers work whatever order those initializers run in.
std::vector<Comparison>& comparisons() {
    static std::vector<Comparison> all;
    return all;
}

// The ratio goal wins when both are set. With neither, the text is empty and Finalize prints no
// verdict. A maxRatio of 3 gives "<= 3.00x".
std::string goalText(const Comparison& comparison) {
    char text[64] = "";
    if (comparison.maxRatio > 0) {
        std::snprintf(text, sizeof text, "<= %.2fx", comparison.maxRatio);
    } else if (comparison.maxMilliseconds > 0) {
        std::snprintf(text, sizeof text, "< %.1f ms", comparison.maxMilliseconds);
    }
    return text;
}

// Times are in seconds per iteration. A subject of 0.012 s against a baseline of 0.004 s gives a
// ratio of 3.00, which meets a maxRatio of 3.
bool meetsGoal(const Comparison& comparison, double subject, double baseline) {
    if (comparison.maxRatio > 0) return subject / baseline <= comparison.maxRatio;
    if (comparison.maxMilliseconds > 0) return subject * 1e3 < comparison.maxMilliseconds;
    return true;
}

// Milliseconds with enough digits for both a memcpy of a few KB and a thousand-page PDF.
std::string timeText(double seconds) {
    char text[32];
    // For example, 0.0000021 s prints as "0.0021 ms".
    std::snprintf(text, sizeof text, "%.4f ms", seconds * 1e3);
    return text;
}

}  // namespace

void addComparison(Comparison comparison) {
    comparisons().push_back(std::move(comparison));
}

void ComparisonReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Failed runs are skipped, and so are runs with no iterations, which would divide by zero
        // below.
        if (run.error_occurred || run.iterations == 0) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Of the aggregates only the median is kept. Mean, standard deviation and any other
        // aggregate are dropped.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        // Without the "/iterations:40" suffix, so that a pair is named by its functions.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
        // A plain run is stored only under a new name, so with repetitions the first repetition
        // holds until the median overwrites it. For example, 0.5 s over 1000 iterations stores
        // 0.0005 s.
        if (median || !seconds_.contains(name)) {
            seconds_[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
}

void ComparisonReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-36s %14s %14s %8s %10s\n", "comparació (subjecte / base)", "subjecte",
                 "base", "ràtio", "objectiu");
    for (const Comparison& comparison : comparisons()) {
        const auto subject = seconds_.find(comparison.subject);
        const auto baseline = seconds_.find(comparison.baseline);
        // A pair with either side missing, whether it failed, was filtered out or never ran,
        // prints nothing.
        if (subject == seconds_.end() || baseline == seconds_.end()) continue;
        const std::string goal = goalText(comparison);
        std::fprintf(out, "%-36s %14s %14s %7.2fx %10s%s\n", comparison.subject.c_str(),
                     timeText(subject->second).c_str(), timeText(baseline->second).c_str(),
                     subject->second / baseline->second, goal.c_str(),
                     goal.empty()                                               ? ""
                     : meetsGoal(comparison, subject->second, baseline->second) ? "  complert"
                                                                                : "  NO complert");
        std::fprintf(out, "%-36s %s\n", "", ("base: " + comparison.baseline).c_str());
    }
    std::fflush(out);
}

}  // namespace duruvu::bench
