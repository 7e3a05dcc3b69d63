// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <vector>

#include "app/informe_inputs.h"
#include "classe/session_row.h"
#include "files/session_record.h"
#include "report/class_summary.h"
#include "report/pupil_progress.h"

namespace duruvu::classe {

struct ClassSession {
    QString path;
    SessionRecord record;
};

struct UnreadableFile {
    QString path;
    QString reason;  // the tool's own Catalan words
};

// A class as read, with what the window shows of it worked out file by file as it is read,
// so that showing it takes no long step at the end.
struct ClassFolder {
    QString folder;
    std::vector<ClassSession> sessions;  // in the tool's order: by file name
    std::vector<UnreadableFile> unreadable;
    ClassTally tally;
    ClassProgress progress;
    std::vector<SessionRow> rows;
};

// Reads a folder's session files as the teacher's tool does, on the window's thread in slices
// of a few milliseconds, so the window repaints and answers between them.
class ClassReading : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    void start(const QString& folder);
    // Stops between two files; what was read is dropped.
    void cancel();
    bool running() const { return running_; }
    // The folder read, once finished() said it was complete.
    ClassFolder takeResult() { return std::move(result_); }

  signals:
    void progressed(qsizetype done, qsizetype total);
    void finished(bool complete);

  private:
    void readSlice();
    void readFile(const informe::SessionFile& file);

    QList<informe::SessionFile> files_;
    qsizetype next_ = 0;
    ClassFolder result_;
    bool running_ = false;
    int generation_ = 0;  // a slice queued by an earlier reading finds it changed
};

}  // namespace duruvu::classe
