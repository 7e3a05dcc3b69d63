// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <vector>

#include "app/informe_usage.h"
#include "drill/version.h"
#include "files/atomic_file.h"
#include "files/session_file_disk.h"
#include "report/painter.h"
#include "report/printer.h"
#include "report/report.h"
#include "report/summary.h"

namespace duruvu::informe {

namespace {

const QString kProgram = QStringLiteral("duruvu-informe");

bool isHelp(const QString& argument) {
    return argument == u"--ajuda" || argument == u"--help";
}
bool isVersion(const QString& argument) {
    return argument == u"--versio" || argument == u"--version";
}

// Takes "--pdf FILE" or "--pdf=FILE" at arguments[i]; i moves past what was taken.
QString takeOutputOption(const QStringList& arguments, qsizetype& i, Options& options) {
    const QString& argument = arguments[i];
    const qsizetype equals = argument.indexOf(u'=');
    const QString name = equals < 0 ? argument : argument.left(equals);
    QString* target = name == u"--pdf"   ? &options.pdfPath
                      : name == u"--csv" ? &options.csvPath
                                         : nullptr;
    if (target == nullptr) return QStringLiteral("opció desconeguda: %1").arg(argument);
    QString value;
    if (equals >= 0) {
        value = argument.mid(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(u"--")) {
        value = arguments[++i];
    }
    if (value.isEmpty()) return QStringLiteral("falta l'arxiu de sortida després de %1").arg(name);
    if (!target->isEmpty())
        return QStringLiteral("l'opció %1 només es pot donar una vegada").arg(name);
    *target = value;
    return {};
}

QString checkParsed(const Options& options) {
    if (options.help || options.version) return {};
    if (options.inputs.isEmpty()) return QStringLiteral("no s'ha indicat cap arxiu ni carpeta");
    if (!options.pdfPath.isEmpty() && QFileInfo(options.pdfPath).absoluteFilePath() ==
                                          QFileInfo(options.csvPath).absoluteFilePath()) {
        return QStringLiteral("--pdf i --csv han de ser arxius diferents");
    }
    return {};
}

// Why nothing may be written at path, or nothing when it can be tried.
QString outputProblem(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("és una carpeta");
    if (info.suffix().compare(u"tlx", Qt::CaseInsensitive) == 0)
        return QStringLiteral("no s'escriu mai sobre un arxiu de sessió");
    if (!info.absoluteDir().exists()) return QStringLiteral("la carpeta no existeix");
    return {};
}

QString outputsProblem(const Options& options) {
    for (const QString& path : {options.pdfPath, options.csvPath}) {
        if (path.isEmpty()) continue;
        if (const QString problem = outputProblem(path); !problem.isEmpty())
            return QStringLiteral("no es pot escriure %1: %2").arg(path, problem);
    }
    return {};
}

// A session file that happens to have another extension must not be overwritten either.
QString outputAmongInputs(const Options& options, const QList<SessionFile>& inputs) {
    for (const QString& output : {options.pdfPath, options.csvPath}) {
        const QString canonical = QFileInfo(output).canonicalFilePath();
        if (canonical.isEmpty()) continue;
        for (const SessionFile& input : inputs) {
            if (QFileInfo(input.path).canonicalFilePath() == canonical)
                return QStringLiteral("no es pot escriure %1: és un dels arxius que es llegeixen")
                    .arg(output);
        }
    }
    return {};
}

void addFolder(const QString& folder, QList<SessionFile>& files) {
    const QDir dir(folder);
    if (!QFileInfo(folder).isReadable()) {
        files.append({folder, QStringLiteral("no es pot llegir la carpeta")});
        return;
    }
    const QStringList names = dir.entryList({QStringLiteral("*.tlx")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        files.append({folder, QStringLiteral("la carpeta no conté cap arxiu .tlx")});
    for (const QString& name : names) files.append({dir.filePath(name), {}});
}

int usageError(QTextStream& err, const QString& message) {
    err << kProgram << ": " << message << "\n\n" << usageText();
    err.flush();
    return 2;
}

// Reads the files one by one; printed reports go out as they are read, the PDF and the CSV
// are written at the end.
class Batch {
  public:
    Batch(const Options& options, ReportPrinter& printer, QTextStream& err)
        : options_(options), printer_(printer), err_(err) {}

    void fail(const QString& pathAndReason) {
        err_ << kProgram << ": " << pathAndReason << '\n';
        err_.flush();
        failed_ = true;
    }

    void process(const SessionFile& file) {
        if (!file.failure.isEmpty()) return fail(file.path + ": " + file.failure);
        const QString& path = file.path;
        const DiskSession loaded = readSessionFileFromDisk(path);
        if (loaded.outcome != DiskSession::Outcome::Read) return fail(path + ": " + loaded.reason);
        ReportPage page = buildReport(loaded.record, savedSessionHasTimeLine(loaded.record));
        if (printing()) {
            if (!printer_.print(page))
                fail(path + QStringLiteral(": no s'ha pogut imprimir (no hi ha impressora o "
                                           "s'ha refusat la feina)"));
            return;
        }
        pages_.push_back(std::move(page));
        entries_.push_back({QFileInfo(path).fileName().toStdString(), loaded.record});
    }

    int finish() {
        if (!printing() && pages_.empty()) {
            fail(QStringLiteral("no s'ha llegit cap sessió; no s'ha escrit cap arxiu"));
            return 1;
        }
        if (!options_.pdfPath.isEmpty()) {
            if (const WriteResult written = writeReportPdf(options_.pdfPath, pages_); !written)
                return cannotWrite(options_.pdfPath, written.failure);
        }
        if (!options_.csvPath.isEmpty()) {
            const std::string csv = summaryCsv(entries_);
            if (const WriteResult written = writeFileAtomically(options_.csvPath, csv); !written)
                return cannotWrite(options_.csvPath, written.failure);
        }
        return failed_ ? 1 : 0;
    }

  private:
    bool printing() const { return options_.pdfPath.isEmpty() && options_.csvPath.isEmpty(); }

    int cannotWrite(const QString& path, const QString& reason) {
        fail(QStringLiteral("no s'ha pogut escriure %1: %2").arg(path, reason));
        return 2;
    }

    const Options& options_;
    ReportPrinter& printer_;
    QTextStream& err_;
    std::vector<ReportPage> pages_;
    std::vector<SummaryEntry> entries_;
    bool failed_ = false;
};

}  // namespace

ParsedArguments parseArguments(const QStringList& arguments) {
    ParsedArguments parsed;
    Options& options = parsed.options;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (onlyFiles || !argument.startsWith(u'-') || argument == u"-") {
            options.inputs << argument;
        } else if (argument == u"--") {
            onlyFiles = true;
        } else if (isHelp(argument)) {
            options.help = true;
        } else if (isVersion(argument)) {
            options.version = true;
        } else if (QString error = takeOutputOption(arguments, i, options); !error.isEmpty()) {
            parsed.error = error;
            return parsed;
        }
    }
    parsed.error = checkParsed(options);
    return parsed;
}

QString usageText() {
    return QString::fromUtf8(kInformeUsage);
}

QString versionText() {
    return kProgram + u' ' +
           QString::fromLatin1(kProgramVersion.data(),
                               static_cast<qsizetype>(kProgramVersion.size()));
}

QList<SessionFile> collectSessionFiles(const QStringList& inputs) {
    QList<SessionFile> files;
    for (const QString& input : inputs) {
        if (QFileInfo(input).isDir()) {
            addFolder(input, files);
        } else {
            files.append({input, {}});
        }
    }
    return files;
}

int run(const QStringList& arguments, ReportPrinter& printer, QTextStream& out, QTextStream& err) {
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
    if (const QString problem = outputsProblem(options); !problem.isEmpty())
        return usageError(err, problem);
    const QList<SessionFile> files = collectSessionFiles(options.inputs);
    if (const QString problem = outputAmongInputs(options, files); !problem.isEmpty())
        return usageError(err, problem);

    Batch batch(options, printer, err);
    for (const SessionFile& file : files) batch.process(file);
    return batch.finish();
}

}  // namespace duruvu::informe
