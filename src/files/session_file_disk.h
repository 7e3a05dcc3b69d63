// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "files/atomic_file.h"
#include "files/session_record.h"

namespace duruvu {

// A session file on disk, for the window and the teacher's tool alike.
struct DiskSession {
    enum class Outcome { Read, Unreadable, NotASession };
    Outcome outcome = Outcome::Unreadable;
    SessionRecord record;
    QString reason;  // a few Catalan words when the file was not read
};

// Reads only regular files (a pipe or a device could block) and never more than a session file
// can hold, whatever the file claims or turns out to be. The file is never written. The path
// may hold stray bytes (native_path.h); the reason names what the system said.
DiskSession readSessionFileFromDisk(const QString& path);

// The complete scrambled bytes through an atomic file: a failure leaves no half-written file and
// keeps the file it was to replace.
WriteResult writeSessionFileToDisk(const QString& path, const SessionRecord& record);

}  // namespace duruvu
