// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture_files.h"

#include <stdexcept>
#include <string>

#include "fixture_sessions.h"

namespace duruvu::fixtures {

// Rebuilds, from the fixture sessions, the bytes each saved fixture file should hold, so tests can
// compare a file on disk with what the writer makes now. The cut-short file keeps only the first
// half of the finished session's bytes, rounded down, and an unknown name throws invalid_argument.
Bytes fixtureFileBytes(std::string_view fileName) {
    if (fileName == "sessio_acabada.tlx") {
        return scrambledSessionFile(finishedSession());
    }
    if (fileName == "sessio_sense_corregir.tlx") {
        return scrambledSessionFile(uncorrectedSession());
    }
    if (fileName == "puntuacio_impossible.tlx") {
        return scrambledSessionFile(impossibleScoreSession());
    }
    if (fileName == "sessio_tallada.tlx") {
        Bytes bytes = scrambledSessionFile(finishedSession());
        bytes.resize(bytes.size() / 2);  // a copy interrupted halfway through the record lines
        return bytes;
    }
    throw std::invalid_argument("no fixture named " + std::string(fileName));
}

}  // namespace duruvu::fixtures
