// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_summary.h"

#include <algorithm>
#include <cstddef>

#include "files/record_lines.h"
#include "quiz/session.h"
#include "report/class_csv.h"

namespace duruvu {

// Slots are indexed by element number, so slot 0 stays false.
ElementResults correctElements(const SessionRecord& record) {
    ElementResults results{};
    const auto take = [&results](const RecordLineRow& row) {
        // A row whose element is 0 is passed over.
        if (row.element != 0 && row.correct) results[static_cast<std::size_t>(row.element)] = true;
    };
    // Each record line k holds one left-hand row and, where hasRight says so, a right-hand one.
    for (int k = 0; k < kRecordLineCount; ++k) {
        const RecordLineRows rows =
            readRecordLine(record.recordLines[static_cast<std::size_t>(k)], k);
        take(rows.left);
        if (rows.hasRight) take(rows.right);
    }
    return results;
}

void ClassTally::add(const SessionRecord& record) {
    const ElementResults results = correctElements(record);
    for (int e = 1; e <= kElementCount; ++e) rightCounts_[e] += results[e] ? 1 : 0;
    // Clamped so the mark indexes marks_ within 0..1000 and the figures stay in range.
    const int permil = clampedPermil(record.permil);
    // The strict comparisons keep the earlier name when a later session ties; the first session
    // sets both extremes.
    if (sessions_ == 0 || permil > bestPermil_) {
        bestPermil_ = permil;
        bestName_ = splitStudentLine(record.studentLine).name;
    }
    if (sessions_ == 0 || permil < lowestPermil_) {
        lowestPermil_ = permil;
        lowestName_ = splitStudentLine(record.studentLine).name;
    }
    ++marks_[static_cast<std::size_t>(permil)];
    permilSum_ += permil;
    ++sessions_;
}

int ClassTally::rightCount(int element) const {
    // Outside 1..41 the count is 0, so errors() then equals the number of sessions.
    return element >= 1 && element <= kElementCount ? rightCounts_[element] : 0;
}

ClassFigures ClassTally::figures() const {
    ClassFigures figures;
    figures.sessions = sessions_;
    if (sessions_ == 0) return figures;
    // Halves up in integers: a sum of 1001 over 2 sessions gives (2002 + 2) / 4 = 501; 2LL keeps
    // the product in long long.
    figures.meanPermil = static_cast<int>((2 * permilSum_ + sessions_) / (2LL * sessions_));
    // The marks in order are the histogram read upwards: the k-th from 1.
    const auto markAt = [this](int k) {
        // seen is the number of sessions marked up to permil; the first permil where it reaches k
        // is the k-th mark.
        int seen = 0;
        for (int permil = 0; permil < kPermilCount; ++permil) {
            seen += marks_[static_cast<std::size_t>(permil)];
            if (seen >= k) return permil;
        }
        return kPermilCount - 1;
    };
    // For 5 sessions both positions are 3; for 4 they are 2 and 3, and marks 600 and 701 give 1302
    // / 2 = 651.
    const int low = markAt((sessions_ + 1) / 2);
    const int high = markAt(sessions_ / 2 + 1);
    figures.medianPermil = (low + high + 1) / 2;
    figures.lowestPermil = lowestPermil_;
    figures.bestPermil = bestPermil_;
    figures.bestName = bestName_;
    figures.lowestName = lowestName_;
    // How many sessions share the best mark, read from the histogram.
    figures.bestCount = marks_[static_cast<std::size_t>(figures.bestPermil)];
    figures.lowestCount = marks_[static_cast<std::size_t>(figures.lowestPermil)];
    return figures;
}

std::string elementsCsv(const ClassTally& tally) {
    std::string csv(kElementsHeader);
    csv += "\r\n";
    const auto& table = elementTable();
    for (int e = 1; e <= kElementCount; ++e) {
        const std::array<std::string, 5> fields = {
            std::string(table[e].name), std::string(table[e].symbol),
            std::to_string(tally.sessions()), std::to_string(tally.rightCount(e)),
            std::to_string(tally.errors(e))};
        // spreadsheetCsvRow also sends names and symbols through spreadsheetSafe.
        csv += spreadsheetCsvRow(fields);
    }
    return csv;
}

std::vector<int> elementsByErrors(const ClassTally& tally) {
    std::vector<int> elements;
    for (int e = 1; e <= kElementCount; ++e) elements.push_back(e);
    // Most errors first; stable_sort keeps ties in the ascending order they were pushed.
    std::ranges::stable_sort(elements,
                             [&tally](int a, int b) { return tally.errors(a) > tally.errors(b); });
    return elements;
}

}  // namespace duruvu
