// SPDX-License-Identifier: GPL-3.0-or-later
// What the window does when the disk, the pupil's typing or the clock go wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>

#include "report/pdf_tools.h"
#include "support/small_disk.h"
#include "ui/window_fixture.h"

namespace duruvu {
namespace {

using namespace duruvu::testing;

// The one notice of a failed save, for a read-only place and a full disk alike.
const QString kSaveFailed = QStringLiteral(
    "No s'ha pogut guardar l'arxiu. Comprova que la carpeta existeix i que s'hi pot escriure.");
// Shown first when the chosen file cannot be read at all, and then followed by kNotOpened.
const QString kUnreadable = QStringLiteral(
    "No s'ha pogut obrir l'arxiu. Aquest podria estar danyat o bé el dispositiu on està gravat "
    "pot estar protegit contra escriptura");
// Shown for every file that is refused, readable or not.
const QString kNotOpened =
    QStringLiteral("Hi ha hagut un problema a l'obrir l'arxiu i no s'ha pogut obrir l'arxiu");

// Effective user id 0. Root bypasses permission bits, so some cases lock differently or are
// skipped for root.
bool runningAsRoot() {
    return geteuid() == 0;
}

// Decodes the file as the window wrote it, so a test checks the bytes on disk and not the window's
// own state.
SessionFileResult readSavedSession(const QString& path) {
    const QByteArray bytes = contentsOf(path);
    return readScrambledSessionFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              static_cast<std::size_t>(bytes.size())));
}

// --- Saving where nothing may be written ----------------------------------------------------

// Makes a file or folder read-only until it goes out of scope. Root ignores permission bits, so
// for root the file system's immutable attribute does it.
class ReadOnlyPlace {
  public:
    ReadOnlyPlace() = default;
    ReadOnlyPlace(const ReadOnlyPlace&) = delete;
    ReadOnlyPlace& operator=(const ReadOnlyPlace&) = delete;
    // There is nothing to undo when lock was never called or did not take. A failure to undo is
    // reported as a test failure, since a destructor cannot return it.
    ~ReadOnlyPlace() {
        if (path_.isEmpty()) return;
        const QString problem = runningAsRoot() ? chattr("-i") : restorePermissions();
        if (!problem.isEmpty()) ADD_FAILURE() << problem.toStdString();
    }

    // Empty when the place is read-only now; otherwise why it is not.
    QString lock(const QString& path) {
        path_ = path;
        // The permissions are kept before any change, so restorePermissions can give back exactly
        // these.
        permissions_ = QFileInfo(path).permissions();
        const QString problem = runningAsRoot() ? chattr("+i") : dropWritePermissions();
        if (!problem.isEmpty()) {
            // Clearing the path keeps the destructor from undoing a lock that never took.
            path_.clear();
            return problem;
        }
        // Even a lock that reported success is checked with a real write attempt.
        return writeStillWorks() ? QStringLiteral("%1 can still be written after locking").arg(path)
                                 : QString();
    }

  private:
    QString chattr(const QString& flag) const {
        QProcess process;
        process.start(QStringLiteral("chattr"), {flag, path_});
        // chattr counts as run only if it exits normally with code 0 within 10 seconds. Otherwise
        // the message carries Qt's error string and chattr's standard error.
        const bool ran = process.waitForFinished(10000) &&
                         process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (ran) return {};
        return QStringLiteral(
                   "chattr %1 %2 failed (does this file system have the immutable "
                   "attribute?): %3 %4")
            .arg(flag, path_, process.errorString(),
                 QString::fromLocal8Bit(process.readAllStandardError()));
    }

    QString dropWritePermissions() const {
        // All four write flags are taken off and every other flag is kept, so a locked folder can
        // still be listed.
        const QFileDevice::Permissions writes = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (QFile::setPermissions(path_, permissions_ & ~writes)) return {};
        return QStringLiteral("cannot take the write permission off %1").arg(path_);
    }

    QString restorePermissions() const {
        if (QFile::setPermissions(path_, permissions_)) return {};
        return QStringLiteral("cannot give %1 its permissions back").arg(path_);
    }

    // A lock that the file system ignores would let the tests pass without testing anything.
    bool writeStillWorks() const {
        // A folder is probed by creating a file in it, which is removed again if it was made. A
        // file is opened for appending, which does not cut its contents.
        if (QFileInfo(path_).isDir()) {
            QFile probe(QDir(path_).filePath(QStringLiteral("prova")));
            const bool created = probe.open(QIODevice::WriteOnly);
            if (created) probe.remove();
            return created;
        }
        return QFile(path_).open(QIODevice::Append);
    }

    QString path_;
    QFileDevice::Permissions permissions_;
};

// locked is made read-only and target is the path saved to, both relative to the test's folder.
struct ReadOnlyCase {
    const char* name;
    const char* locked;  // under the test's folder
    const char* target;
};

class ReadOnlySaveTest : public SessionFilesTest,
                         public ::testing::WithParamInterface<ReadOnlyCase> {
  protected:
    // After dir, so that the lock is gone before the folder is removed.
    ReadOnlyPlace readOnly;

    // Hidden and system files are listed too, so a temporary file left by a failed save would
    // change the list.
    QStringList entriesOf(const QString& folder) const {
        return QDir(inDir(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST_P(ReadOnlySaveTest, IsRefusedAndKeepsTheOldFileAndTheSession) {
    // tancada holds an old good session file. The session is played and ended before the lock, so
    // only the save runs into it.
    ASSERT_TRUE(QDir(dir.path()).mkdir("tancada"));
    const QString old = inDir("tancada/antiga.tlx");
    writeFile(old, asQBytes(scrambledSessionFile(sampleRecord())));
    playAndEnd();
    const QString problem = readOnly.lock(inDir(GetParam().locked));
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    // The listing and the old bytes are taken after locking, to compare with what the failed save
    // leaves.
    const QStringList entriesBefore = entriesOf("tancada");
    const QByteArray oldBefore = contentsOf(old);

    // The failed save must show one plain notice that is not a question. It must keep Save
    // enabled, add no file, change no old bytes and keep the session: 7 of 41 is 17.07 %, shown as
    // 17'1.
    saveAs(inDir(GetParam().target));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, "Daredi z1.1");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
    EXPECT_EQ(boxes.boxes[0].text, kSaveFailed);
    EXPECT_TRUE(button("cmdSave")->isEnabled());
    EXPECT_EQ(entriesOf("tancada"), entriesBefore);
    EXPECT_EQ(contentsOf(old), oldBefore);
    EXPECT_EQ(label("Label92")->text(), "7/41   (17'1 %)");
    EXPECT_TRUE(window->session().allCorrected());

    // A save into the writable test folder then works with no new box. It disables Save and writes
    // the window's student line.
    saveAs(inDir("sessio.tlx"));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(button("cmdSave")->isEnabled());
    EXPECT_EQ(readSavedSession(inDir("sessio.tlx")).record.studentLine, window->studentLine());
}

// The folder is locked with either a new name or the old file as the target, or the old file
// itself is locked inside a writable folder.
INSTANTIATE_TEST_SUITE_P(
    Places, ReadOnlySaveTest,
    ::testing::Values(ReadOnlyCase{"NewFileInAReadOnlyFolder", "tancada", "tancada/nova.tlx"},
                      ReadOnlyCase{"OldFileInAReadOnlyFolder", "tancada", "tancada/antiga.tlx"},
                      ReadOnlyCase{"ReadOnlyFile", "tancada/antiga.tlx", "tancada/antiga.tlx"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A full disk: the old file survives, the pupil is told, and Guardar works once there is room.
TEST_F(SessionFilesTest, SaveOnAFullDiskIsReportedAndKeepsTheOldFile) {
    // A 256 KiB disk; the test is skipped where it cannot be mounted.
    SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNotMounted().toStdString();
    const QString folder = disk.filePath("classe");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString old = folder + "/antiga.tlx";
    writeFile(old, asQBytes(scrambledSessionFile(sampleRecord())));
    const QByteArray oldBytes = contentsOf(old);
    // fill leaves no room on the disk before the session is ended and saved over the old file.
    ASSERT_TRUE(disk.fill());
    playAndEnd();
    window->show();

    chooser.answers.push_back(old);
    QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Daredi z1.1");
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::None);
    EXPECT_EQ(boxes.boxes[0].text, kSaveFailed);
    EXPECT_TRUE(button("cmdSave")->isEnabled());
    EXPECT_EQ(contentsOf(old), oldBytes);
    // Only the old file may be left, so the failed save leaves no partial or temporary file
    // behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"antiga.tlx"});

    // Removing ple, which must be on the disk after fill, makes room; the same save then works.
    ASSERT_TRUE(QFile::remove(disk.filePath("ple")));
    chooser.answers.push_back(old);
    QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(button("cmdSave")->isEnabled());
    EXPECT_EQ(readSavedSession(old).record.studentLine, window->studentLine());
}

// --- Opening a file that is no session ------------------------------------------------------

// What can be seen of a file from outside: the window must leave all of it as it was.
struct FileState {
    // The defaults describe a missing file. operator== compares every field, and PrintTo shows
    // them all when two states differ.
    bool exists = false;
    bool isDir = false;
    qint64 size = -1;
    QDateTime modified;
    QFileDevice::Permissions permissions;
    QByteArray digest;  // empty when the file cannot be read
    friend bool operator==(const FileState&, const FileState&) = default;
    friend void PrintTo(const FileState& state, std::ostream* out) {
        *out << (state.exists ? "exists" : "missing") << (state.isDir ? " folder" : "") << " size "
             << state.size << " modified "
             << state.modified.toString(Qt::ISODateWithMs).toStdString() << " permissions "
             << state.permissions.toInt() << " sha1 " << state.digest.toHex().toStdString();
    }
};

// The digest stays empty for a folder or for a file that cannot be opened, so such a file still
// compares equal before and after.
FileState fileState(const QString& path) {
    const QFileInfo info(path);
    FileState state{info.exists(),       info.isDir(),       info.size(),
                    info.lastModified(), info.permissions(), {}};
    QFile file(path);
    if (!state.isDir && file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(&file);  // in pieces: the file may be far larger than memory should hold
        state.digest = hash.result();
    }
    return state;
}

// The most memory the process has held since it was made, less what it held then (Linux).
class PeakMemory {
  public:
    // On Linux, writing "5" to clear_refs resets the peak resident size, VmHWM, to the current
    // one. The current VmRSS is taken as the start.
    PeakMemory() {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        resetWorked_ =
            clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && clear.write("5") == 1;
        start_ = statusKilobytes("VmRSS:");
    }
    bool resetWorked() const { return resetWorked_; }
    // Both fields are in kB: a start of 50000 and a peak of 52000 give (52000 - 50000) * 1024 =
    // 2048000 bytes.
    qint64 growthBytes() const { return (statusKilobytes("VmHWM:") - start_) * 1024; }

  private:
    // Finds the line that begins with field, such as "VmHWM:   52000 kB", and reads the first
    // number after it. Gives -1 when the file cannot be read or has no such line.
    static qint64 statusKilobytes(const QByteArray& field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ')[0].toLongLong();
        }
        return -1;
    }

    bool resetWorked_ = false;
    qint64 start_ = 0;
};

// Hands the scripted choice on, and lets a test act on the chosen path before the window reads
// it, as another program could.
class HookedChooser final : public FileChooser {
  public:
    explicit HookedChooser(FileChooser& inner) : inner_(inner) {}
    std::function<void(const QString&)> afterChoice;
    std::optional<QString> choose(ChooserPurpose purpose) override {
        std::optional<QString> path = inner_.choose(purpose);
        // afterChoice is swapped for null before it runs, so it acts once, on the first path
        // chosen, and never when the chooser gives nothing.
        if (path && afterChoice) std::exchange(afterChoice, nullptr)(*path);
        return path;
    }

  private:
    FileChooser& inner_;
};

// One kind of file that opening must refuse.
struct BadFileCase {
    const char* name;
    // Writes the file to open under the folder given and returns the path to choose.
    std::function<QString(const QString& dir)> make;
    bool unreadable;  // the file cannot be read at all, so both messages show
    // Root reads any file, so the case means something only for an ordinary user.
    bool needsOrdinaryUser = false;
    // Runs on the chosen path after the choice and before the window reads it.
    std::function<void(const QString& path)> afterChoice = nullptr;
};

class BadSessionFileTest : public SessionFilesTest,
                           public ::testing::WithParamInterface<BadFileCase> {
  protected:
    // Wraps the fixture's chooser, so the paths queued on chooser still answer.
    HookedChooser hooked{chooser};
    void SetUp() override {
        // The window is built on the hooked chooser, so every open in these tests passes through
        // it.
        window = std::make_unique<MainWindow>(boxes, hooked, printer, catalogueOrder(),
                                              [] { return kNow; });
    }
};

TEST_P(BadSessionFileTest, IsReportedAndPrintsNothing) {
    const BadFileCase& badFile = GetParam();
    if (badFile.needsOrdinaryUser && runningAsRoot()) {
        GTEST_SKIP() << "root can read any file; this case runs as an ordinary user";
    }
    const QString path = badFile.make(dir.path());
    FileState before;
    // The case's own step runs first and the file is recorded after it, so before is the file as
    // the window will find it.
    hooked.afterChoice = [&](const QString& chosen) {
        if (badFile.afterChoice) badFile.afterChoice(chosen);
        before = fileState(chosen);
    };
    // Taken just before open, so the growth counts only what opening costs. For example, the 100
    // MiB file must be refused without being read whole.
    const PeakMemory memory;
    ASSERT_TRUE(memory.resetWorked());
    open(path);
    // Refusing a file must not cost more than reading the largest session file would.
    EXPECT_LT(memory.growthBytes(), static_cast<qint64>(8 * kMaxSessionFileSize));

    // kUnreadable appears only for a file that cannot be read, then kNotOpened, in that order, and
    // every box must be a plain notice.
    QStringList expectedTexts;
    if (badFile.unreadable) expectedTexts << kUnreadable;
    expectedTexts << kNotOpened;
    QStringList texts;
    for (const ScriptedBoxes::Box& box : boxes.boxes) {
        texts << box.text;
        EXPECT_EQ(box.title, "Daredi z1.1");
        EXPECT_EQ(box.icon, BoxIcon::None);
    }
    EXPECT_EQ(texts, expectedTexts);
    EXPECT_TRUE(printer.pages.empty());
    // The refused file is left as it was, and no session is started.
    EXPECT_EQ(fileState(path), before);
    EXPECT_FALSE(window->sessionStarted());

    // The next, good file still prints.
    const QString good = dir.filePath("bona.tlx");
    writeFile(good, asQBytes(scrambledSessionFile(sampleRecord())));
    open(good);
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(pageText(printer.pages[0]).contains(qs(sampleRecord().studentLine)));
}

// Every case writes to arxiu.tlx in the folder given.
QString writeCase(const QString& dir, const QByteArray& bytes) {
    const QString path = dir + "/arxiu.tlx";
    writeFile(path, bytes);
    return path;
}

QString writeGoodCase(const QString& dir) {
    return writeCase(dir, asQBytes(scrambledSessionFile(sampleRecord())));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSessionFileTest,
    ::testing::Values(
        BadFileCase{"PlainText",
                    [](const QString& dir) {
                        // An encoded session that was never scrambled.
                        return writeCase(dir, asQBytes(encodeSession(sampleRecord())));
                    },
                    false},
        BadFileCase{"CutShort",
                    [](const QString& dir) {
                        const QByteArray whole = asQBytes(scrambledSessionFile(sampleRecord()));
                        // The first half of a good file.
                        return writeCase(dir, whole.left(whole.size() / 2));
                    },
                    false},
        BadFileCase{"ScoreAboveTotal",
                    [](const QString& dir) {
                        SessionRecord record = sampleRecord();
                        // A good record with rightCount set to 5.
                        record.rightCount = 5;
                        return writeCase(dir, asQBytes(scrambledSessionFile(record)));
                    },
                    false},
        BadFileCase{"Empty", [](const QString& dir) { return writeCase(dir, {}); }, false},
        // A good session followed by a hole of 100 MB: quick to make, and nearly no disk.
        BadFileCase{"FarTooLarge",
                    [](const QString& dir) {
                        const QString path = writeGoodCase(dir);
                        QFile file(path);
                        // resize extends the good file to 100 MiB; the added bytes read as zeros.
                        EXPECT_TRUE(file.resize(qint64{100} * 1024 * 1024));
                        return path;
                    },
                    false},
        BadFileCase{"Folder", [](const QString& dir) { return dir; }, true},
        BadFileCase{"Missing", [](const QString& dir) { return dir + "/cap.tlx"; }, true},
        BadFileCase{.name = "VanishedAfterTheChoice",
                    .make = writeGoodCase,
                    .unreadable = true,
                    .afterChoice = [](const QString& path) { EXPECT_TRUE(QFile::remove(path)); }},
        BadFileCase{.name = "UnprivilegedNoReadPermission",
                    .make =
                        [](const QString& dir) {
                            const QString path = writeGoodCase(dir);
                            // Only the owner's write flag is left, so the owner cannot read the
                            // file.
                            EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
                            return path;
                        },
                    .unreadable = true,
                    .needsOrdinaryUser = true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Unusual names and dates ----------------------------------------------------------------

// The student line as buildStudentLine lays it out: the name padded to 66 characters, never cut.
std::string studentLineFor(const QString& name, const QString& date) {
    // Characters are counted as code points, so an emoji pads as one. "Anna Puig" gets 57 spaces,
    // and a name of 66 or more characters gets none.
    const auto characters = static_cast<int>(name.toUcs4().size());
    return "Nom i cognoms: " + name.toStdString() +
           std::string(static_cast<std::size_t>(std::max(0, 66 - characters)), ' ') +
           "  Data: " + date.toStdString();
}

struct NameCase {
    const char* name;
    QString typed;
    QString saved;  // as it reads back from the file: Windows-1252 has "?" for what it lacks
};

class UnusualNameTest : public SessionFilesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UnusualNameTest, IsSavedWholeAndItsFilePrints) {
    // The session must start with no box for either name.
    child<QLineEdit>("txtNom")->setText(GetParam().typed);
    click("cmdComençar");
    ASSERT_TRUE(window->sessionStarted());
    EXPECT_TRUE(boxes.boxes.empty());
    const QString date = child<QLineEdit>("txtData")->text();
    EXPECT_EQ(window->studentLine(), studentLineFor(GetParam().typed, date));
    // Ten rows are answered, seven of them right, and then Yes ends the session early.
    answerRows(10, 7);
    boxes.answers = {BoxAnswer::Yes};
    click("cmdStop");
    boxes.boxes.clear();

    saveAs(inDir("sessio.tlx"));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(button("cmdSave")->isEnabled());
    // The file is read back and must decode before its student line is compared.
    const SessionFileResult saved = readSavedSession(inDir("sessio.tlx"));
    ASSERT_TRUE(saved.ok()) << describe(saved.error);
    const std::string savedLine = studentLineFor(GetParam().saved, date);
    EXPECT_EQ(saved.record.studentLine, savedLine);

    // A new window opens the file as a later run would. pdfPath makes the fake printer write a PDF
    // too.
    window = newWindow();
    printer.pdfPath = inDir("informe.pdf");
    open(inDir("sessio.tlx"));
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(pageText(printer.pages[0]).contains(qs(savedLine)));
    EXPECT_EQ(pdfInfo(printer.pdfPath).pages, 1);
    // The whole student line, or as much of a very long one as reaches the page's edge: the
    // page keeps its type size rather than shrink to hold the line.
    const QString printed = pdfText(printer.pdfPath).simplified();
    // simplified collapses the padding to one space, so the printed line is matched in that form.
    const QString line = "Nom i cognoms: " + GetParam().saved + " Data: " + date;
    // The first 90 characters must always be on the page, and the whole line only when it is
    // shorter than 100. That holds for the second name but not for the ten-thousand-character one.
    EXPECT_TRUE(printed.contains(line.left(90))) << printed.left(300).toStdString();
    EXPECT_EQ(printed.contains(line), line.size() < 100) << printed.left(300).toStdString();
}

// Six characters times 1666 plus "Puig" makes the 10000 of the first row. In the second row, the
// emoji and Ł each read back as one "?".
INSTANTIATE_TEST_SUITE_P(
    Names, UnusualNameTest,
    ::testing::Values(NameCase{"TenThousandCharacters",
                               QStringLiteral("Maria ").repeated(1666) + QStringLiteral("Puig"),
                               QStringLiteral("Maria ").repeated(1666) + QStringLiteral("Puig")},
                      NameCase{"QuoteEmojiAndALetterOutsideTheCodePage",
                               QStringLiteral("Anna \"la Pitu\" 😀 Łukasz"),
                               QStringLiteral("Anna \"la Pitu\" ? ?ukasz")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct DateCase {
    const char* name;
    const char* typed;
};

class DateTextTest : public SessionFilesTest, public ::testing::WithParamInterface<DateCase> {};

// A text that is no date is never later than today: nothing is asked, and it is printed as typed.
TEST_P(DateTextTest, StartsTheSessionAndIsPrintedAsTyped) {
    // Every prefix of the text is set in turn, as typing would, and none of them may open a box or
    // change the text.
    const QString typed = QString::fromUtf8(GetParam().typed);
    QLineEdit* date = child<QLineEdit>("txtData");
    for (qsizetype length = 0; length <= typed.size(); ++length) date->setText(typed.left(length));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(date->text(), typed);

    // Starting asks nothing about the date, and the student line carries the date as typed.
    start();
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string line = studentLineFor(QStringLiteral("Anna Puig"), typed);
    EXPECT_EQ(window->studentLine(), line);
    // Yes ends the session early so that cmdPrint can print it.
    boxes.answers = {BoxAnswer::Yes};
    click("cmdStop");
    click("cmdPrint");
    ASSERT_EQ(printer.pages.size(), 1u);
    EXPECT_TRUE(pageText(printer.pages[0]).contains(qs(line)));
}

INSTANTIATE_TEST_SUITE_P(Dates, DateTextTest,
                         ::testing::Values(DateCase{"AWord", "demà"},
                                           DateCase{"NoSuchDayOrMonth", "32/13/2026"},
                                           DateCase{"TwoDigitYear", "1/1/20"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- Closing the window while the clock runs ------------------------------------------------

class CloseDuringTimeOutTest : public MainWindowTest,
                               public ::testing::WithParamInterface<BoxAnswer> {};

// The window is asked to close while the time-out notice is still open; the time-out goes on
// after the notice either way.
TEST_P(CloseDuringTimeOutTest, EndsTheSessionAndClosesOnlyOnYes) {
    // The limit is ticked before start, and 240 ticks then run the clock to the time-out.
    tickLimit();
    start();
    answerRows(5, 4);
    // Shown so that closing can be seen as the window hiding.
    window->show();
    std::optional<bool> closed;
    boxes.answers = {GetParam()};
    // close is called from inside the time-up notice, and the exit question opens as a second box.
    boxes.whileOpen = [&] { closed = window->close(); };
    ticks(240);

    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, texts::kTimeUpNotice);
    EXPECT_EQ(boxes.boxes[1].text, texts::kExitQuestion);
    const bool yes = GetParam() == BoxAnswer::Yes;
    ASSERT_TRUE(closed.has_value());
    // close returns the answer, and the time-out still ends the session: 4 of 41 is 9.76 %, shown
    // as 9'8, with Print and Save offered.
    EXPECT_EQ(*closed, yes);
    EXPECT_EQ(window->isVisible(), !yes);
    EXPECT_TRUE(window->session().allCorrected());
    EXPECT_FALSE(window->clockRunning());
    EXPECT_EQ(label("Label92")->text(), "4/41   (9'8 %)");
    EXPECT_TRUE(shown("cmdPrint"));
    EXPECT_TRUE(button("cmdPrint")->isEnabled());
    EXPECT_TRUE(shown("cmdSave"));
    EXPECT_FALSE(shown("cmdCorregir"));
    EXPECT_FALSE(shown("cmdStop"));
    // Three more ticks leave the clock at 0:00 and open no further box.
    ticks(3);
    EXPECT_EQ(label("Label3")->text(), "0:00");
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringTimeOutTest,
                         ::testing::Values(BoxAnswer::Yes, BoxAnswer::No),
                         [](const auto& testCase) {
                             return testCase.param == BoxAnswer::Yes ? "Yes" : "No";
                         });

struct ExitQuestionCase {
    const char* name;
    int ticksUnderTheQuestion;
    BoxAnswer answer;
};

class TickDuringExitQuestionTest : public MainWindowTest,
                                   public ::testing::WithParamInterface<ExitQuestionCase> {};

// The clock keeps ticking under the exit question, up to a time-out that ends the session
// there; the answer then only decides whether the window closes.
TEST_P(TickDuringExitQuestionTest, KeepsCountingAndClosesOnlyOnYes) {
    const ExitQuestionCase& exit = GetParam();
    // Fewer than 240 ticks under the question leave the session running.
    const bool timesOut = exit.ticksUnderTheQuestion >= 240;
    const bool yes = exit.answer == BoxAnswer::Yes;
    tickLimit();
    start();
    answerRows(3, 2);
    window->show();
    boxes.answers = {exit.answer};
    // The ticks run while the exit question is open.
    boxes.whileOpen = [&] { ticks(exit.ticksUnderTheQuestion); };
    EXPECT_EQ(window->close(), yes);

    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes[0].text, texts::kExitQuestion);
    EXPECT_EQ(window->isVisible(), !yes);
    EXPECT_EQ(window->session().allCorrected(), timesOut);
    EXPECT_EQ(window->clockRunning(), !timesOut);
    EXPECT_EQ(shown("cmdPrint"), timesOut);
    EXPECT_EQ(shown("cmdCorregir"), !timesOut);
    if (timesOut) {
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[1].text, texts::kTimeUpNotice);
        // 2 of 41 is 4.88 %, shown as 4'9.
        EXPECT_EQ(label("Label92")->text(), "2/41   (4'9 %)");
        EXPECT_EQ(label("Label3")->text(), "0:00");
    } else {
        EXPECT_EQ(boxes.boxes.size(), 1u);
        // Five ticks under the question bring the clock to 3:55 and the next one to 3:54, while
        // row 0 keeps its answer.
        EXPECT_EQ(label("Label3")->text(), "3:55");
        window->tick();
        EXPECT_EQ(label("Label3")->text(), "3:54");
        EXPECT_EQ(ComboR(0)->currentText(), expected(0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickDuringExitQuestionTest,
    ::testing::Values(ExitQuestionCase{"FiveTicksAnsweredNo", 5, BoxAnswer::No},
                      ExitQuestionCase{"TimeOutAnsweredNo", 240, BoxAnswer::No},
                      ExitQuestionCase{"TimeOutAnsweredYes", 240, BoxAnswer::Yes}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A named pipe would hold the read until something writes into it: the window would hang.
TEST_F(SessionFilesTest, NamedPipeIsRefusedWithoutWaitingForIt) {
    const QString path = inDir("canonada.tlx");
    // The pipe is made with read and write for the owner only; a result of 0 means it was made.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // open must come back, with the same two notices that an unreadable file gets, and print no
    // page.
    open(path);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text,
              "No s'ha pogut obrir l'arxiu. Aquest podria estar danyat o bé el dispositiu on està "
              "gravat pot estar protegit contra escriptura");
    EXPECT_EQ(boxes.boxes[1].text,
              "Hi ha hagut un problema a l'obrir l'arxiu i no s'ha pogut obrir l'arxiu");
    EXPECT_TRUE(printer.pages.empty());
}

}  // namespace
}  // namespace duruvu
