// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/session_record.h"
#include "quiz/catalogue.h"
#include "quiz/score.h"

namespace duruvu {

// Slot e (1..41, catalogue order) is true when the session's row for element e reads
// "Correcte". A row's element is found from its prompt, the element's name or symbol; an
// element whose row cannot be found counts as not right.
using ElementResults = std::array<bool, kElementCount + 1>;
ElementResults correctElements(const SessionRecord& record);

struct ClassFigures {
    int sessions = 0;
    int meanPermil = 0;    // halves rounded up
    int medianPermil = 0;  // the mean of the two middle marks when the count is even
    int bestPermil = 0;
    int lowestPermil = 0;
    std::string bestName;  // the first session with that mark
    int bestCount = 0;     // how many sessions share it
    std::string lowestName;
    int lowestCount = 0;
};

// The counts of a class, kept as sessions are added: its size never grows with the class.
class ClassTally {
  public:
    void add(const SessionRecord& record);

    int sessions() const { return sessions_; }
    // element: 1..41
    int rightCount(int element) const;
    int errors(int element) const { return sessions_ - rightCount(element); }
    ClassFigures figures() const;

  private:
    static constexpr int kPermilCount = kMaxPermil + 1;

    int sessions_ = 0;
    std::array<int, kElementCount + 1> rightCounts_{};
    std::array<int, kPermilCount> marks_{};  // sessions by permil
    long long permilSum_ = 0;
    int bestPermil_ = 0;
    int lowestPermil_ = 0;
    std::string bestName_;
    std::string lowestName_;
};

inline constexpr std::string_view kElementsHeader = "element,simbol,sessions,encerts,errors";

// The header, then one row per element in catalogue order, CR LF after each line.
std::string elementsCsv(const ClassTally& tally);

// Elements 1..41, most missed first, ties in catalogue order.
std::vector<int> elementsByErrors(const ClassTally& tally);

}  // namespace duruvu
