// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the saved-session fixtures into a folder:
//   cmake --build <build> --target duruvu_files_fixture_writer
//   <build>/tests/files/duruvu_files_fixture_writer tests/fixtures
#include <filesystem>
#include <fstream>
#include <iostream>

#include "fixture_files.h"

int main(int argc, char** argv) {
    // Exactly one argument, the target folder, is expected; anything else prints usage to standard
    // error and returns status 2.
    if (argc != 2) {
        std::cerr << "ús: " << argv[0] << " <carpeta>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const duruvu::fixtures::FixtureFile& fixture : duruvu::fixtures::kFixtureFiles) {
        const duruvu::Bytes bytes = duruvu::fixtures::fixtureFileBytes(fixture.fileName);
        // Binary mode keeps the bytes unchanged, and trunc removes any older content, so each file
        // matches fixtureFileBytes exactly.
        std::ofstream out(folder / fixture.fileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Failing to open the file or to write it both leave the stream failed; the program stops
        // at the first such file with status 1.
        if (!out) {
            std::cerr << "no s'ha pogut escriure " << (folder / fixture.fileName) << '\n';
            return 1;
        }
    }
    return 0;
}
