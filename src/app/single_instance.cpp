// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

#include "files/disk_error.h"

namespace duruvu {

namespace {

// How many names a user's copies walk past when other users' processes hold them.
constexpr int kChainLength = 4;
// A name that is bound but not yet listening is a copy between its two calls, or a holder
// that will never answer; the second is taken as not a copy of this user's after this long.
constexpr int kTriesOnSilence = 100;
constexpr auto kPauseOnSilence = std::chrono::milliseconds(5);
// Longest text put in a socket name before it is hashed (the kernel allows 107 bytes).
constexpr int kLongestReadableName = 100;
constexpr unsigned kNoAuditSession = 4294967295u;

QByteArray firstLineOf(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readLine().trimmed();
}

// The audit session comes first: the kernel sets it at login and an ordinary process cannot
// change it, as it could XDG_SESSION_ID. Where there is no audit, the logind session the
// process was started in.
QString loginSession() {
    bool ok = false;
    const unsigned audit = firstLineOf("/proc/self/sessionid").toUInt(&ok);
    if (ok && audit != kNoAuditSession) return QStringLiteral("audit%1").arg(audit);
    QFile cgroup(QStringLiteral("/proc/self/cgroup"));
    if (!cgroup.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression scope(QStringLiteral("/(session-[^/.]+)\\.scope"));
    const QRegularExpressionMatch match = scope.match(QString::fromUtf8(cgroup.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString waylandSession() {
    QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (QDir::isRelativePath(socket))
        socket = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(socket);
    struct stat info {};
    if (stat(QFile::encodeName(socket).constData(), &info) != 0)
        return QStringLiteral("wayland") + socket;
    return QStringLiteral("wayland-%1-%2").arg(info.st_dev).arg(info.st_ino);
}

// Qt takes its own options, -display among them, out of argv and arguments(); the kernel keeps
// the command line as it was.
QStringList startArguments() {
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList arguments;
    for (const QByteArray& argument : file.readAll().split('\0'))
        arguments << QString::fromLocal8Bit(argument);
    return arguments;
}

enum class Answer { Held, OwnCopy, NotOurs, Failed };

struct Attempt {
    Answer answer = Answer::Failed;
    int fd = -1;
    int error = 0;
};

struct AbstractAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The leading zero byte puts the name in the abstract namespace rather than on a disk.
AbstractAddress abstractAddress(const QByteArray& name) {
    AbstractAddress result;
    result.address.sun_family = AF_UNIX;
    const auto size = std::min<std::size_t>(static_cast<std::size_t>(name.size()),
                                            sizeof(result.address.sun_path) - 1);
    std::memcpy(result.address.sun_path + 1, name.constData(), size);
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    return result;
}

bool heldByThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Takes the name, or asks whoever holds it who they are.
Attempt holdOrAsk(const QByteArray& name) {
    const AbstractAddress where = abstractAddress(name);
    const auto* address = reinterpret_cast<const sockaddr*>(&where.address);
    for (int tries = 0; tries < kTriesOnSilence; ++tries) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return {Answer::Failed, -1, errno};
        if (bind(fd, address, where.length) == 0) {
            if (listen(fd, SOMAXCONN) == 0) return {Answer::Held, fd, 0};
        } else if (errno == EADDRINUSE && connect(fd, address, where.length) == 0) {
            const bool own = heldByThisUser(fd);
            close(fd);
            return {own ? Answer::OwnCopy : Answer::NotOurs, -1, 0};
        }
        const int error = errno;
        close(fd);
        // Refused: bound but not listening yet. Again: listening with a full queue.
        if (error != ECONNREFUSED && error != EAGAIN) return {Answer::Failed, -1, error};
        std::this_thread::sleep_for(kPauseOnSilence);
    }
    return {Answer::NotOurs, -1, 0};
}

QByteArray linkOfChain(const QByteArray& name, int link) {
    return link == 1 ? name : name + '#' + QByteArray::number(link);
}

QString cannotTell(const QString& why) {
    return QStringLiteral(
               "No s'ha pogut comprovar si l'aplicació ja s'està executant: %1.\n"
               "L'aplicació s'obrirà igualment.")
        .arg(why);
}

}  // namespace

// The bound socket; each later copy's question waits in its queue until it is taken: taking
// and closing them keeps the queue from ever filling, however often the program is started.
struct SingleInstance::Hold {
    explicit Hold(int socket) : fd(socket) {
        if (QCoreApplication::instance() == nullptr) return;
        knocks = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(knocks.get(), &QSocketNotifier::activated, [socket] {
            for (int copy = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC); copy >= 0;
                 copy = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC))
                close(copy);
        });
    }
    ~Hold() {
        knocks.reset();
        close(fd);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    int fd;
    std::unique_ptr<QSocketNotifier> knocks;
};

QString normalisedX11Display(const QString& name) {
    static const QRegularExpression socketPath(QStringLiteral("^/tmp/\\.X11-unix/X(\\d+)$"));
    static const QRegularExpression display(QStringLiteral("^(.*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch path = socketPath.match(name);
    if (path.hasMatch()) return QLatin1Char(':') + QString::number(path.captured(1).toUInt());
    const QRegularExpressionMatch parts = display.match(name);
    if (!parts.hasMatch()) return name;
    const QString host =
        parts.captured(1) == QStringLiteral("unix") ? QString() : parts.captured(1);
    return host + QLatin1Char(':') + QString::number(parts.captured(2).toUInt());
}

QString currentDesktopSession(const QString& platform, const QString& displayArgument) {
    if (platform == QStringLiteral("xcb")) {
        const QString name =
            displayArgument.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayArgument;
        return QStringLiteral("x11") + normalisedX11Display(name);
    }
    if (platform.startsWith(QStringLiteral("wayland"))) return waylandSession();
    return platform + QLatin1Char('-') + loginSession();
}

QString displayArgument(const QStringList& arguments) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("-display") ||
            arguments[i] == QStringLiteral("--display"))
            return arguments[i + 1];
    }
    return {};
}

QByteArray instanceSocketName(uid_t user, const QString& desktopSession) {
    const QByteArray prefix = "duruvu-" + QByteArray::number(user) + '-';
    const QByteArray session = desktopSession.toUtf8();
    if (prefix.size() + session.size() <= kLongestReadableName) return prefix + session;
    return prefix + QCryptographicHash::hash(session, QCryptographicHash::Sha256).toHex();
}

QByteArray currentInstanceName() {
    return instanceSocketName(geteuid(), currentDesktopSession(QGuiApplication::platformName(),
                                                               displayArgument(startArguments())));
}

SingleInstance::SingleInstance(const QByteArray& socketName) {
    for (int link = 1; link <= kChainLength; ++link) {
        const QByteArray name = linkOfChain(socketName, link);
        const Attempt attempt = holdOrAsk(name);
        switch (attempt.answer) {
            case Answer::Held:
                state_ = InstanceState::First;
                hold_ = std::make_unique<Hold>(attempt.fd);
                heldName_ = name;
                return;
            case Answer::OwnCopy:
                state_ = InstanceState::AnotherCopyRuns;
                return;
            case Answer::Failed:
                problem_ = cannotTell(diskErrorText(attempt.error, ErrorContext::RunningCopyCheck));
                return;
            case Answer::NotOurs:
                break;
        }
    }
    problem_ = cannotTell(QStringLiteral("processos d'altres usuaris n'ocupen el lloc"));
}

SingleInstance::~SingleInstance() = default;

}  // namespace duruvu
