// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe_batch.h"

#include <QTextStream>

#include "files/native_path.h"
#include "files/session_file_disk.h"
#include "report/printer.h"

namespace duruvu::informe {

namespace {

QString givenAgain(const SessionFile& file) {
    const QString path = shownPath(file.path);
    const QString before = shownPath(file.givenBefore);
    // The names are compared as they are shown, so the shorter message is used when the same name
    // was given twice.
    if (before == path)
        return QStringLiteral("%1: ja s'ha donat abans; es llegeix una sola vegada").arg(path);
    return QStringLiteral("%1: ja s'ha donat abans com a %2; es llegeix una sola vegada")
        .arg(path, before);
}

}  // namespace

Batch::Batch(const Options& options, ReportPrinter& printer, QTextStream& err, Terminal errTerminal,
             qsizetype files)
    : printer_(printer), err_(err), progress_(err, errTerminal, files) {
    for (const OutputOption& option : outputOptions()) {
        const QString& path = options.*(option.path);
        // Outputs are added in the order of the option table, whatever order the options were
        // given in.
        if (!path.isEmpty()) outputs_.add(option.make(path));
    }
}

BatchStep Batch::prepare() {
    if (outputs_.openAll()) return BatchStep::GoOn;
    return cannotWrite();
}

BatchStep Batch::process(qsizetype done, const SessionFile& file) {
    // The line is drawn before the entry is looked at, so duplicates and failed entries still
    // advance the indicator.
    progress_.show(done, file.path);
    // A file given again is only noted and does not set failed_, so on its own it leaves the exit
    // status at 0.
    if (!file.givenBefore.isEmpty()) {
        tell(givenAgain(file));
        return BatchStep::GoOn;
    }
    // failure comes from collecting the inputs, such as an unreadable folder or one without .tlx
    // files; it is reported and the run goes on.
    if (!file.failure.isEmpty()) {
        fail(shownPath(file.path) + ": " + file.failure);
        return BatchStep::GoOn;
    }
    DiskSession loaded = readSessionFileFromDisk(file.path);
    if (loaded.outcome != DiskSession::Outcome::Read) {
        fail(shownPath(file.path) + ": " + loaded.reason);
        return BatchStep::GoOn;
    }
    // Counted only after a successful read; finish relies on this count to refuse to write outputs
    // from zero sessions.
    ++sessionsRead_;
    const ReadSession session(file.path, std::move(loaded.record));
    // With no output options, each session's page is printed instead.
    if (outputs_.empty()) {
        print(session);
        return BatchStep::GoOn;
    }
    return outputs_.addSession(session) ? BatchStep::GoOn : cannotWrite();
}

int Batch::finish() {
    progress_.clear();
    if (!outputs_.empty()) {
        // Nothing is committed when no session was read, so any existing target is left as it was.
        if (sessionsRead_ == 0) {
            outputs_.discardAll();
            fail(QStringLiteral("no s'ha llegit cap sessió; no s'ha escrit cap arxiu"));
            return 1;
        }
        // A failed commit gives status 2, which outranks the 1 for failed inputs.
        if (!outputs_.closeAndCommitAll()) {
            cannotWrite();
            return 2;
        }
    }
    return failed_ ? 1 : 0;
}

void Batch::tell(const QString& line) {
    // The progress line is blanked first so that the message starts on a clean line; the next show
    // redraws it.
    progress_.clear();
    err_ << kProgram << ": " << line << '\n';
    err_.flush();
}

void Batch::fail(const QString& pathAndReason) {
    failed_ = true;
    tell(pathAndReason);
}

// A page that cannot be printed is noted; the next file is still tried.
void Batch::print(const ReadSession& session) {
    if (printer_.print(session.page())) return;
    fail(shownPath(session.path()) +
         QStringLiteral(": no s'ha pogut imprimir (no hi ha impressora o s'ha refusat la feina)"));
}

// Names the output that failed and why; every output is dropped with it.
BatchStep Batch::cannotWrite() {
    // When no output reports a failed file, no message is written and the outputs are only
    // discarded.
    if (const Output* output = outputs_.failed()) {
        fail(QStringLiteral("no s'ha pogut escriure %1: %2")
                 .arg(shownPath(output->path()), output->file().failure()));
    }
    outputs_.discardAll();
    return BatchStep::Stop;
}

}  // namespace duruvu::informe
