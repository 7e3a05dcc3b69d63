// SPDX-License-Identifier: GPL-3.0-or-later
#include "classe/class_outputs.h"

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "app/informe_arguments.h"
#include "app/informe_outputs.h"
#include "app/informe_progress_output.h"
#include "files/native_path.h"
#include "report/painter.h"

namespace duruvu::classe {

namespace {

// Maps each window choice to the tool's writer for it; the final nullptr is reached only by a
// value outside the enum.
std::unique_ptr<informe::Output> makeOutput(ClassOutput output, const QString& path) {
    switch (output) {
        case ClassOutput::Summary:
            return std::make_unique<informe::SummaryOutput>(path);
        case ClassOutput::Table:
            return std::make_unique<informe::CsvOutput>(path);
        case ClassOutput::Elements:
            return std::make_unique<informe::ElementsOutput>(path);
        case ClassOutput::Progress:
            return std::make_unique<informe::ProgressOutput>(path);
    }
    return nullptr;
}

// The reason names the output that failed and its file's own failure text; when Outputs reports
// none, a general sentence is used.
QString cannotWrite(const informe::Outputs& outputs) {
    const informe::Output* failed = outputs.failed();
    if (failed == nullptr) return QStringLiteral("no s'ha pogut escriure l'arxiu");
    return QStringLiteral("no s'ha pogut escriure %1: %2")
        .arg(shownPath(failed->path()), failed->file().failure());
}

}  // namespace

// Each string is the command-line option the tool parses for that output, so writeClassOutput can
// pass it through the tool's parser.
QString optionOf(ClassOutput output) {
    switch (output) {
        case ClassOutput::Summary:
            return QStringLiteral("--resum");
        case ClassOutput::Table:
            return QStringLiteral("--csv");
        case ClassOutput::Elements:
            return QStringLiteral("--elements");
        case ClassOutput::Progress:
            return QStringLiteral("--progres");
    }
    return {};
}

QString writeClassOutput(ClassOutput output, const QString& path,
                         const std::vector<ClassSession>& sessions) {
    // Running the option and path through the tool's own parser applies its checks on the chosen
    // file, so the window refuses what the command line would; the parser's error text is returned
    // as it is.
    const informe::ParsedArguments parsed =
        informe::parseArguments({optionOf(output), path, QStringLiteral("-")});
    if (!parsed.error.isEmpty()) return parsed.error;
    // Checked after the parser, so a bad path is reported first; with no sessions no output is
    // opened and no file is made.
    if (sessions.empty())
        return QStringLiteral("no s'ha llegit cap sessió; no s'ha escrit cap arxiu");
    informe::Outputs outputs;
    outputs.add(makeOutput(output, path));
    // When opening fails, discardAll is called before returning, so the all-or-nothing rule holds
    // from the first step.
    if (!outputs.openAll()) {
        const QString reason = cannotWrite(outputs);
        outputs.discardAll();
        return reason;
    }
    for (const ClassSession& session : sessions) {
        // Each session is handed over with its path and its record already read; the first session
        // that cannot be written stops the loop, and everything is discarded.
        if (!outputs.addSession(informe::ReadSession(session.path, session.record))) {
            const QString reason = cannotWrite(outputs);
            outputs.discardAll();
            return reason;
        }
    }
    // Closing and committing is the last step, and its failure is reported through the same
    // cannotWrite sentence.
    if (!outputs.closeAndCommitAll()) return cannotWrite(outputs);
    return {};
}

bool printReports(QPrinter& printer, const std::vector<ClassSession>& sessions) {
    QPainter painter;
    for (const ClassSession& session : sessions) {
        const ReportPage page =
            buildReport(session.record, savedSessionHasTimeLine(session.record));
        printer.setPageOrientation(orientationOf(page));
        // The first session begins the painter on the printer and each later one asks for a new
        // page, so every report goes into one job; the orientation is set just before, so each
        // page takes its own.
        const bool started = painter.isActive() ? printer.newPage() : painter.begin(&printer);
        if (!started) return false;
        paintReport(painter, QRectF(0, 0, printer.width(), printer.height()), page);
    }
    // With no sessions the painter never became active and the result is false; a printer in the
    // Error or Aborted state also counts as a failure even when the painter ended well.
    return painter.isActive() && painter.end() && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

}  // namespace duruvu::classe
