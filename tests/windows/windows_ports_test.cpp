// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows ports of the disk layer and of the single-instance rule, on a real Windows file
// system (run under Wine by the test command).
#include <gtest/gtest.h>
#include <windows.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <string>

#include "app/single_instance.h"
#include "files/atomic_file.h"
#include "files/fixture_sessions.h"
#include "files/session_file_disk.h"
#include "files/system_file.h"

namespace duruvu {
namespace {

// Returns a fixed marker text when the file cannot be opened, so a failed read shows up as a
// mismatch against the expected bytes rather than as an empty array.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no es pot llegir)");
}

// Each test gets its own temporary folder. Only the reserved-name test and WindowsCommitTest use
// the string parameter; the TEST_F tests ignore it.
class WindowsWriterTest : public ::testing::TestWithParam<const char*> {
  protected:
    QTemporaryDir folder_;
    QString at(const QString& name) const { return folder_.filePath(name); }
    // Hidden and system entries are listed too, so a leftover temporary file marked that way still
    // makes the listing differ; the . and .. entries are left out.
    QStringList left() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// The reserved-name check has to hold whatever the case or extension, as the parameter list shows.
// An empty listing afterwards means that not even a temporary file was made.
TEST_P(WindowsWriterTest, ReservedDeviceNameIsRefusedAndNothingIsMade) {
    const WriteResult result = writeFileAtomically(at(QString::fromUtf8(GetParam())), "dades");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failure, QStringLiteral("és un nom reservat per Windows per a un dispositiu"));
    EXPECT_TRUE(left().isEmpty()) << left().join(u' ').toStdString();
}

// These cover upper, lower and mixed case, with and without extensions, and the first and last
// digits of the COM and LPT ranges.
INSTANTIATE_TEST_SUITE_P(Names, WindowsWriterTest,
                         ::testing::Values("NUL", "con.tlx", "Prn.csv", "aux.pdf", "COM1",
                                           "com9.txt", "LPT1.pdf", "lpt9"));

// The second text is shorter than the first, so any old bytes left at the end of the file would
// break the equality. A listing with only classe.csv means the temporary file is gone.
TEST_F(WindowsWriterTest, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const QString target = at(QStringLiteral("classe.csv"));
    ASSERT_TRUE(writeFileAtomically(target, "primer contingut, més llarg").ok());
    const WriteResult second = writeFileAtomically(target, "segon");
    EXPECT_TRUE(second.ok()) << second.failure.toStdString();
    EXPECT_EQ(contentsOf(target), QByteArray("segon"));
    EXPECT_EQ(left(), QStringList{QStringLiteral("classe.csv")});
}

// Write permission is given back at the end so that the folder's cleanup can delete the file.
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
    // The record comes from the shared fixtures. The only way the test can pass is for writing and
    // reading back to yield an equal record, with no extra file in the folder.
    const QString path = at(QStringLiteral("Núria Garcés.tlx"));
    const SessionRecord record = fixtures::finishedSession();
    const WriteResult written = writeSessionFileToDisk(path, record);
    ASSERT_TRUE(written.ok()) << written.failure.toStdString();
    EXPECT_EQ(left(), QStringList{QStringLiteral("Núria Garcés.tlx")});
    const DiskSession read = readSessionFileFromDisk(path);
    ASSERT_EQ(read.outcome, DiskSession::Outcome::Read) << read.reason.toStdString();
    EXPECT_EQ(read.record, record);
}

// Both files hold the same bytes, so the identity cannot be based on content. An upper-case name
// with native separators must give the same identity, and a missing file gives no value.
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

// Two outputs of one run: the second's replace fails because another program holds it open
// without letting it be deleted, so the first, already in place, must be put back.
class WindowsCommitTest : public WindowsWriterTest {};

// The parameter decides whether informe.pdf already exists before the joint commit, or whether the
// commit would create it.
TEST_P(WindowsCommitTest, LaterFailedReplacePutsBackTheEarlierOutput) {
    const bool firstExists = std::string(GetParam()) == "FirstReplaced";
    const QString first = at(QStringLiteral("informe.pdf"));
    const QString second = at(QStringLiteral("classe.csv"));
    if (firstExists) {
        ASSERT_TRUE(writeFileAtomically(first, "pdf antic").ok());
    }
    ASSERT_TRUE(writeFileAtomically(second, "csv antic").ok());
    // The handle shares read and write access but not delete access, so the commit cannot replace
    // classe.csv while it is held.
    const HANDLE held =
        CreateFileW(QDir::toNativeSeparators(second).toStdWString().c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    AtomicFile pdf(first);
    AtomicFile csv(second);
    ASSERT_TRUE(pdf.open() && pdf.write("pdf nou"));
    ASSERT_TRUE(csv.open() && csv.write("csv nou"));
    AtomicFile* const both[] = {&pdf, &csv};
    EXPECT_FALSE(commitTogether(both));
    CloseHandle(held);

    EXPECT_EQ(csv.failure(), QStringLiteral("l'arxiu està obert en un altre programa"));
    EXPECT_EQ(contentsOf(second), QByteArray("csv antic"));
    // With FirstNew, informe.pdf must be missing afterwards. The rollback removes a new output,
    // and it puts back the old bytes of one it replaced.
    QStringList expected{QStringLiteral("classe.csv")};
    if (firstExists) {
        EXPECT_EQ(contentsOf(first), QByteArray("pdf antic"));
        expected.append(QStringLiteral("informe.pdf"));
    }
    EXPECT_EQ(left(), expected);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WindowsCommitTest,
                         ::testing::Values("FirstReplaced", "FirstNew"));

// segon.csv is a hard link, another name for the same file. altre.csv holds the same bytes but is
// a separate file. The path "-" resolves to descriptor 1, standard output.
TEST_F(WindowsWriterTest, TwoOutputsThatAreOneFileAreOneTarget) {
    const QString path = at(QStringLiteral("Classe.csv"));
    ASSERT_TRUE(writeFileAtomically(path, "x").ok());
    ASSERT_NE(CreateHardLinkW(
                  QDir::toNativeSeparators(at(QStringLiteral("segon.csv"))).toStdWString().c_str(),
                  QDir::toNativeSeparators(path).toStdWString().c_str(), nullptr),
              0);
    ASSERT_TRUE(writeFileAtomically(at(QStringLiteral("altre.csv")), "x").ok());
    const WriteTarget target = resolveWriteTarget(path);
    ASSERT_TRUE(target.ok()) << target.failure.toStdString();
    EXPECT_TRUE(target.sameFileAs(resolveWriteTarget(at(QStringLiteral("CLASSE.CSV")))));
    EXPECT_TRUE(target.sameFileAs(resolveWriteTarget(at(QStringLiteral("segon.csv")))));
    EXPECT_FALSE(target.sameFileAs(resolveWriteTarget(at(QStringLiteral("altre.csv")))));
    EXPECT_EQ(resolveWriteTarget(QStringLiteral("-")).descriptor, 1);
}

// A link is followed as the system follows it: the file it leads to is replaced, the link
// stays a link.
TEST_F(WindowsWriterTest, WriteThroughALinkReplacesTheFileItLeadsTo) {
    const QString real = at(QStringLiteral("real.csv"));
    const QString link = at(QStringLiteral("enllac.csv"));
    ASSERT_TRUE(writeFileAtomically(real, "antic").ok());
    // Creating a symbolic link with no flags can fail for lack of privilege, so the test is
    // skipped instead of failing.
    if (CreateSymbolicLinkW(QDir::toNativeSeparators(link).toStdWString().c_str(),
                            QDir::toNativeSeparators(real).toStdWString().c_str(), 0) == 0)
        GTEST_SKIP() << "no symbolic links here (error " << GetLastError() << ")";
    // Under Wine the link made here leads nowhere, and a final path would be the link's own.
    const HANDLE opened = CreateFileW(QDir::toNativeSeparators(link).toStdWString().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // FILE_FLAG_BACKUP_SEMANTICS lets CreateFileW open the link's target. If the open fails, the
    // link leads nowhere.
    if (opened == INVALID_HANDLE_VALUE) GTEST_SKIP() << "the link made here leads nowhere";
    wchar_t final[MAX_PATH] = {};
    const DWORD length = GetFinalPathNameByHandleW(opened, final, MAX_PATH, 0);
    CloseHandle(opened);
    // A final path that still ends in the link's name means this system does not resolve links, so
    // the check below could not pass.
    if (length > 0 && QString::fromWCharArray(final, length).endsWith(u"enllac.csv"))
        GTEST_SKIP() << "this system's final path does not follow links";
    // The resolved target is the real file. After the write, the link must still be a link and the
    // folder must hold exactly the two names.
    EXPECT_EQ(resolveWriteTarget(link).path().toStdString(), real.toStdString());
    const WriteResult written = writeFileAtomically(link, "nou");
    ASSERT_TRUE(written.ok()) << written.failure.toStdString();
    EXPECT_EQ(contentsOf(real), QByteArray("nou"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(left(), (QStringList{QStringLiteral("enllac.csv"), QStringLiteral("real.csv")}));
}

// Each test takes a name of its own, so that a copy of the program running meanwhile is not
// in the way.
QByteArray testInstanceName() {
    // The UUID makes the name unique for each test while keeping the application's prefix, which
    // the next test checks.
    return currentInstanceName() + '-' + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

// The inner block destroys both objects, so the name must be free again for a third one.
TEST(WindowsSingleInstanceTest, SecondCopyInTheSessionIsRefusedUntilTheFirstEnds) {
    const QByteArray name = testInstanceName();
    EXPECT_TRUE(name.startsWith("Local\\duruvu-S-1-")) << name.toStdString();
    {
        const SingleInstance first(name);
        ASSERT_EQ(first.state(), InstanceState::First) << first.problem().toStdString();
        EXPECT_EQ(first.heldName(), name);
        const SingleInstance second(name);
        EXPECT_EQ(second.state(), InstanceState::AnotherCopyRuns);
    }
    const SingleInstance again(name);
    EXPECT_EQ(again.state(), InstanceState::First);
}

// An object under the name that is not this user's mutex never blocks the start: the next name
// of the chain is taken, and a second copy still finds the first there.
class ForeignObjectTest : public ::testing::TestWithParam<const char*> {};

// The parameter puts a semaphore under the name, or a mutex whose access list denies everyone.
// Either way, SingleInstance must move on to the next name in its chain.
TEST_P(ForeignObjectTest, NeverBlocksTheStart) {
    const QByteArray name = testInstanceName();
    const std::wstring wideName = QString::fromUtf8(name).toStdWString();
    SECURITY_DESCRIPTOR nobodyMayOpen{};
    ASSERT_NE(InitializeSecurityDescriptor(&nobodyMayOpen, SECURITY_DESCRIPTOR_REVISION), 0);
    ACL empty{};
    ASSERT_NE(InitializeAcl(&empty, sizeof empty, ACL_REVISION), 0);
    // A DACL that is present but empty grants no access at all. A null DACL, by contrast, would
    // grant full access.
    ASSERT_NE(SetSecurityDescriptorDacl(&nobodyMayOpen, TRUE, &empty, FALSE), 0);
    SECURITY_ATTRIBUTES locked{sizeof locked, &nobodyMayOpen, FALSE};
    const HANDLE foreign = std::string(GetParam()) == "AnotherKindOfObject"
                               ? CreateSemaphoreW(nullptr, 1, 1, wideName.c_str())
                               : CreateMutexW(&locked, FALSE, wideName.c_str());
    ASSERT_NE(foreign, nullptr);

    const SingleInstance first(name);
    ASSERT_EQ(first.state(), InstanceState::First) << first.problem().toStdString();
    // The foreign object occupies the base name, so the first copy holds the name with "#2" added.
    // A second copy with the same base name must still see that one and be refused.
    EXPECT_EQ(first.heldName(), name + "#2");
    EXPECT_EQ(SingleInstance(name).state(), InstanceState::AnotherCopyRuns);
    CloseHandle(foreign);
}

INSTANTIATE_TEST_SUITE_P(Objects, ForeignObjectTest,
                         ::testing::Values("AnotherKindOfObject", "MutexNobodyMayOpen"));

}  // namespace
}  // namespace duruvu
