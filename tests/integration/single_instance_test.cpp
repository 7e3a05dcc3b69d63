// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_boxes.h"

namespace duruvu {
namespace {

// A name of its own for each test, so that tests running at once never meet.
QByteArray freshName() {
    // Example: "duruvu-test-" (12 bytes) plus a 36-byte UUID gives a 48-byte name.
    return "duruvu-test-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

// Kept apart from -1 ("did not run") and from the state codes 10 to 12, so a hang is reported as
// such.
constexpr int kHung = -2;

// A check that waits on something must fail the test, not hang it.
int exitCodeWithin(pid_t child, std::chrono::milliseconds limit) {
    // A failed `fork` gives a negative pid: report "did not run" without waiting.
    if (child < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Polls every 5 ms without blocking. Past the deadline the child is killed and reaped, so no
    // zombie or stray check outlives the test.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return kHung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal, not by `_exit`, counts as "did not run".
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit codes turned into names, so that `EXPECT_STREQ` failures say which state was found.
const char* describe(int code) {
    switch (code) {
        case 10:
            return "First";
        case 11:
            return "AnotherCopyRuns";
        case 12:
            return "CannotTell";
        case kHung:
            return "the check did not end";
        default:
            return "the check did not run";
    }
}

// `describe` only names these codes rightly if `First`, `AnotherCopyRuns` and `CannotTell` are 0,
// 1 and 2 in that order.
int codeOf(InstanceState state) {
    return 10 + static_cast<int>(state);
}

// A start in a process of its own, which ends at once: what it found.
pid_t startCheck(const QByteArray& name) {
    // The child reports its state only through the exit code. `_exit` ends it without running the
    // test framework's exit handlers in the copied process.
    const pid_t child = fork();
    if (child == 0) {
        const SingleInstance instance(name);
        _exit(codeOf(instance.state()));
    }
    return child;
}

struct User {
    uid_t uid = 0;
    gid_t gid = 0;
};

// Without a "nobody" entry this gives uid 0, which the callers take to mean no other user to
// switch to.
User otherUser() {
    const passwd* entry = getpwnam("nobody");
    return entry != nullptr ? User{entry->pw_uid, entry->pw_gid} : User{};
}

bool becomeUser(const User& user) {
    // Supplementary groups and the gid are dropped before the uid: once the uid is no longer root,
    // they could not be changed.
    if (geteuid() == user.uid) return true;
    return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0;
}

// A socket bound to the abstract name and not listening: a copy between its two calls, or a
// process that only squats the name.
int bindOnly(const QByteArray& name) {
    // The zero-initialised address leaves `sun_path[0]` as 0, which selects the abstract
    // namespace. The length counts that byte and the name's bytes with no terminator. Example: a
    // 48-byte name gives `offsetof(sockaddr_un, sun_path) + 49`.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    // The socket is bound and never put into listening, so connecting to it is refused.
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) return -1;
    return fd;
}

// What a process that is not a copy of this user's does with a name.
enum class Holding { RunningCopy, BoundOnly };

void holdName(const QByteArray& name, Holding how) {
    if (how == Holding::RunningCopy) {
        // `static`, so the instance outlives this call and keeps the name until the process is
        // killed. A holder that is not first exits, and its `holds()` stays false.
        static SingleInstance held(name);
        if (!held.isFirst()) _exit(1);
        return;
    }
    // The descriptor is kept open, so the name stays bound while the process lives.
    if (bindOnly(name) < 0) _exit(1);
}

// A process that holds a name, as the given user, until the test ends.
class Holder {
  public:
    // A one-byte handshake: the child switches user, takes the name, writes "y" and then waits for
    // signals forever. The parent waits up to 10 s for that byte. If the pipe cannot be made,
    // `pid_` stays -1 and `holds_` stays false.
    Holder(const User& user, const QByteArray& name, Holding how) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            if (!becomeUser(user)) _exit(1);
            holdName(name, how);
            if (write(ready[1], "y", 1) != 1) _exit(1);
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies before writing gives end of file,
        // so `read` returns 0 and `holds_` is false.
        close(ready[1]);
        char held = 0;
        pollfd answer{ready[0], POLLIN, 0};
        holds_ = pid_ > 0 && poll(&answer, 1, 10000) == 1 && read(ready[0], &held, 1) == 1;
        close(ready[0]);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { stop(); }
    // `pid_` is set to -1 after reaping, so the destructor does nothing once `stop` has run.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool holds() const { return holds_; }

  private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

TEST(SingleInstanceTest, SecondCopyGetsTheNoticeAndTheFirstKeepsRunning) {
    const QByteArray name = freshName();
    const SingleInstance first(name);
    testing::ScriptedBoxes boxes;
    ASSERT_TRUE(checkSingleInstance(first, boxes));
    EXPECT_TRUE(boxes.boxes.empty());

    const SingleInstance second(name);
    EXPECT_FALSE(checkSingleInstance(second, boxes));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].question);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral(" Atenció !"));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("L'aplicació Daredi z1.1 ja s'està executant."));
    EXPECT_EQ(boxes.boxes[0].icon, BoxIcon::Information);
    // The refused second start leaves the first copy's standing unchanged.
    EXPECT_TRUE(first.isFirst());
}

TEST(SingleInstanceTest, KilledCopyDoesNotBlockTheNext) {
    const QByteArray name = freshName();
    // The holder runs as this same user, and `SIGKILL` gives it no chance to give the name back.
    // Only the kernel closing its descriptors frees the name for `next`.
    Holder killed(User{geteuid(), getegid()}, name, Holding::RunningCopy);
    ASSERT_TRUE(killed.holds());
    EXPECT_STREQ(describe(exitCodeWithin(startCheck(name), std::chrono::seconds(10))),
                 "AnotherCopyRuns");

    killed.stop();
    const SingleInstance next(name);
    EXPECT_TRUE(next.isFirst());
}

TEST(SingleInstanceTest, NameIsFreedWhenTheFirstCopyEnds) {
    const QByteArray name = freshName();
    { const SingleInstance first(name); }
    const SingleInstance again(name);
    EXPECT_TRUE(again.isFirst());
}

// A copy that has taken the name and is not yet listening is waited for, not passed over.
TEST(SingleInstanceTest, CopyBetweenTakingTheNameAndListeningIsWaitedFor) {
    const QByteArray name = freshName();
    // The name is bound but not listening. The 150 ms sleep lets the check try it in that state
    // before `listen` makes it answer.
    const int fd = bindOnly(name);
    ASSERT_GE(fd, 0);
    const pid_t later = startCheck(name);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(listen(fd, SOMAXCONN), 0);
    EXPECT_STREQ(describe(exitCodeWithin(later, std::chrono::seconds(10))), "AnotherCopyRuns");
    close(fd);
}

// The first copy takes the questions of later ones off its queue while it runs, so starting
// it again and again never makes the check wait or give up.
TEST(SingleInstanceTest, ManyStartsAgainstOneRunningCopyAreAllAnswered) {
    const QByteArray name = freshName();
    const SingleInstance first(name);
    ASSERT_TRUE(first.isFirst());
    // More than the queue of a listening socket holds (the kernel's usual limit is 4096).
    for (int start = 0; start < 4200; ++start) {
        const SingleInstance later(name);
        ASSERT_EQ(later.state(), InstanceState::AnotherCopyRuns) << "start " << start;
        if (start % 64 == 0) QCoreApplication::processEvents();
    }
}

// Every copy waits for the others and all check at once; each holds what it got until all
// have checked, so that a copy slow to run never finds the name already given back.
TEST(SingleInstanceTest, FortySimultaneousStartsLeaveExactlyOneCopy) {
    // `go` holds every child at its `read` until the parent closes the write end, and end of file
    // wakes them all together. Each child writes one byte to `checked` after its check. Each then
    // blocks on `release` until that pipe's write end closes too.
    constexpr int kCopies = 40;
    const QByteArray name = freshName();
    std::vector<pid_t> starts;
    int go[2];
    int checked[2];
    int release[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(checked), 0);
    ASSERT_EQ(pipe(release), 0);
    for (int i = 0; i < kCopies; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            close(go[1]);
            close(release[1]);
            char byte = 0;
            if (read(go[0], &byte, 1) < 0) _exit(1);
            const SingleInstance instance(name);
            if (write(checked[1], "c", 1) != 1) _exit(1);
            if (read(release[0], &byte, 1) < 0) _exit(1);
            _exit(codeOf(instance.state()));
        }
        starts.push_back(child);
    }
    // Closing `go[1]` starts all 40 checks. The parent's copies of ends it does not use are closed
    // too, so end of file on a pipe comes only from the children.
    close(go[0]);
    close(go[1]);
    close(checked[1]);
    close(release[0]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int done = 0;
    char byte = 0;
    // Counts the checked bytes, waiting at most 1 s per `poll` and 20 s in all. A `poll` error
    // ends the loop early.
    for (pollfd answer{checked[0], POLLIN, 0}; done < kCopies &&
                                               std::chrono::steady_clock::now() < deadline &&
                                               poll(&answer, 1, 1000) >= 0;) {
        if ((answer.revents & POLLIN) != 0 && read(checked[0], &byte, 1) == 1) ++done;
    }
    close(checked[0]);
    // Released only after counting, so every copy still holds its result while the slower ones
    // check.
    close(release[1]);
    std::map<std::string, int> found;
    for (const pid_t child : starts)
        ++found[describe(exitCodeWithin(child, std::chrono::seconds(10)))];
    EXPECT_EQ(done, kCopies) << "some checks did not end";
    // Exactly one "First" and 39 "AnotherCopyRuns". A hung or failed child would show up as its
    // own key in `found`.
    EXPECT_EQ(found, (std::map<std::string, int>{{"AnotherCopyRuns", kCopies - 1}, {"First", 1}}));
}

// --- Desktop sessions ----------------------------------------------------------------------

struct SessionCase {
    const char* name;
    QString firstSession;
    QString secondSession;
    bool secondIsOtherUser;
    InstanceState expected;
};

// Used by GoogleTest to print a parameter in failure messages by its case name.
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionTest : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionTest, OnlyACopyOfTheSameUserInTheSameSessionBlocks) {
    const SessionCase& c = GetParam();
    // Switching to another user needs root. A uid of 0 from `otherUser` means there is no "nobody"
    // to switch to.
    if (c.secondIsOtherUser && (geteuid() != 0 || otherUser().uid == 0))
        GTEST_SKIP() << "needs root and a user \"nobody\"";
    // The fresh tag keeps parallel runs apart, and the case's session text follows it.
    const QString tag = QString::fromLatin1(freshName());
    const QByteArray first = instanceSocketName(geteuid(), tag + c.firstSession);
    const SingleInstance running(first);
    ASSERT_TRUE(running.isFirst());

    const User user = c.secondIsOtherUser ? otherUser() : User{geteuid(), getegid()};
    const QByteArray second = instanceSocketName(user.uid, tag + c.secondSession);
    // The child takes the second user's identity and then checks the name built from that user's
    // uid and session.
    const pid_t child = fork();
    if (child == 0) {
        if (!becomeUser(user)) _exit(1);
        const SingleInstance instance(second);
        _exit(codeOf(instance.state()));
    }
    EXPECT_STREQ(describe(exitCodeWithin(child, std::chrono::seconds(10))),
                 describe(codeOf(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionTest,
    ::testing::Values(
        SessionCase{"SameDisplay", QStringLiteral("x11:1"), QStringLiteral("x11:1"), false,
                    InstanceState::AnotherCopyRuns},
        SessionCase{"OtherDisplay", QStringLiteral("x11:1"), QStringLiteral("x11:2"), false,
                    InstanceState::First},
        SessionCase{"SameDisplayOtherUser", QStringLiteral("x11:1"), QStringLiteral("x11:1"), true,
                    InstanceState::First},
        // A session name too long for a socket is hashed, and still told apart.
        SessionCase{"LongNamesThatDifferAtTheEnd", QString(200, QLatin1Char('h')) + "a",
                    QString(200, QLatin1Char('h')) + "b", false, InstanceState::First},
        SessionCase{"SameLongName", QString(200, QLatin1Char('h')), QString(200, QLatin1Char('h')),
                    false, InstanceState::AnotherCopyRuns}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct DisplayCase {
    const char* name;
    QString display;
    QString normalised;
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class X11DisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(X11DisplayTest, EveryNameOfOneServerIsOneDisplay) {
    // Every case maps to the form `normalisedX11Display` returns. A string it does not recognise,
    // and the empty one, come back unchanged.
    EXPECT_EQ(normalisedX11Display(GetParam().display), GetParam().normalised);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, X11DisplayTest,
    ::testing::Values(
        DisplayCase{"Plain", QStringLiteral(":1"), QStringLiteral(":1")},
        DisplayCase{"WithScreen", QStringLiteral(":1.0"), QStringLiteral(":1")},
        DisplayCase{"OtherScreen", QStringLiteral(":1.1"), QStringLiteral(":1")},
        DisplayCase{"UnixHost", QStringLiteral("unix:1"), QStringLiteral(":1")},
        DisplayCase{"UnixHostWithScreen", QStringLiteral("unix:1.0"), QStringLiteral(":1")},
        DisplayCase{"LeadingZero", QStringLiteral(":01"), QStringLiteral(":1")},
        DisplayCase{"SocketPath", QStringLiteral("/tmp/.X11-unix/X1"), QStringLiteral(":1")},
        DisplayCase{"OtherNumber", QStringLiteral(":10.0"), QStringLiteral(":10")},
        DisplayCase{"RemoteHost", QStringLiteral("aula-3:1.0"), QStringLiteral("aula-3:1")},
        DisplayCase{"NotADisplay", QStringLiteral("brossa"), QStringLiteral("brossa")},
        DisplayCase{"Empty", QString(), QString()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Sets environment variables for one test and puts back what was there.
class Environment {
  public:
    // A null saved value marks a variable that was unset before the test, so it is removed again.
    // Any other saved value is put back.
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    // Only the first change to a name records the old value, so the destructor restores the state
    // from before the test, not an intermediate one.
    void set(const char* name, const QByteArray& value) {
        if (saved_.find(name) == saved_.end())
            saved_[name] = qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
        qputenv(name, value);
    }
    // Goes through `set` so that the earlier value is recorded before removing it.
    void unset(const char* name) {
        set(name, {});
        qunsetenv(name);
    }

  private:
    std::map<QByteArray, QByteArray> saved_;
};

// ":7.0" and "unix:7" give the same session even with another runtime folder. An explicit display
// ":8" gives another session, while ":7" gives the same one.
TEST(DesktopSessionTest, X11SessionIsTheDisplayWhateverTheRuntimeFolder) {
    Environment environment;
    environment.set("DISPLAY", ":7.0");
    environment.set("XDG_RUNTIME_DIR", "/run/user/1000");
    const QString first = currentDesktopSession(QStringLiteral("xcb"), {});
    environment.set("DISPLAY", "unix:7");
    environment.set("XDG_RUNTIME_DIR", "/tmp/elsewhere");
    EXPECT_EQ(currentDesktopSession(QStringLiteral("xcb"), {}), first);
    EXPECT_NE(currentDesktopSession(QStringLiteral("xcb"), QStringLiteral(":8")), first);
    EXPECT_EQ(currentDesktopSession(QStringLiteral("xcb"), QStringLiteral(":7")), first);
}

// On Wayland the session is the compositor's socket itself: the same socket reached through
// another runtime folder or an absolute name is one session, another socket is another.
TEST(DesktopSessionTest, WaylandSessionIsTheCompositorsSocket) {
    // Two socket files are bound in `runtime`. A link named "wayland-0" in `other` points at the
    // first of them.
    QTemporaryDir runtime;
    QTemporaryDir other;
    ASSERT_TRUE(runtime.isValid() && other.isValid());
    std::vector<int> sockets;
    for (const QString& name : {QStringLiteral("wayland-0"), QStringLiteral("wayland-1")}) {
        const QByteArray path = QFile::encodeName(runtime.filePath(name));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // `strncpy` leaves the last byte as the zero terminator. A temporary path longer than
        // `sun_path` would be cut short and fail to bind.
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        sockets.push_back(fd);
    }
    ASSERT_TRUE(QFile::link(runtime.filePath(QStringLiteral("wayland-0")),
                            other.filePath(QStringLiteral("wayland-0"))));

    Environment environment;
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    environment.unset("WAYLAND_DISPLAY");
    // With `WAYLAND_DISPLAY` unset, the session found through `runtime` and through the link in
    // `other` must match. So must the absolute path under the platform name "wayland-egl".
    // "wayland-1" is a different socket.
    const QString first = currentDesktopSession(QStringLiteral("wayland"), {});
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(other.path()));
    EXPECT_EQ(currentDesktopSession(QStringLiteral("wayland"), {}), first);
    environment.set("WAYLAND_DISPLAY", QFile::encodeName(runtime.filePath("wayland-0")));
    EXPECT_EQ(currentDesktopSession(QStringLiteral("wayland-egl"), {}), first);
    environment.set("WAYLAND_DISPLAY", "wayland-1");
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_NE(currentDesktopSession(QStringLiteral("wayland"), {}), first);
    for (const int fd : sockets) close(fd);
}

TEST(DesktopSessionTest, DisplayOptionIsFoundAmongTheArguments) {
    const QStringList arguments{"duruvu", "-style", "fusion", "-display", ":3"};
    EXPECT_EQ(displayArgument(arguments), QStringLiteral(":3"));
    // The value after "-display" or "--display". With no value after it, the result is empty.
    EXPECT_EQ(displayArgument({"duruvu", "--display", ":3"}), QStringLiteral(":3"));
    EXPECT_EQ(displayArgument({"duruvu", "-display"}), QString());
    EXPECT_EQ(displayArgument({"-display", ":3"}), QString()) << "the program's own name";
}

// --- Names held by other users' processes --------------------------------------------------

struct SquatCase {
    // `namesHeld` names are held by "nobody": `name` itself, then `name#2`, `name#3` and so on.
    const char* name;
    int namesHeld;
    Holding how;
    InstanceState expected;
};

void PrintTo(const SquatCase& c, std::ostream* out) {
    *out << c.name;
}

class SquattedNameTest : public ::testing::TestWithParam<SquatCase> {
  protected:
    // Skipped like the session cases: holding names as another user needs root and "nobody".
    void SetUp() override {
        if (geteuid() != 0 || otherUser().uid == 0)
            GTEST_SKIP() << "needs root and a user \"nobody\" to hold the names";
    }
};

TEST_P(SquattedNameTest, NeverKeepsTheProgramFromStarting) {
    const SquatCase& c = GetParam();
    const QByteArray name = freshName();
    std::vector<std::unique_ptr<Holder>> squatters;
    for (int link = 1; link <= c.namesHeld; ++link) {
        // Example: link 1 holds `name`, link 3 holds `name + "#3"`.
        const QByteArray held = link == 1 ? name : name + '#' + QByteArray::number(link);
        squatters.push_back(std::make_unique<Holder>(otherUser(), held, c.how));
        ASSERT_TRUE(squatters.back()->holds());
    }
    const SingleInstance first(name);
    // By the expected states, three held names still let this user start and four leave it unable
    // to tell.
    EXPECT_STREQ(describe(codeOf(first.state())), describe(codeOf(c.expected)));
    // Where this user's copy could start, its next copy finds it past the same names.
    if (first.isFirst()) {
        EXPECT_STREQ(describe(exitCodeWithin(startCheck(name), std::chrono::seconds(10))),
                     "AnotherCopyRuns");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Squatters, SquattedNameTest,
    ::testing::Values(
        SquatCase{"OtherUsersRunningCopy", 1, Holding::RunningCopy, InstanceState::First},
        SquatCase{"OtherUsersSocketThatNeverListens", 1, Holding::BoundOnly, InstanceState::First},
        SquatCase{"ThreeNamesHeld", 3, Holding::RunningCopy, InstanceState::First},
        SquatCase{"EveryNameHeld", 4, Holding::RunningCopy, InstanceState::CannotTell}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// --- When the check cannot be made ---------------------------------------------------------

TEST(SingleInstanceNowhere, SaysWhatIsWrongAndLetsTheProgramStart) {
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        // No descriptor left for the socket: the check cannot be made at all.
        rlimit before{};
        if (getrlimit(RLIMIT_NOFILE, &before) != 0) _exit(1);
        const rlimit none{3, before.rlim_max};
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != answer[1]) close(fd);
        // Standard error is the pipe, so the check's own messages and the report below reach the
        // parent.
        if (dup2(answer[1], 2) != 2 || setrlimit(RLIMIT_NOFILE, &none) != 0) _exit(1);
        const SingleInstance instance(freshName());
        // The notice needs none; the sanitizers' checks of it read memory through a pipe.
        if (setrlimit(RLIMIT_NOFILE, &before) != 0) _exit(1);
        testing::ScriptedBoxes boxes;
        const bool starts = checkSingleInstance(instance, boxes);
        const QByteArray report = (starts ? "starts\n" : "refused\n") +
                                  (boxes.boxes.empty() ? QByteArray()
                                                       : boxes.boxes[0].title.toUtf8() + '\n' +
                                                             boxes.boxes[0].text.toUtf8());
        // The report is "starts" or "refused", then the notice's title and text, if a notice was
        // shown.
        if (write(2, report.constData(), static_cast<std::size_t>(report.size())) < 0) _exit(1);
        _exit(0);
    }
    close(answer[1]);
    QByteArray report;
    char buffer[512];
    // Reads until end of file, which comes once the child has exited and closed every copy of the
    // write end.
    for (ssize_t got = read(answer[0], buffer, sizeof(buffer)); got > 0;
         got = read(answer[0], buffer, sizeof(buffer)))
        report.append(buffer, static_cast<int>(got));
    close(answer[0]);
    // Exit code 0 shows the child got past every step, including writing its report.
    EXPECT_EQ(exitCodeWithin(child, std::chrono::seconds(10)), 0);
    EXPECT_EQ(QString::fromUtf8(report),
              QStringLiteral("starts\nDaredi z1.1\nNo s'ha pogut comprovar si l'aplicació ja "
                             "s'està executant: hi ha massa fitxers oberts.\nL'aplicació "
                             "s'obrirà igualment."));
}

}  // namespace
}  // namespace duruvu
