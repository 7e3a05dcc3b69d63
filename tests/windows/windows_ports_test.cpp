// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows ports of the disk layer and of the single-instance rule, on a real Windows file
// system (run under Wine by the test command).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/single_instance.h"
#include "files/atomic_file.h"
#include "files/fixture_sessions.h"
#include "files/session_file_disk.h"
#include "files/system_file.h"

namespace duruvu {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no es pot llegir)");
}

class WindowsWriterTest : public ::testing::TestWithParam<const char*> {
  protected:
    QTemporaryDir folder_;
    QString at(const QString& name) const { return folder_.filePath(name); }
    QStringList left() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_P(WindowsWriterTest, ReservedDeviceNameIsRefusedAndNothingIsMade) {
    const WriteResult result = writeFileAtomically(at(QString::fromUtf8(GetParam())), "dades");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, QStringLiteral("és un nom reservat per Windows per a un dispositiu"));
    EXPECT_TRUE(left().isEmpty()) << left().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, WindowsWriterTest,
                         ::testing::Values("NUL", "con.tlx", "Prn.csv", "aux.pdf", "COM1",
                                           "com9.txt", "LPT1.pdf", "lpt9"));

TEST_F(WindowsWriterTest, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const QString target = at(QStringLiteral("classe.csv"));
    ASSERT_TRUE(writeFileAtomically(target, "primer contingut, més llarg").ok());
    const WriteResult second = writeFileAtomically(target, "segon");
    EXPECT_TRUE(second.ok()) << second.failure.toStdString();
    EXPECT_EQ(contentsOf(target), QByteArray("segon"));
    EXPECT_EQ(left(), QStringList{QStringLiteral("classe.csv")});
}

TEST_F(WindowsWriterTest, ReadOnlyTargetKeepsItsBytes) {
    const QString target = at(QStringLiteral("informe.pdf"));
    ASSERT_TRUE(writeFileAtomically(target, "antic").ok());
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
    EXPECT_FALSE(writeFileAtomically(target, "nou").ok());
    EXPECT_EQ(contentsOf(target), QByteArray("antic"));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

// A session file's bytes include CR, LF and Ctrl-Z; a name with accents goes through the
// narrow C calls.
TEST_F(WindowsWriterTest, SessionWithAccentedNameIsReadBackWhole) {
    const QString path = at(QStringLiteral("Núria Garcés.tlx"));
    const SessionRecord record = fixtures::finishedSession();
    const WriteResult written = writeSessionFileToDisk(path, record);
    ASSERT_TRUE(written.ok()) << written.failure.toStdString();
    EXPECT_EQ(left(), QStringList{QStringLiteral("Núria Garcés.tlx")});
    const DiskSession read = readSessionFileFromDisk(path);
    ASSERT_EQ(read.outcome, DiskSession::Outcome::Read) << read.reason.toStdString();
    EXPECT_EQ(read.record, record);
}

TEST_F(WindowsWriterTest, TwoNamesOfOneFileHaveOneIdentity) {
    const QString path = at(QStringLiteral("Sessio.tlx"));
    ASSERT_TRUE(writeFileAtomically(path, "x").ok());
    ASSERT_TRUE(writeFileAtomically(at(QStringLiteral("altra.tlx")), "x").ok());
    const auto identity = identityOf(path);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identityOf(QDir::toNativeSeparators(at(QStringLiteral("SESSIO.TLX")))), identity);
    EXPECT_NE(identityOf(at(QStringLiteral("altra.tlx"))), identity);
    EXPECT_FALSE(identityOf(at(QStringLiteral("cap.tlx"))).has_value());
}

class WindowsLockTest : public ::testing::Test {
  protected:
    QTemporaryDir primary_;
    QTemporaryDir fallback_;
    LockPlaces places() const { return lockPlacesIn(primary_.path(), fallback_.path()); }
};

TEST_F(WindowsLockTest, SecondCopyIsRefusedUntilTheFirstEnds) {
    {
        const SingleInstance first(places());
        ASSERT_EQ(first.state(), InstanceState::First) << first.problem().toStdString();
        EXPECT_EQ(first.lockPath(), places().primary);
        const SingleInstance second(places());
        EXPECT_EQ(second.state(), InstanceState::AnotherCopyRuns);
    }
    const SingleInstance again(places());
    EXPECT_EQ(again.state(), InstanceState::First);
}

TEST_F(WindowsLockTest, DamagedReadOnlyLockOrFolderNeverBlocksTheStart) {
    QFile damaged(places().primary);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\xff\xfe brossa");
    damaged.close();
    ASSERT_TRUE(QFile::setPermissions(places().primary, QFile::ReadOwner));
    EXPECT_EQ(SingleInstance(places()).state(), InstanceState::First);

    ASSERT_TRUE(QFile::setPermissions(places().primary, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::remove(places().primary));
    ASSERT_TRUE(QDir().mkdir(places().primary));
    EXPECT_EQ(SingleInstance(places()).state(), InstanceState::First);
}

TEST_F(WindowsLockTest, UnusablePrimaryFallsBackToTheSecondPlace) {
    ASSERT_TRUE(QDir().mkpath(places().primary + QStringLiteral("/ple")));
    const SingleInstance instance(places());
    EXPECT_EQ(instance.state(), InstanceState::First) << instance.problem().toStdString();
    EXPECT_EQ(instance.lockPath(), places().fallback);
}

}  // namespace
}  // namespace duruvu
