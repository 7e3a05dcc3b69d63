// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <ostream>
#include <string_view>

#include "files/scramble.h"
#include "files/session_file.h"

namespace duruvu::fixtures {

struct FixtureFile {
    std::string_view fileName;
    SessionFileError expectedError;
    friend std::ostream& operator<<(std::ostream& out, const FixtureFile& f) {
        return out << f.fileName;
    }
};

// The saved files kept in tests/fixtures, and what reading each one must give.
inline constexpr std::array<FixtureFile, 4> kFixtureFiles = {{
    {"sessio_acabada.tlx", SessionFileError::None},
    {"sessio_sense_corregir.tlx", SessionFileError::None},
    {"puntuacio_impossible.tlx", SessionFileError::ScoreOutOfRange},
    {"sessio_tallada.tlx", SessionFileError::CutShort},
}};

// The bytes each fixture file holds, made from the fixture sessions.
Bytes fixtureFileBytes(std::string_view fileName);

}  // namespace duruvu::fixtures
