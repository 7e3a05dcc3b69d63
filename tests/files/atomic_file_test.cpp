// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of every file the programs write, on a real full disk, under a file-size
// limit, and on targets that must not be replaced.
#include "files/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "files/disk_error.h"

#include "support/file_contents.h"
#include "support/file_nodes.h"
#include "support/small_disk.h"

namespace duruvu {
namespace {

using testing::contentsOf;
using testing::makeFifo;
using testing::nodeState;
using testing::NodeState;
using testing::SmallDisk;
using testing::writeFile;

// Hidden and system entries are listed too, so a leftover temporary file beside the target would
// make the list differ.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The letters a to z repeated; a size of 28 gives the whole alphabet followed by "ab".
QByteArray pattern(qsizetype size) {
    QByteArray bytes;
    for (qsizetype i = 0; i < size; ++i) bytes += static_cast<char>('a' + i % 26);
    return bytes;
}

// The content of the file already on disk. Every failing case expects it back unchanged.
const QByteArray kOld = "arxiu d'abans\r\n";

// How the content reaches the writer: all at once, or in the small pieces a PDF writer makes.
struct WriteCase {
    const char* name;
    qsizetype size;
    bool inPieces;
    // Test output shows the case name instead of the struct's bytes.
    friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

// Whole writes go through writeFileAtomically. Piecewise writes open an AtomicFile, feed its
// device in 100-byte slices and commit. The result is read in both branches, so a failed open is
// reported too.
WriteResult writeAs(const WriteCase& c, const QString& target) {
    const QByteArray bytes = pattern(c.size);
    if (!c.inPieces) return writeFileAtomically(target, bytes);
    AtomicFile file(target);
    if (file.open()) {
        // 300000 bytes make 3000 writes; mid clips the last slice when the size is not a multiple
        // of 100.
        for (qsizetype at = 0; at < bytes.size(); at += 100)
            file.device().write(bytes.mid(at, 100));
        file.commit();
    }
    return file.result();
}

TEST(AtomicFileTest, WritesANewFileAndReplacesAnOldOneWhole) {
    QTemporaryDir dir;
    const QString target = dir.filePath("resum.csv");
    // The second case writes over the file the first one left, and after each case only the target
    // is in the folder.
    for (const WriteCase& c :
         {WriteCase{"whole", 5000, false}, WriteCase{"pieces", 300000, true}}) {
        SCOPED_TRACE(c.name);
        const WriteResult written = writeAs(c, target);
        EXPECT_TRUE(written.ok()) << written.failure.toStdString();
        EXPECT_EQ(contentsOf(target), pattern(c.size));
        EXPECT_EQ(entriesOf(dir.path()), QStringList{"resum.csv"});
    }
}

// Several outputs that must all be written or none: finished but not committed, nothing shows.
TEST(AtomicFileTest, FinishedButNotCommittedLeavesTheTargetAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath("informe.pdf");
    writeFile(target, kOld);
    {
        // The AtomicFile is destroyed at the end of this block, before the checks below run.
        AtomicFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(pattern(1000)));
        ASSERT_TRUE(file.finish());
        // fail records the given reason and returns false, and after it commit is refused.
        EXPECT_FALSE(file.fail(QStringLiteral("un altre arxiu ha fallat")));
        EXPECT_EQ(file.failure(), "un altre arxiu ha fallat");
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(contentsOf(target), kOld);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"informe.pdf"});
}

class FullDiskTest : public ::testing::TestWithParam<WriteCase> {};

// Data smaller than any buffer fails only at the last flush; then the old file must survive.
TEST_P(FullDiskTest, KeepsTheOldFileAndSaysTheDiskIsFull) {
    // A 256 KiB disk; the test is skipped where the disk cannot be mounted.
    SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString folder = disk.filePath("dades");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + "/resum.csv";
    writeFile(target, kOld);
    // The argument is 4096 for the 6800- and 300000-byte cases and 0 for the 100-byte one.
    ASSERT_TRUE(disk.fill(GetParam().size > 4096 ? 4096 : 0));

    const WriteResult written = writeAs(GetParam(), target);
    // Every case, whole or in pieces, must report the full disk with the same text.
    EXPECT_EQ(written.failure, "no queda espai al disc");
    EXPECT_EQ(contentsOf(target), kOld);
    EXPECT_EQ(entriesOf(folder), QStringList{"resum.csv"});
}

INSTANTIATE_TEST_SUITE_P(Writes, FullDiskTest,
                         ::testing::Values(WriteCase{"SmallerThanAnyBuffer", 100, false},
                                           WriteCase{"LargerThanWhatIsLeft", 6800, false},
                                           WriteCase{"InPiecesThroughTheDevice", 300000, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Runs work in a child process under a file-size limit, SIGXFSZ ignored so that a write past
// the limit fails instead of killing the process, and hands back the text work returned.
QString inChildWithFileSizeLimit(rlim_t bytes, const std::function<QString()>& work) {
    // channel[0] is the read end and channel[1] the write end.
    int channel[2];
    if (::pipe(channel) != 0) return QStringLiteral("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both set to bytes, so the child cannot raise its soft limit
        // again.
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The text that work returns travels back to the parent as UTF-8 bytes over the pipe.
        const QByteArray answer = work().toUtf8();
        // _exit ends the child without running the exit handlers inherited from the test process.
        // Status 1 marks a short write to the pipe.
        const bool sent = ::write(channel[1], answer.constData(), answer.size()) == answer.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    // read returns 0 only after every write end is closed. The parent closed its own copy above,
    // so the loop ends when the child exits.
    QByteArray answer;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash or a nonzero status gives "child failed", which matches no expected failure text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child failed");
    return QString::fromUtf8(answer);
}

class FileSizeLimitTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FileSizeLimitTest, KeepsTheOldFileAndSaysTheFileIsTooLarge) {
    QTemporaryDir dir;
    const QString target = dir.filePath("informe.pdf");
    writeFile(target, kOld);
    // 2048 bytes is below both cases: a 3000-byte whole write and a 300000-byte write in pieces.
    const QString failure =
        inChildWithFileSizeLimit(2048, [&] { return writeAs(GetParam(), target).failure; });
    EXPECT_EQ(failure, "l'arxiu supera la mida màxima permesa");
    EXPECT_EQ(contentsOf(target), kOld);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"informe.pdf"});
}

INSTANTIATE_TEST_SUITE_P(Writes, FileSizeLimitTest,
                         ::testing::Values(WriteCase{"SmallerThanTheSaveFileBuffer", 3000, false},
                                           WriteCase{"InPiecesThroughTheDevice", 300000, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct SpecialCase {
    const char* name;
    std::function<bool(const QString& path)> make;  // false when it cannot be made here
    // The reason the writer must give.
    const char* failure;
};

class SpecialTargetTest : public ::testing::TestWithParam<SpecialCase> {};

// Replacing a device node or a pipe with a regular file would break the system or whoever
// reads the pipe.
TEST_P(SpecialTargetTest, IsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath("sortida.csv");
    // make returns false where the node cannot be created, mostly when not running as root.
    if (!GetParam().make(target)) GTEST_SKIP() << "cannot make the node here (needs root)";
    // The node's state and the folder listing are saved so the checks can show that the refusal
    // touches neither.
    const NodeState before = nodeState(target);
    const QStringList entries = entriesOf(dir.path());

    EXPECT_EQ(writeFileAtomically(target, pattern(100)).failure, GetParam().failure);
    EXPECT_EQ(nodeState(target), before);
    EXPECT_EQ(entriesOf(dir.path()), entries);
}

// A folder has its own reason. A pipe, the null device and a link to a pipe share one reason, so
// the link is judged by what it leads to.
INSTANTIATE_TEST_SUITE_P(
    Targets, SpecialTargetTest,
    ::testing::Values(SpecialCase{"Folder", testing::makeFolder, "és una carpeta"},
                      SpecialCase{"NamedPipe", makeFifo,
                                  "no és un arxiu normal (un dispositiu o una canonada)"},
                      SpecialCase{"NullDevice", testing::makeNullDevice,
                                  "no és un arxiu normal (un dispositiu o una canonada)"},
                      SpecialCase{"LinkToANamedPipe", testing::makeLinkToAFifo,
                                  "no és un arxiu normal (un dispositiu o una canonada)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Writing through a symbolic link replaces the file the link points to. The link stays a link and
// no other entry appears.
TEST(AtomicFileTest, LinkToARegularFileReplacesTheFileAndKeepsTheLink) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real.csv");
    const QString link = dir.filePath("enllac.csv");
    writeFile(real, kOld);
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(writeFileAtomically(link, pattern(50)).ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(real), pattern(50));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"enllac.csv", "real.csv"}));
}

struct PlaceCase {
    const char* name;
    // Builds the target path inside the temporary folder.
    std::function<QString(const QString& dir)> target;
    const char* failure;
};

class UnwritablePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UnwritablePlaceTest, SaysWhy) {
    QTemporaryDir dir;
    const QString target = GetParam().target(dir.path());
    EXPECT_EQ(writeFileAtomically(target, pattern(10)).failure, GetParam().failure);
}

// Each case gets its own reason. NameTooLong uses a 300-character file name, past the 255-byte
// name limit of common Linux filesystems.
INSTANTIATE_TEST_SUITE_P(
    Places, UnwritablePlaceTest,
    ::testing::Values(
        PlaceCase{"MissingFolder", [](const QString& dir) { return dir + "/no/resum.csv"; },
                  "la carpeta no existeix"},
        PlaceCase{"FileAsFolder",
                  [](const QString& dir) { return testing::pathBelowAFile(dir, "resum.csv"); },
                  "una part del camí no és una carpeta"},
        PlaceCase{"LinkLoop",
                  [](const QString& dir) {
                      return testing::makeLinkLoop(dir + "/a", dir + "/b") + "/resum.csv";
                  },
                  "els enllaços simbòlics del camí fan un bucle"},
        PlaceCase{"NameTooLong",
                  [](const QString& dir) { return dir + u'/' + QString(300, u'n') + ".csv"; },
                  "el camí és massa llarg"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Every error the writer can meet is told in Catalan words of its own, never by its number.
TEST(DiskErrorTextTest, EachErrorTheWriterMeetsHasItsOwnCatalanReason) {
    // 21 codes. Each text must differ from those before it and must not be the general "error del
    // sistema" wording.
    const std::vector<int> codes = {EBUSY,   EXDEV, EPERM,  EROFS,  EDQUOT, ETXTBSY,      EFBIG,
                                    ELOOP,   EIO,   ENOSPC, EACCES, ENOENT, ENAMETOOLONG, EISDIR,
                                    ENOTDIR, EBADF, EPIPE,  EEXIST, EMFILE, EINVAL,       ENODEV};
    QStringList texts;
    for (const int code : codes) {
        const QString text = diskErrorText(code);
        EXPECT_FALSE(text.contains(u"error del sistema")) << code << ": " << text.toStdString();
        EXPECT_FALSE(texts.contains(text))
            << code << " says what another code says: " << text.toStdString();
        texts << text;
    }
    // EBUSY and EPERM are checked word for word; LastStepFailsTest expects the same texts.
    EXPECT_EQ(diskErrorText(EBUSY),
              "l'arxiu està en ús pel sistema (per exemple, hi ha un disc muntat al seu lloc)");
    EXPECT_EQ(diskErrorText(EPERM),
              "el sistema no ho permet (un arxiu protegit, o d'un altre "
              "usuari en una carpeta compartida)");
}

// Hidden and system entries are included, as in entriesOf.
QStringList allEntriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. If stat fails, the zeroed struct gives 0.
mode_t permissionsOf(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// Three files that must all be written or none: two replace old files, one is new.
class CommitTogetherTest : public ::testing::Test {
  protected:
    // a.pdf and b.csv exist with mode 0640 and old contents that name the file; c.csv does not
    // exist yet. The writers are made in the order a, b, c.
    void SetUp() override {
        for (const char* name : {"a.pdf", "b.csv"}) {
            writeFile(dir.filePath(name), kOld + name);
            ::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0640);
        }
        for (const char* name : {"a.pdf", "b.csv", "c.csv"})
            files.push_back(std::make_unique<AtomicFile>(dir.filePath(name)));
    }

    // Returns at the first open or write that fails, so nothing is committed then. Each file gets
    // 3000 pattern bytes plus its own path, so a mixed-up target shows.
    bool writeAll() {
        for (const auto& file : files) {
            if (!file->open() || !file->write(pattern(3000) + file->path().toUtf8())) return false;
        }
        std::vector<AtomicFile*> all;
        for (const auto& file : files) all.push_back(file.get());
        // The raw pointers only borrow; files keeps ownership.
        return commitTogether(all);
    }

    // dir is declared before files, so the AtomicFile objects are destroyed first, while the
    // folder still exists.
    QTemporaryDir dir;
    std::vector<std::unique_ptr<AtomicFile>> files;
};

TEST_F(CommitTogetherTest, ReplacesEveryTargetAndKeepsItsPermissions) {
    // With umask 022 a newly made file ends at 0644; the old mask is restored right after.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeAll());
    ::umask(mask);
    for (const char* name : {"a.pdf", "b.csv", "c.csv"})
        EXPECT_EQ(contentsOf(dir.filePath(name)), pattern(3000) + dir.filePath(name).toUtf8());
    // A replaced file keeps its old mode 0640 instead of taking one from the umask.
    EXPECT_EQ(permissionsOf(dir.filePath("a.pdf")), 0640u);
    EXPECT_EQ(permissionsOf(dir.filePath("c.csv")), 0644u);
    EXPECT_EQ(allEntriesOf(dir.path()), (QStringList{"a.pdf", "b.csv", "c.csv"}));
}

struct LastStepCase {
    const char* name;
    // Makes the rename over path fail; the returned object undoes it when destroyed.
    std::function<std::shared_ptr<void>(const QString& path)> block;
    // The reason expected for the last file.
    const char* failure;
};

// Reuses the three-file fixture and takes a LastStepCase as its parameter.
class LastStepFailsTest : public CommitTogetherTest,
                          public ::testing::WithParamInterface<LastStepCase> {};

// The last file's rename is what fails: the ones renamed before it must be put back.
TEST_P(LastStepFailsTest, PutsBackEveryTargetAndLeavesNoTemporaryFile) {
    // c.csv now exists too, so all three commits are replacements with old contents to put back.
    writeFile(dir.filePath("c.csv"), kOld + "c.csv");
    // The handle is held to the end of the test, which keeps the block in place while writeAll
    // runs.
    const std::shared_ptr<void> blocked = GetParam().block(dir.filePath("c.csv"));
    if (!blocked) GTEST_SKIP() << "cannot block the rename here (root is needed)";
    const QStringList entries = allEntriesOf(dir.path());

    EXPECT_FALSE(writeAll());
    // The failure belongs to c.csv only; a.pdf, whose rename worked and was put back, is not
    // marked failed.
    EXPECT_EQ(files[2]->failure(), GetParam().failure);
    EXPECT_FALSE(files[0]->failed());
    for (const char* name : {"a.pdf", "b.csv", "c.csv"})
        EXPECT_EQ(contentsOf(dir.filePath(name)), kOld + name) << name;
    // No temporary or leftover entry remains in the folder.
    EXPECT_EQ(allEntriesOf(dir.path()), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, LastStepFailsTest,
    ::testing::Values(
        LastStepCase{"AppendOnly",
                     [](const QString& path) -> std::shared_ptr<void> {
                         // The shared_ptr<void> made from this keeps AppendOnlyFile's deleter, so
                         // dropping it runs that destructor.
                         auto flag = std::make_shared<testing::AppendOnlyFile>(path);
                         if (!flag->set()) return nullptr;
                         return flag;
                     },
                     "el sistema no ho permet (un arxiu protegit, o d'un altre usuari en una "
                     "carpeta compartida)"},
        LastStepCase{"MountPoint",
                     [](const QString& path) -> std::shared_ptr<void> {
                         // A copy of the old content is bind-mounted over the target, which makes
                         // the target path a mount point.
                         const QString source = path + ".font";
                         writeFile(source, kOld + "c.csv");
                         auto mount = std::make_shared<testing::BindMount>(source, path);
                         if (!mount->mounted()) return nullptr;
                         return mount;
                     },
                     "l'arxiu està en ús pel sistema (per exemple, hi ha un disc muntat al seu "
                     "lloc)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// `..` after a link to a folder is the parent of the folder the link leads to, as the system
// takes it; as text it would be the link's own folder.
TEST(WriteTargetTest, DotDotAfterALinkedFolderIsTakenOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("lluny/dins"));
    ASSERT_TRUE(QFile::link(dir.filePath("lluny/dins"), dir.filePath("enllac")));
    // enllac leads to lluny/dins, so enllac/.. is lluny and the file lands there.
    ASSERT_TRUE(writeFileAtomically(dir.filePath("enllac/../x.csv"), pattern(20)).ok());
    EXPECT_EQ(contentsOf(dir.filePath("lluny/x.csv")), pattern(20));
    // Read as text, the path would have meant x.csv in the temporary folder itself.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.csv")));
}

struct SharedLinkCase {
    const char* name;
    mode_t folderMode;
    bool linkOfAnotherUser;
    bool folderOfThatUser;
    // Whether the write must go through the link.
    bool followed;
};

class SharedFolderLinkTest : public ::testing::TestWithParam<SharedLinkCase> {};

// A link another user planted in /tmp or a class's shared folder must not lead the write to a
// file of the caller's.
TEST_P(SharedFolderLinkTest, IsFollowedOnlyWhenItsOwnerIsTheCallerOrTheFolders) {
    // nobody serves as the other user; chown and lchown need root.
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "needs root and user nobody";
    QTemporaryDir dir;
    const QString shared = dir.filePath("compartida");
    const QString target = dir.filePath("meu.csv");
    const QString link = shared + "/enllac.csv";
    ASSERT_TRUE(QDir().mkdir(shared));
    // folderMode decides whether the shared folder has the sticky bit.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), GetParam().folderMode), 0);
    if (GetParam().folderOfThatUser) {
        // The folder is given to nobody, with group 0.
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), nobody->pw_uid, 0), 0);
    }
    writeFile(target, kOld);
    // The link in the shared folder points at the caller's own file.
    ASSERT_TRUE(QFile::link(target, link));
    if (GetParam().linkOfAnotherUser) {
        // lchown changes the owner of the link itself, not of the file it points to.
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), nobody->pw_uid, 0), 0);
    }

    const WriteResult written = writeFileAtomically(link, pattern(30));
    if (GetParam().followed) {
        EXPECT_TRUE(written.ok()) << written.failure.toStdString();
        EXPECT_EQ(contentsOf(target), pattern(30));
    } else {
        EXPECT_EQ(written.failure,
                  "és un enllaç d'un altre usuari en una carpeta compartida, i no se segueix");
        EXPECT_EQ(contentsOf(target), kOld);
    }
    // In every case the link stays a link and the shared folder holds nothing else.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(allEntriesOf(shared), QStringList{"enllac.csv"});
}

// The write is refused only in the first case: a sticky, world-writable folder, a link owned by
// another user, and a folder not owned by that user. Without the sticky bit, or when the link
// belongs to the caller or to the folder's owner, the link is followed.
INSTANTIATE_TEST_SUITE_P(
    Links, SharedFolderLinkTest,
    ::testing::Values(
        SharedLinkCase{"AnotherUsersInAStickyWorldWritableFolder", 01777, true, false, false},
        SharedLinkCase{"OwnInAStickyWorldWritableFolder", 01777, false, false, true},
        SharedLinkCase{"TheFolderOwnersInAStickyWorldWritableFolder", 01777, true, true, true},
        SharedLinkCase{"AnotherUsersInAWorldWritableFolderWithoutTheStickyBit", 0777, true, false,
                       true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Two names of one file, a hard link among them, are one target; so are two names of one
// descriptor.
TEST(WriteTargetTest, HardLinksAndDescriptorNamesAreOneTarget) {
    QTemporaryDir dir;
    writeFile(dir.filePath("a.csv"), kOld);
    // b.csv becomes a second name of the same file.
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath("a.csv")).constData(),
                     QFile::encodeName(dir.filePath("b.csv")).constData()),
              0);
    EXPECT_TRUE(resolveWriteTarget(dir.filePath("a.csv"))
                    .sameFileAs(resolveWriteTarget(dir.filePath("b.csv"))));
    // c.csv does not exist, yet it still resolves; it is not the same file as a.csv.
    EXPECT_FALSE(resolveWriteTarget(dir.filePath("a.csv"))
                     .sameFileAs(resolveWriteTarget(dir.filePath("c.csv"))));
    // Each of these names for standard output resolves to descriptor 1 and matches "-".
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        const WriteTarget target = resolveWriteTarget(QString::fromLatin1(name));
        EXPECT_EQ(target.descriptor, 1) << name << ": " << target.failure.toStdString();
        EXPECT_TRUE(target.sameFileAs(resolveWriteTarget(QStringLiteral("-")))) << name;
    }
}

// A descriptor named as /dev/fd/N is written as a stream, and only if it is open for writing.
TEST(WriteTargetTest, DescriptorIsWrittenAsAStream) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // The write end is named through /dev/fd and the read end through /proc/self/fd.
    const QString writeEnd = QStringLiteral("/dev/fd/%1").arg(channel[1]);
    const QString readEnd = QStringLiteral("/proc/self/fd/%1").arg(channel[0]);
    EXPECT_TRUE(writeFileAtomically(writeEnd, pattern(100)).ok());
    // There is room for 200 bytes; truncating to the count read leaves exactly what was written,
    // 100 bytes here.
    QByteArray got(200, '\0');
    got.truncate(::read(channel[0], got.data(), got.size()));
    EXPECT_EQ(got, pattern(100));
    // The read end is open only for reading, so the write is refused with its own reason.
    EXPECT_EQ(writeFileAtomically(readEnd, pattern(10)).failure,
              "el descriptor no està obert per escriure-hi");
    ::close(channel[0]);
    ::close(channel[1]);
}

}  // namespace
}  // namespace duruvu
