// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSocketNotifier;

namespace duruvu {

class MessageBoxes;

enum class InstanceState { First, AnotherCopyRuns, CannotTell };

// An X display name as one server answers to it: ":1", ":1.0", "unix:1" and
// "/tmp/.X11-unix/X1" are the same local display, "host:1" another one.
QString normalisedX11Display(const QString& name);

// The desktop session a window of this process opens on, as text. On X it is the display and
// on Wayland the compositor's socket, taken by its inode so that every path to it is one
// session. Platforms without a display server (a framebuffer, a headless test) have only the
// login session. displayArgument is the -display option, which outweighs DISPLAY.
QString currentDesktopSession(const QString& platform, const QString& displayArgument);

// The -display option among the program's arguments as it was started.
QString displayArgument(const QStringList& arguments);

// The name in the abstract socket namespace that the copies of one user in one desktop
// session meet at: the user's id and the session, hashed when too long for a socket name.
QByteArray instanceSocketName(uid_t user, const QString& desktopSession);
// That name for this process, once the application has chosen its platform.
QByteArray currentInstanceName();

// One running copy per user and desktop session, held as a Linux abstract Unix socket bound to
// a name. The kernel drops the name with the process however it ends and it is no file, so
// nothing can go stale, be damaged or depend on a folder named by the environment. Abstract
// names are per network namespace: copies in separate ones do not see each other. A name held
// by another user's process never blocks: the holder's credentials are checked, and the next
// name in a short chain is tried, which this user's other copies try in the same order.
class SingleInstance {
  public:
    explicit SingleInstance(const QByteArray& socketName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    InstanceState state() const { return state_; }
    bool isFirst() const { return state_ == InstanceState::First; }
    // The name this copy holds, when it is the first.
    QByteArray heldName() const { return heldName_; }
    // Why the check could not be made, in Catalan, when the state is CannotTell.
    QString problem() const { return problem_; }

  private:
    void answerKnocks();

    int fd_ = -1;
    InstanceState state_ = InstanceState::CannotTell;
    QByteArray heldName_;
    QString problem_;
    std::unique_ptr<QSocketNotifier> knocks_;
};

// Shows the notice and returns false when another copy is running. When that cannot be told,
// says why and returns true: a pupil is never kept from working by the check.
bool checkSingleInstance(const SingleInstance& instance, MessageBoxes& boxes);

}  // namespace duruvu
