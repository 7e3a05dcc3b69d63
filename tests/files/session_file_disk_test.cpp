// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/session_file_disk.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "files/fixture_sessions.h"
#include "files/session_file.h"
#include "support/file_contents.h"

namespace duruvu {
namespace {

// Writes well-formed sessions padded to an exact file size and reads them back from disk. A file
// of exactly kMaxSessionFileSize must read as the same record. One byte more must give NotASession
// with the reason "l'arxiu és massa gran". sessionOfFileSize lengthens the student line until the
// written file reaches the requested size.
struct SizeCase {
    const char* label;
    std::size_t size;  // of the file on disk
    DiskSession::Outcome outcome;
    QString reason;
};

class SessionFileSizeTest : public ::testing::TestWithParam<SizeCase> {};

// A whole, well-formed session of the given size, its name padded out: only the size can
// keep it from being read.
SessionRecord sessionOfFileSize(std::size_t size) {
    SessionRecord record = fixtures::finishedSession();
    const std::size_t plain = scrambledSessionFile(record).size();
    // The 'x' characters go two places after the first colon, one per missing byte. The size
    // assertion after writing checks that each one added exactly one byte to the file.
    record.studentLine.insert(record.studentLine.find(':') + 2, size - plain, 'x');
    return record;
}

TEST_P(SessionFileSizeTest, IsReadUpToTheLimitAndNotOneByteMore) {
    // The temporary folder and the file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gran.tlx"));
    const SessionRecord record = sessionOfFileSize(GetParam().size);
    ASSERT_TRUE(writeSessionFileToDisk(path, record).ok());
    ASSERT_EQ(static_cast<std::size_t>(testing::contentsOf(path).size()), GetParam().size);

    const DiskSession read = readSessionFileFromDisk(path);
    EXPECT_EQ(read.outcome, GetParam().outcome);
    EXPECT_EQ(read.reason, GetParam().reason);
    // The record is compared only when reading succeeded.
    if (GetParam().outcome == DiskSession::Outcome::Read) {
        EXPECT_EQ(read.record, record);
    }
}

// A successful read is expected to carry an empty reason.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SessionFileSizeTest,
    ::testing::Values(
        SizeCase{"ExactlyTheLimit", kMaxSessionFileSize, DiskSession::Outcome::Read, {}},
        SizeCase{"OneByteMore", kMaxSessionFileSize + 1, DiskSession::Outcome::NotASession,
                 QStringLiteral("l'arxiu és massa gran")}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace duruvu
