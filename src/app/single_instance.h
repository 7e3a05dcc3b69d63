// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// How each system names a user's desktop session (app/linux, app/windows).
#include "app/instance_name.h"

namespace duruvu {

class MessageBoxes;

enum class InstanceState { First, AnotherCopyRuns, CannotTell };

// The name the copies of this user in this desktop session meet at, once the application has
// chosen its platform.
QByteArray currentInstanceName();

// One running copy per user and desktop session, held under a name the system drops with the
// process however it ends and which is no file, so nothing can go stale, be damaged or depend
// on a folder named by the environment: on Linux an abstract Unix socket, on Windows a mutex
// in the session's own namespace. A name held by another user never blocks: the holder is
// checked, and the next name in a short chain is tried, which this user's other copies try in
// the same order.
class SingleInstance {
  public:
    explicit SingleInstance(const QByteArray& name);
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
    struct Hold;  // what keeps the name taken while this copy runs
    std::unique_ptr<Hold> hold_;
    InstanceState state_ = InstanceState::CannotTell;
    QByteArray heldName_;
    QString problem_;
};

// Shows the notice and returns false when another copy is running. When that cannot be told,
// says why and returns true: a pupil is never kept from working by the check.
bool checkSingleInstance(const SingleInstance& instance, MessageBoxes& boxes);

}  // namespace duruvu
