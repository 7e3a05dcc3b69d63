// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/class_reading.h"

#include <QFileInfo>
#include <QTimer>

#include "files/native_path.h"
#include "files/session_file_disk.h"

namespace duruvu::classe {

namespace {

// Well under a frame at the window's slowest useful rate, so a repaint never waits long.
constexpr qint64 kSliceMilliseconds = 12;

}  // namespace

void ClassReading::start(const QString& folder) {
    // Raising the generation makes any slice still queued from an earlier reading see a different
    // number and do nothing.
    ++generation_;
    result_ = ClassFolder{};
    result_.folder = folder;
    files_ = informe::collectSessionFiles({folder});
    next_ = 0;
    running_ = true;
    // The total is announced at once, before any file is read, so the window can show "0 of n"
    // straight away.
    emit progressed(0, files_.size());
    const int generation = generation_;
    // The first slice runs from the event loop rather than inside start, so start returns at once
    // and the caller can refresh the window first.
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == generation_) readSlice();
    });
}

void ClassReading::cancel() {
    if (!running_) return;
    // Raising the generation also drops the slice already queued; the partial result is cleared
    // and finished(false) tells the window nothing is to be taken.
    ++generation_;
    running_ = false;
    files_.clear();
    result_ = {};
    emit finished(false);
}

void ClassReading::readFile(const informe::SessionFile& file) {
    // A file whose listing already failed is recorded with that reason and never opened.
    if (!file.failure.isEmpty()) {
        result_.unreadable.push_back({file.path, file.failure});
        return;
    }
    DiskSession loaded = readSessionFileFromDisk(file.path);
    if (loaded.outcome != DiskSession::Outcome::Read) {
        result_.unreadable.push_back({file.path, loaded.reason});
        return;
    }
    const SessionRecord& record = loaded.record;
    result_.tally.add(record);
    result_.progress.add(shownPath(QFileInfo(file.path).fileName()).toStdString(), record);
    // Row numbers count only the sessions read, starting at 1: with three files where the second
    // cannot be read, the rows are numbered 1 and 2.
    result_.rows.push_back(sessionRow(static_cast<int>(result_.rows.size()) + 1, record));
    // The record is moved last, after the tally, progress and row have used it through the
    // reference.
    result_.sessions.push_back({file.path, std::move(loaded.record)});
}

void ClassReading::readSlice() {
    QElapsedTimer slice;
    slice.start();
    while (next_ < files_.size() && slice.elapsed() < kSliceMilliseconds) readFile(files_[next_++]);
    emit progressed(next_, files_.size());
    if (next_ < files_.size()) {
        const int generation = generation_;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == generation_) readSlice();
        });
        return;
    }
    // Only a complete reading reaches this point: running_ turns false before finished(true), so
    // the window's refresh sees the reading as over.
    running_ = false;
    files_.clear();
    emit finished(true);
}

}  // namespace duruvu::classe
