// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

namespace duruvu {

class MessageBoxes;

// One running copy per user. The lock names the owner's process, so a copy that crashed or was
// killed leaves a stale lock that the next start takes over.
class SingleInstance {
  public:
    explicit SingleInstance(const QString& lockPath);
    bool isFirst() const { return first_; }

  private:
    QLockFile lock_;
    bool first_;
};

// In the user's runtime folder, or the temporary folder where there is none.
QString defaultLockPath();

// Shows the notice and returns false when another copy is already running.
bool checkSingleInstance(const SingleInstance& instance, MessageBoxes& boxes);

}  // namespace duruvu
