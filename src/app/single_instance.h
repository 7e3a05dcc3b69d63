// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace duruvu {

class MessageBoxes;

enum class InstanceState { First, AnotherCopyRuns, CannotTell };

// Where the lock is taken: the first place, and a private place of the user's for when the
// first cannot hold a lock.
struct LockPlaces {
    QString primary;
    QString fallback;
};

// The running user's lock file in each folder. The user's id is in its name, so that in a
// folder every user shares, such as the temporary folder, one user's lock never stands for
// another's.
LockPlaces lockPlacesIn(const QString& primaryFolder, const QString& fallbackFolder);
// The user's runtime folder (the temporary folder where there is none), then the program's
// data folder in the user's home.
LockPlaces defaultLockPlaces();

// One running copy per user, held as an advisory lock on a file. The system drops the lock when
// its process ends in any way, so neither what the file holds nor a file left by a killed copy
// blocks the next start: only a live copy does.
class SingleInstance {
  public:
    explicit SingleInstance(const LockPlaces& places);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    InstanceState state() const { return state_; }
    bool isFirst() const { return state_ == InstanceState::First; }
    // The lock this copy holds, when it is the first.
    QString lockPath() const { return lockPath_; }
    // Why neither place could hold a lock, in Catalan, when the state is CannotTell.
    QString problem() const { return problem_; }

  private:
    int fd_ = -1;
    InstanceState state_ = InstanceState::CannotTell;
    QString lockPath_;
    QString problem_;
};

// Shows the notice and returns false when another copy is running. When that cannot be told,
// says why and returns true: a pupil is never kept from working by a lock file.
bool checkSingleInstance(const SingleInstance& instance, MessageBoxes& boxes);

}  // namespace duruvu
