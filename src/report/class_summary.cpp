// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/class_summary.h"

#include <algorithm>
#include <cstddef>

#include "quiz/session.h"
#include "report/summary.h"

namespace duruvu {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// A record line's prompt starts after the number (3 characters) and 3 blanks, all ASCII.
constexpr std::size_t kPromptColumn = 6;
constexpr int kFirstRightNumber = kRecordLineCount + 1;

std::string_view trimEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

bool isWholeWordAt(std::string_view text, std::string_view word) {
    return !word.empty() && text.starts_with(word) &&
           (text.size() == word.size() || text[word.size()] == ' ');
}

// The element whose name or symbol the text starts with, as a whole; the longest wins, so
// "Plata / Argent" is not taken for "P". 0 when there is none.
int elementAtStart(std::string_view text) {
    int found = 0;
    std::size_t foundLength = 0;
    const auto& table = Taula_Elements();
    for (int e = 1; e <= kElementCount; ++e) {
        for (const std::string_view prompt : {table[e].name, table[e].symbol}) {
            if (prompt.size() > foundLength && isWholeWordAt(text, prompt)) {
                found = e;
                foundLength = prompt.size();
            }
        }
    }
    return found;
}

// A half ends with its correction column, so it is right when its last word is "Correcte".
bool halfReadsCorrecte(std::string_view half) {
    return trimEnd(half).ends_with(kCorrecte);
}

struct RowResult {
    int element = 0;
    bool correct = false;
};

struct Separator {
    std::size_t at = std::string_view::npos;  // where the left half ends
    std::size_t rightHalf = std::string_view::npos;
};

// Line `index` joins its halves with "|  NN   " and the right prompt. A typed answer may hold
// anything, so the last such marker followed by a prompt is the separator.
Separator findSeparator(std::string_view line, int index) {
    const std::string marker = "|  " + std::to_string(index + kFirstRightNumber) + "   ";
    for (std::size_t at = line.rfind(marker); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : line.rfind(marker, at - 1)) {
        if (elementAtStart(line.substr(at + marker.size())) != 0) return {at, at + marker.size()};
    }
    // The last line has no right half; it, and a damaged line, end the left half at the bar.
    return {line.rfind('|'), std::string_view::npos};
}

void readLine(std::string_view line, int index, std::vector<RowResult>& rows) {
    if (line.ends_with(kCrLf)) line.remove_suffix(kCrLf.size());
    const Separator separator = findSeparator(line, index);
    const std::string_view left = line.substr(0, separator.at);
    rows.push_back({elementAtStart(left.substr(std::min(kPromptColumn, left.size()))),
                    halfReadsCorrecte(left)});
    if (separator.rightHalf != std::string_view::npos) {
        const std::string_view right = line.substr(separator.rightHalf);
        rows.push_back({elementAtStart(right), halfReadsCorrecte(right)});
    }
}

int permilSlot(int permil) {
    return std::clamp(permil, 0, 1000);
}

}  // namespace

ElementResults correctElements(const SessionRecord& record) {
    std::vector<RowResult> rows;
    rows.reserve(kElementCount);
    for (int k = 0; k < kRecordLineCount; ++k)
        readLine(record.registres[static_cast<std::size_t>(k)], k, rows);
    ElementResults results{};
    for (const RowResult& row : rows) {
        if (row.element != 0 && row.correct) results[static_cast<std::size_t>(row.element)] = true;
    }
    return results;
}

void ClassTally::add(const SessionRecord& record) {
    const ElementResults results = correctElements(record);
    for (int e = 1; e <= kElementCount; ++e) encerts_[e] += results[e] ? 1 : 0;
    const int permil = permilSlot(record.Permil);
    if (sessions_ == 0 || permil > bestPermil_) {
        bestPermil_ = permil;
        bestName_ = splitStudentLine(record.Linia_Nom_Data).name;
    }
    if (sessions_ == 0 || permil < lowestPermil_) {
        lowestPermil_ = permil;
        lowestName_ = splitStudentLine(record.Linia_Nom_Data).name;
    }
    ++marks_[static_cast<std::size_t>(permil)];
    permilSum_ += permil;
    ++sessions_;
}

int ClassTally::encerts(int element) const {
    return element >= 1 && element <= kElementCount ? encerts_[element] : 0;
}

ClassFigures ClassTally::figures() const {
    ClassFigures figures;
    figures.sessions = sessions_;
    if (sessions_ == 0) return figures;
    figures.meanPermil = static_cast<int>((2 * permilSum_ + sessions_) / (2LL * sessions_));
    // The marks in order are the histogram read upwards: the k-th from 1.
    const auto markAt = [this](int k) {
        int seen = 0;
        for (int permil = 0; permil < kPermilCount; ++permil) {
            seen += marks_[static_cast<std::size_t>(permil)];
            if (seen >= k) return permil;
        }
        return kPermilCount - 1;
    };
    const int low = markAt((sessions_ + 1) / 2);
    const int high = markAt(sessions_ / 2 + 1);
    figures.medianPermil = (low + high + 1) / 2;
    figures.lowestPermil = lowestPermil_;
    figures.bestPermil = bestPermil_;
    figures.bestName = bestName_;
    figures.lowestName = lowestName_;
    figures.bestCount = marks_[static_cast<std::size_t>(figures.bestPermil)];
    figures.lowestCount = marks_[static_cast<std::size_t>(figures.lowestPermil)];
    return figures;
}

std::string elementsCsv(const ClassTally& tally) {
    std::string csv(kElementsHeader);
    csv += "\r\n";
    const auto& table = Taula_Elements();
    for (int e = 1; e <= kElementCount; ++e) {
        const std::array<std::string, 5> fields = {
            std::string(table[e].name), std::string(table[e].symbol),
            std::to_string(tally.sessions()), std::to_string(tally.encerts(e)),
            std::to_string(tally.errors(e))};
        csv += spreadsheetCsvRow(fields);
    }
    return csv;
}

std::vector<int> elementsByErrors(const ClassTally& tally) {
    std::vector<int> elements;
    for (int e = 1; e <= kElementCount; ++e) elements.push_back(e);
    std::ranges::stable_sort(elements,
                             [&tally](int a, int b) { return tally.errors(a) > tally.errors(b); });
    return elements;
}

}  // namespace duruvu
