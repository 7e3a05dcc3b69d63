// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe.h"

#include <QTextStream>

#include "app/informe_arguments.h"
#include "app/informe_batch.h"
#include "app/informe_inputs.h"

namespace duruvu::informe {

namespace {

int usageError(QTextStream& err, const QString& message) {
    err << kProgram << ": " << message << "\n\n" << usageText();
    err.flush();
    return 2;
}

}  // namespace

int run(const QStringList& arguments, ReportPrinter& printer, QTextStream& out, QTextStream& err,
        Terminal errTerminal) {
    const ParsedArguments parsed = parseArguments(arguments);
    if (!parsed.error.isEmpty()) return usageError(err, parsed.error);
    const Options& options = parsed.options;
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << versionText() << '\n';
        return 0;
    }
    const QList<SessionFile> files = collectSessionFiles(options.inputs);
    if (const QString problem = outputAmongInputs(options, files); !problem.isEmpty())
        return usageError(err, problem);

    Batch batch(options, printer, err, errTerminal, files.size());
    if (batch.prepare() == BatchStep::Stop) return 2;
    for (qsizetype done = 0; done < files.size(); ++done) {
        if (batch.process(done, files[done]) == BatchStep::Stop) return 2;
    }
    return batch.finish();
}

}  // namespace duruvu::informe
