// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of every file the programs write, on a real full disk, under a file-size
// limit, and on targets that must not be replaced.
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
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
#include <ostream>
#include <string>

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

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QByteArray pattern(qsizetype size) {
    QByteArray bytes;
    for (qsizetype i = 0; i < size; ++i) bytes += static_cast<char>('a' + i % 26);
    return bytes;
}

const QByteArray kOld = "arxiu d'abans\r\n";

// How the content reaches the writer: all at once, or in the small pieces a PDF writer makes.
struct WriteCase {
    const char* name;
    qsizetype size;
    bool inPieces;
    friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

WriteResult writeAs(const WriteCase& c, const QString& target) {
    const QByteArray bytes = pattern(c.size);
    if (!c.inPieces) return writeFileAtomically(target, bytes);
    AtomicFile file(target);
    if (file.open()) {
        for (qsizetype at = 0; at < bytes.size(); at += 100)
            file.device().write(bytes.mid(at, 100));
        file.commit();
    }
    return file.result();
}

TEST(AtomicFileTest, WritesANewFileAndReplacesAnOldOneWhole) {
    QTemporaryDir dir;
    const QString target = dir.filePath("resum.csv");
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
        AtomicFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(pattern(1000)));
        ASSERT_TRUE(file.finish());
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
    SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString folder = disk.filePath("dades");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString target = folder + "/resum.csv";
    writeFile(target, kOld);
    ASSERT_TRUE(disk.fill(GetParam().size > 4096 ? 4096 : 0));

    const WriteResult written = writeAs(GetParam(), target);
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
    int channel[2];
    if (::pipe(channel) != 0) return QStringLiteral("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray answer = work().toUtf8();
        const bool sent = ::write(channel[1], answer.constData(), answer.size()) == answer.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("child failed");
    return QString::fromUtf8(answer);
}

class FileSizeLimitTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FileSizeLimitTest, KeepsTheOldFileAndSaysTheFileIsTooLarge) {
    QTemporaryDir dir;
    const QString target = dir.filePath("informe.pdf");
    writeFile(target, kOld);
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
    const char* failure;
};

class SpecialTargetTest : public ::testing::TestWithParam<SpecialCase> {};

// Replacing a device node or a pipe with a regular file would break the system or whoever
// reads the pipe.
TEST_P(SpecialTargetTest, IsRefusedAndLeftAsItWas) {
    QTemporaryDir dir;
    const QString target = dir.filePath("sortida.csv");
    if (!GetParam().make(target)) GTEST_SKIP() << "cannot make the node here (needs root)";
    const NodeState before = nodeState(target);
    const QStringList entries = entriesOf(dir.path());

    EXPECT_EQ(writeFileAtomically(target, pattern(100)).failure, GetParam().failure);
    EXPECT_EQ(nodeState(target), before);
    EXPECT_EQ(entriesOf(dir.path()), entries);
}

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
    std::function<QString(const QString& dir)> target;
    const char* failure;
};

class UnwritablePlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UnwritablePlaceTest, SaysWhy) {
    QTemporaryDir dir;
    const QString target = GetParam().target(dir.path());
    EXPECT_EQ(writeFileAtomically(target, pattern(10)).failure, GetParam().failure);
}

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

}  // namespace
}  // namespace duruvu
