// SPDX-License-Identifier: GPL-3.0-or-later
// duruvu-informe: a teacher's batch of saved sessions printed, or written to PDF and CSV.
#include <QGuiApplication>
#include <QTextStream>

#include "app/console.h"
#include "app/informe.h"
#include "files/native_path.h"
#include "files/system_file.h"
#include "report/printer.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The tool's standard error is for its own Catalan lines; Qt's notes about the environment
// would only bury them.
void keepOnlyCriticalQtMessages(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        if (defaultHandler != nullptr) defaultHandler(type, context, message);
    }
}

// The arguments as the system gave them: a file name that is not valid UTF-8 keeps its bytes.
QStringList argumentsAfterTheName(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << duruvu::pathFromNative(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    duruvu::failWritesPastTheSizeLimit();
    duruvu::informe::useOffscreenPlatform();
    duruvu::informe::useUtf8Console();
    defaultHandler = qInstallMessageHandler(keepOnlyCriticalQtMessages);
    QGuiApplication app(argc, argv);
    // The application has taken out of argv the arguments meant for Qt itself.
    const QStringList arguments = argumentsAfterTheName(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    duruvu::DefaultPrinter printer;
    return duruvu::informe::run(arguments, printer, out, err,
                                duruvu::informe::standardErrorTerminal());
}
