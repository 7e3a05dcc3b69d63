// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "support/scripted_boxes.h"

namespace duruvu {
namespace {

class SingleInstanceTest : public ::testing::Test {
  protected:
    QTemporaryDir folder;
    LockPlaces places() const {
        return lockPlacesIn(folder.path(), folder.filePath(QStringLiteral("private")));
    }
};

TEST_F(SingleInstanceTest, SecondCopyGetsTheNoticeAndTheFirstKeepsRunning) {
    const SingleInstance first(places());
    testing::ScriptedBoxes boxes;
    ASSERT_TRUE(checkSingleInstance(first, boxes));
    EXPECT_TRUE(boxes.boxes.empty());

    const SingleInstance second(places());
    EXPECT_FALSE(checkSingleInstance(second, boxes));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral(" Atenció !"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("L'aplicació Daredi z1.1 ja s'està executant."));
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
    EXPECT_TRUE(first.isFirst());
}

TEST_F(SingleInstanceTest, LockOfAKilledCopyIsTakenOver) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The copy takes the lock and dies without any clean-up, as after kill -9.
        SingleInstance killed(places());
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(QFile::exists(places().primary)) << "the killed copy left its lock behind";

    const SingleInstance next(places());
    EXPECT_TRUE(next.isFirst());
}

TEST_F(SingleInstanceTest, LockIsFreedWhenTheFirstCopyEnds) {
    { const SingleInstance first(places()); }
    const SingleInstance again(places());
    EXPECT_TRUE(again.isFirst());
}

TEST_F(SingleInstanceTest, NameOfTheLockCarriesTheUsersId) {
    const QString name = QStringLiteral("duruvu-%1.lock").arg(geteuid());
    EXPECT_EQ(places().primary, folder.filePath(name));
    EXPECT_EQ(places().fallback, folder.filePath(QStringLiteral("private/") + name));
}

// --- Every state a lock can be found in ----------------------------------------------------

// The check is made by an ordinary user, the pupil, since root passes any permission; root
// plays the other user of the machine.
struct User {
    uid_t uid = 0;
    gid_t gid = 0;
};

User pupil() {
    const passwd* entry = getpwnam("nobody");
    return entry != nullptr ? User{entry->pw_uid, entry->pw_gid} : User{};
}

bool becomeUser(const User& user) {
    if (geteuid() == user.uid) return true;
    return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0;
}

enum class Outcome { LockedInPlace, LockedInFallback, AnotherCopyRuns, CannotTell };

constexpr int kHung = -2;

// A lock that blocks the check (a named pipe read as a file) must fail the test, not hang it.
int exitCodeWithin(pid_t child, std::chrono::milliseconds limit) {
    if (child < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return kHung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* describe(int code) {
    switch (code) {
        case 10:
            return "LockedInPlace";
        case 11:
            return "LockedInFallback";
        case 12:
            return "AnotherCopyRuns";
        case 13:
            return "CannotTell";
        case kHung:
            return "the check did not end";
        default:
            return "the check did not run";
    }
}

int codeOf(Outcome outcome) {
    return 10 + static_cast<int>(outcome);
}

Outcome outcomeOf(const SingleInstance& instance, const LockPlaces& places) {
    switch (instance.state()) {
        case InstanceState::First:
            return instance.lockPath() == places.primary ? Outcome::LockedInPlace
                                                         : Outcome::LockedInFallback;
        case InstanceState::AnotherCopyRuns:
            return Outcome::AnotherCopyRuns;
        case InstanceState::CannotTell:
            break;
    }
    return Outcome::CannotTell;
}

// A copy of the program that runs, as the given user, until the test ends.
class LiveCopy {
  public:
    LiveCopy(const User& user, const QString& primaryFolder, const QString& fallbackFolder) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            if (!becomeUser(user)) _exit(1);
            const SingleInstance instance(lockPlacesIn(primaryFolder, fallbackFolder));
            const char held = instance.isFirst() ? 'y' : 'n';
            if (write(ready[1], &held, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char held = 0;
        pollfd answer{ready[0], POLLIN, 0};
        holds_ = pid_ > 0 && poll(&answer, 1, 10000) == 1 && read(ready[0], &held, 1) == 1 &&
                 held == 'y';
        close(ready[0]);
    }
    LiveCopy(const LiveCopy&) = delete;
    LiveCopy& operator=(const LiveCopy&) = delete;
    ~LiveCopy() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool holdsTheLock() const { return holds_; }

  private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

// The folders a start looks in, made as a session would have them: the pupil's private runtime
// folder, the pupil's home (where the fallback lock goes) and a temporary folder every user
// shares.
class LockStage {
  public:
    explicit LockStage(const QString& base)
        : runtime(base + QStringLiteral("/runtime")),
          home(base + QStringLiteral("/home")),
          shared(base + QStringLiteral("/tmp")),
          fallback(home + QStringLiteral("/.local/share/Duruvu")),
          base_(base) {}

    ~LockStage() {
        copies_.clear();
        for (const int fd : heldFds_) close(fd);
        for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) umount(it->constData());
    }

    QString setUp() {
        if (chmod(QFile::encodeName(base_).constData(), 0755) != 0) return "chmod base";
        for (const QString& folder : {runtime, home})
            if (!QDir().mkpath(folder) || !givePupil(folder, 0700)) return "pupil's folders";
        if (!QDir().mkpath(shared) || chmod(QFile::encodeName(shared).constData(), 01777) != 0)
            return "shared folder";
        return {};
    }

    QString pupilsLock(bool inShared) const {
        return (inShared ? shared : runtime) + QStringLiteral("/duruvu-%1.lock").arg(pupil().uid);
    }

    // Things put at the pupil's lock, made by root and handed to whoever owns them.
    bool givePupil(const QString& path, mode_t mode) const {
        const QByteArray name = QFile::encodeName(path);
        return lchown(name.constData(), pupil().uid, pupil().gid) == 0 &&
               (QFileInfo(path).isSymLink() || chmod(name.constData(), mode) == 0);
    }
    bool writeFile(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    void runCopy(const User& user, const QString& primaryFolder) {
        copies_.push_back(std::make_unique<LiveCopy>(user, primaryFolder, fallback));
        EXPECT_TRUE(copies_.back()->holdsTheLock());
    }
    // Holds a lock on path as root, as a copy of another user's would.
    void holdAsRoot(const QString& path) {
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        heldFds_.push_back(fd);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    // A read-only file system over folder, owned by the pupil as the folder was.
    void mountReadOnly(const QString& folder) {
        const QByteArray name = QFile::encodeName(folder);
        const QByteArray options = QStringLiteral("size=64k,mode=0700,uid=%1,gid=%2")
                                       .arg(pupil().uid)
                                       .arg(pupil().gid)
                                       .toUtf8();
        ASSERT_EQ(mount("tmpfs", name.constData(), "tmpfs", MS_RDONLY, options.constData()), 0)
            << "cannot mount a read-only tmpfs on " << name.constData();
        mounts_.push_back(name);
    }

    const QString runtime;
    const QString home;
    const QString shared;
    const QString fallback;

  private:
    QString base_;
    std::vector<std::unique_ptr<LiveCopy>> copies_;
    std::vector<int> heldFds_;
    std::vector<QByteArray> mounts_;
};

struct LockCase {
    const char* name;
    // The first place is the shared temporary folder, as when there is no runtime folder.
    bool inShared;
    std::function<void(LockStage&, const QString& lock)> stage;
    Outcome expected;
    // What else must hold afterwards, such as a file left untouched.
    std::function<void(LockStage&, const QString& lock)> check = nullptr;
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class LockStateTest : public ::testing::TestWithParam<LockCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0 || pupil().uid == 0)
            GTEST_SKIP() << "needs root and a user \"nobody\": the check runs as an ordinary "
                            "user, beside files of another user";
        ASSERT_TRUE(base.isValid());
        stage = std::make_unique<LockStage>(base.path());
        ASSERT_EQ(stage->setUp(), QString());
    }
    void TearDown() override { stage.reset(); }

    // Starts a copy as the pupil in a child process; what it found.
    int startAsPupil(bool inShared) const {
        const QString primary = inShared ? stage->shared : stage->runtime;
        const QString fallback = stage->fallback;
        const pid_t child = fork();
        if (child == 0) {
            if (!becomeUser(pupil())) _exit(1);
            const LockPlaces places = lockPlacesIn(primary, fallback);
            const SingleInstance instance(places);
            _exit(codeOf(outcomeOf(instance, places)));
        }
        return exitCodeWithin(child, std::chrono::seconds(10));
    }

    QTemporaryDir base;
    std::unique_ptr<LockStage> stage;
};

TEST_P(LockStateTest, OnlyALiveCopyOfTheSameUserKeepsTheProgramFromStarting) {
    const LockCase& c = GetParam();
    const QString lock = stage->pupilsLock(c.inShared);
    c.stage(*stage, lock);
    if (HasFatalFailure()) return;

    EXPECT_STREQ(describe(startAsPupil(c.inShared)), describe(codeOf(c.expected)));
    if (c.check) c.check(*stage, lock);

    // Where a copy could start, the lock it found is one that a second copy then respects.
    if (c.expected == Outcome::LockedInPlace || c.expected == Outcome::LockedInFallback) {
        stage->runCopy(pupil(), c.inShared ? stage->shared : stage->runtime);
        EXPECT_STREQ(describe(startAsPupil(c.inShared)),
                     describe(codeOf(Outcome::AnotherCopyRuns)));
    }
}

const QByteArray kPupilsWork = "sessio d'una alumna";

void expectPupilsFileUntouched(LockStage& stage, const QString&) {
    QFile file(stage.home + QStringLiteral("/treball.tlx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kPupilsWork);
}

void writePupilsFile(LockStage& stage) {
    const QString work = stage.home + QStringLiteral("/treball.tlx");
    ASSERT_TRUE(stage.writeFile(work, kPupilsWork));
    ASSERT_TRUE(stage.givePupil(work, 0600));
}

void pupilsFile(LockStage& stage, const QString& lock, const QByteArray& bytes, mode_t mode) {
    ASSERT_TRUE(stage.writeFile(lock, bytes));
    ASSERT_TRUE(stage.givePupil(lock, mode));
}

void pupilsLink(LockStage& stage, const QString& lock, const QString& target) {
    ASSERT_TRUE(QFile::link(target, lock));
    ASSERT_TRUE(stage.givePupil(lock, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Bloquejos, LockStateTest,
    ::testing::
        Values(LockCase{"NoLockYet", false, [](LockStage&, const QString&) {},
                        Outcome::LockedInPlace},
               LockCase{"Empty", false,
                        [](LockStage& s, const QString& lock) { pupilsFile(s, lock, "", 0600); },
                        Outcome::LockedInPlace},
               LockCase{"Garbage", false,
                        [](LockStage& s, const QString& lock) {
                            pupilsFile(s, lock, QByteArray("\x00\xff\xfe brossa \n\n\x01", 14),
                                       0600);
                        },
                        Outcome::LockedInPlace},
               // What a lock of an earlier version held: the id of a process that still runs.
               LockCase{"IdOfARunningProcessButNoLock", false,
                        [](LockStage& s, const QString& lock) {
                            pupilsFile(s, lock, "1\nDuruvu\nlocalhost\n", 0600);
                        },
                        Outcome::LockedInPlace},
               LockCase{"LiveCopy", false,
                        [](LockStage& s, const QString&) { s.runCopy(pupil(), s.runtime); },
                        Outcome::AnotherCopyRuns},
               LockCase{"EmptyFolder", false,
                        [](LockStage& s, const QString& lock) {
                            ASSERT_TRUE(QDir().mkdir(lock));
                            ASSERT_TRUE(s.givePupil(lock, 0700));
                        },
                        Outcome::LockedInPlace},
               LockCase{"FolderWithAFile", false,
                        [](LockStage& s, const QString& lock) {
                            ASSERT_TRUE(QDir().mkdir(lock));
                            ASSERT_TRUE(s.givePupil(lock, 0700));
                            ASSERT_TRUE(s.writeFile(lock + QStringLiteral("/dins"), "x"));
                        },
                        Outcome::LockedInFallback,
                        [](LockStage&, const QString& lock) {
                            EXPECT_TRUE(QFile::exists(lock + QStringLiteral("/dins")));
                        }},
               LockCase{"DanglingLink", false,
                        [](LockStage& s, const QString& lock) {
                            pupilsLink(s, lock, s.home + QStringLiteral("/no-hi-es"));
                        },
                        Outcome::LockedInPlace,
                        [](LockStage& s, const QString&) {
                            EXPECT_FALSE(QFile::exists(s.home + QStringLiteral("/no-hi-es")));
                        }},
               LockCase{"LinkToAPupilsFile", false,
                        [](LockStage& s, const QString& lock) {
                            writePupilsFile(s);
                            pupilsLink(s, lock, s.home + QStringLiteral("/treball.tlx"));
                        },
                        Outcome::LockedInPlace, expectPupilsFileUntouched},
               LockCase{"NamedPipe", false,
                        [](LockStage& s, const QString& lock) {
                            ASSERT_EQ(mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
                            ASSERT_TRUE(s.givePupil(lock, 0600));
                        },
                        Outcome::LockedInPlace},
               LockCase{"Unreadable", false,
                        [](LockStage& s, const QString& lock) { pupilsFile(s, lock, "7\n", 0000); },
                        Outcome::LockedInPlace},
               LockCase{"CannotBeWritten", false,
                        [](LockStage& s, const QString& lock) { pupilsFile(s, lock, "7\n", 0400); },
                        Outcome::LockedInPlace},
               LockCase{
                   "FolderCannotBeWritten", false,
                   [](LockStage& s, const QString&) { ASSERT_TRUE(s.givePupil(s.runtime, 0500)); },
                   Outcome::LockedInFallback},
               LockCase{"ReadOnlyDisk", false,
                        [](LockStage& s, const QString&) { s.mountReadOnly(s.runtime); },
                        Outcome::LockedInFallback},
               LockCase{"ReadOnlyDiskAndALiveCopy", false,
                        [](LockStage& s, const QString&) {
                            s.mountReadOnly(s.runtime);
                            s.runCopy(pupil(), s.runtime);
                        },
                        Outcome::AnotherCopyRuns},
               LockCase{"NowhereToWrite", false,
                        [](LockStage& s, const QString&) {
                            s.mountReadOnly(s.runtime);
                            s.mountReadOnly(s.home);
                        },
                        Outcome::CannotTell},
               LockCase{"OtherUsersLiveCopyInTheSharedFolder", true,
                        [](LockStage& s, const QString&) { s.runCopy(User{}, s.shared); },
                        Outcome::LockedInPlace},
               LockCase{"OtherUsersFileUnderThePupilsName", true,
                        [](LockStage& s, const QString& lock) {
                            ASSERT_TRUE(s.writeFile(lock, "0\n"));
                            ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0644), 0);
                        },
                        Outcome::LockedInFallback},
               LockCase{"OtherUsersWritableLockedFileUnderThePupilsName", true,
                        [](LockStage& s, const QString& lock) {
                            ASSERT_TRUE(s.writeFile(lock, "0\n"));
                            ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0666), 0);
                            s.holdAsRoot(lock);
                        },
                        Outcome::LockedInFallback},
               LockCase{"OtherUsersLinkUnderThePupilsName", true,
                        [](LockStage& s, const QString& lock) {
                            ASSERT_TRUE(QFile::link(s.shared + QStringLiteral("/elsewhere"), lock));
                        },
                        Outcome::LockedInFallback}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Root is stopped by a read-only disk as anyone is.
TEST(SingleInstanceNowhere, SaysWhatIsWrongAndLetsTheProgramStart) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount read-only file systems";
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    LockStage stage(base.path());
    ASSERT_EQ(stage.setUp(), QString());
    stage.mountReadOnly(stage.runtime);
    stage.mountReadOnly(stage.home);
    const LockPlaces places = lockPlacesIn(stage.runtime, stage.fallback);

    const SingleInstance instance(places);
    testing::ScriptedBoxes boxes;
    EXPECT_TRUE(checkSingleInstance(instance, boxes));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Daredi z1.1"));
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("No s'ha pogut comprovar si l'aplicació ja s'està executant, perquè "
                             "no s'ha pogut crear el fitxer de bloqueig.\n%1: el disc és només "
                             "de lectura.\n%2: la carpeta no existeix.\nL'aplicació s'obrirà "
                             "igualment.")
                  .arg(places.primary, places.fallback));
}

}  // namespace
}  // namespace duruvu
