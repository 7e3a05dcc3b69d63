// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace duruvu::bench {

// A measured operation beside the floor it is judged against. Goals are either a ratio to the
// baseline or an absolute time for the subject; zero means none.
struct Comparison {
    std::string subject;   // benchmark name
    std::string baseline;  // benchmark name
    double maxRatio = 0;
    double maxMilliseconds = 0;
};

// Each benchmark file adds its pairs before the run starts.
void addComparison(Comparison comparison);

// The usual console table, then one line per comparison with both times and their ratio.
class ComparisonReporter : public benchmark::ConsoleReporter {
  public:
    ComparisonReporter() : benchmark::ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    std::map<std::string, double> seconds_;  // per iteration; the median when repeated
};

}  // namespace duruvu::bench
