// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_round_trip.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quiz/catalogue.h"
#include "report/report.h"

namespace duruvu::fuzz {

namespace {

// The five bytes the code page leaves unassigned are read as U+FFFD, which the code page cannot
// hold, so saving writes "?" for them. Nothing else may change on the way back.
std::string asSaved(std::string text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::size_t at = text.find(kReplacement); at != std::string::npos;
         at = text.find(kReplacement, at + 1)) {
        text.replace(at, kReplacement.size(), "?");
    }
    return text;
}

SessionRecord asSaved(const SessionRecord& record) {
    SessionRecord saved = record;
    saved.studentLine = asSaved(saved.studentLine);
    for (std::string& line : saved.recordLines) {
        line = asSaved(line);
    }
    saved.timeSpentText = asSaved(saved.timeSpentText);
    return saved;
}

}  // namespace

void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

void checkAcceptedRecord(const SessionRecord& record) {
    if (record.rightCount < 0 || record.rightCount > record.correctedCount ||
        record.correctedCount > kElementCount || record.permil < 0 || record.permil > 1000) {
        fail("an accepted record has a score out of range");
    }
    if (buildReport(record, savedSessionHasTimeLine(record)).empty()) {
        fail("an accepted record gave an empty report");
    }
    const SessionFileResult again = readScrambledSessionFile(scrambledSessionFile(record));
    if (!again.ok()) {
        fail("a record that was read cannot be read back after saving it");
    }
    if (again.record != asSaved(record)) {
        fail("saving and reading back changed the record");
    }
}

}  // namespace duruvu::fuzz
