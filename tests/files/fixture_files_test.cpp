// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixture_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture_sessions.h"

namespace duruvu {
namespace {

// Reads every saved fixture from DURUVU_FIXTURE_DIR and checks two things. Decoding must still
// give the error listed in kFixtureFiles, and today's writer must still produce exactly the saved
// bytes. A separate test checks that the two good files decode to their fixture sessions. readFile
// reads the whole file as raw bytes; a file that can't be opened reads as empty.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FixtureFileTest : public testing::TestWithParam<fixtures::FixtureFile> {};

// Saved files must stay readable: if the format drifts, these old bytes stop decoding.
TEST_P(FixtureFileTest, SavedFileStillReadsAsBefore) {
    const std::filesystem::path path =
        std::filesystem::path(DURUVU_FIXTURE_DIR) / GetParam().fileName;
    const Bytes saved = readFile(path);
    // An empty result means the file is missing or blank; asserting here stops before decoding
    // nothing.
    ASSERT_FALSE(saved.empty()) << path;

    const SessionFileResult read = readScrambledSessionFile(saved);

    // describe adds readable words for the error to the failure message.
    EXPECT_EQ(read.error, GetParam().expectedError) << describe(read.error);
    EXPECT_EQ(saved, fixtures::fixtureFileBytes(GetParam().fileName))
        << "the writer no longer produces the saved bytes";
}

// Test names are the file names cut at their first dot, e.g. "sessio_tallada.tlx" becomes
// "sessio_tallada".
INSTANTIATE_TEST_SUITE_P(Files, FixtureFileTest, testing::ValuesIn(fixtures::kFixtureFiles),
                         [](const testing::TestParamInfo<fixtures::FixtureFile>& testCase) {
                             std::string name(testCase.param.fileName);
                             name.resize(name.find('.'));
                             return name;
                         });

// Only the two files expected to read with no error are checked field by field against the
// sessions they were made from.
TEST(FixtureFileTest, GoodFilesHoldTheirSessions) {
    const auto read = [](const char* fileName) {
        return readScrambledSessionFile(
            readFile(std::filesystem::path(DURUVU_FIXTURE_DIR) / fileName));
    };
    EXPECT_EQ(read("sessio_acabada.tlx").record, fixtures::finishedSession());
    EXPECT_EQ(read("sessio_sense_corregir.tlx").record, fixtures::uncorrectedSession());
}

}  // namespace
}  // namespace duruvu
