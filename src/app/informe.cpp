// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/informe_outputs.h"
#include "app/informe_progress_output.h"
#include "app/informe_usage.h"
#include "files/disk_error.h"
#include "files/native_path.h"
#include "files/session_file_disk.h"
#include "report/printer.h"
#include "version/version.h"

namespace duruvu::informe {

namespace {

const QString kProgram = QStringLiteral("duruvu-informe");

bool isHelp(const QString& argument) {
    return argument == u"--ajuda" || argument == u"--help";
}
bool isVersion(const QString& argument) {
    return argument == u"--versio" || argument == u"--version";
}

// Each output option, the field it fills and the output it makes. A new output is one more row.
struct OutputOption {
    QStringView name;
    QString Options::*path;
    std::unique_ptr<Output> (*make)(const QString& path);
};

template <typename Kind>
std::unique_ptr<Output> makeOutput(const QString& path) {
    return std::make_unique<Kind>(path);
}

const OutputOption kOutputOptions[] = {
    {u"--pdf", &Options::pdfPath, makeOutput<PdfOutput>},
    {u"--csv", &Options::csvPath, makeOutput<CsvOutput>},
    {u"--elements", &Options::elementsPath, makeOutput<ElementsOutput>},
    {u"--resum", &Options::summaryPath, makeOutput<SummaryOutput>},
    {u"--progres", &Options::progressPath, makeOutput<ProgressOutput>},
};

// Takes "--pdf FILE" or "--pdf=FILE" at arguments[i]; i moves past what was taken.
QString takeOutputOption(const QStringList& arguments, qsizetype& i, Options& options) {
    const QString& argument = arguments[i];
    const qsizetype equals = argument.indexOf(u'=');
    const QString name = equals < 0 ? argument : argument.left(equals);
    const auto* option = std::ranges::find_if(
        kOutputOptions, [&](const OutputOption& known) { return known.name == name; });
    if (option == std::end(kOutputOptions))
        return QStringLiteral("opció desconeguda: %1").arg(shownPath(argument));
    QString value;
    if (equals >= 0) {
        value = argument.mid(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(u"--")) {
        value = arguments[++i];
    }
    if (value.isEmpty()) return QStringLiteral("falta l'arxiu de sortida després de %1").arg(name);
    QString& target = options.*(option->path);
    if (!target.isEmpty())
        return QStringLiteral("l'opció %1 només es pot donar una vegada").arg(name);
    target = value;
    return {};
}

struct NamedOutput {
    QStringView option;
    QString path;
    WriteTarget target;  // where the writer will write
};

std::vector<NamedOutput> namedOutputs(const Options& options) {
    std::vector<NamedOutput> outputs;
    for (const OutputOption& option : kOutputOptions) {
        const QString& path = options.*(option.path);
        if (!path.isEmpty()) outputs.push_back({option.name, path, resolveWriteTarget(path)});
    }
    return outputs;
}

bool isSessionFileName(const QString& path) {
    return QFileInfo(path).suffix().compare(u"tlx", Qt::CaseInsensitive) == 0;
}

QString checkParsed(const Options& options) {
    if (options.help || options.version) return {};
    if (options.inputs.isEmpty()) return QStringLiteral("no s'ha indicat cap arxiu ni carpeta");
    const std::vector<NamedOutput> outputs = namedOutputs(options);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const WriteTarget& target = outputs[i].target;
        if (isSessionFileName(outputs[i].path) ||
            (!target.isStream() && isSessionFileName(pathFromNative(target.name)))) {
            return QStringLiteral("no es pot escriure %1: no s'escriu mai sobre un arxiu de sessió")
                .arg(shownPath(outputs[i].path));
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (outputs[j].target.ok() && target.ok() && outputs[j].target.sameFileAs(target))
                return QStringLiteral("%1 i %2 han de ser arxius diferents")
                    .arg(outputs[j].option, outputs[i].option);
        }
    }
    return {};
}

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat status {};
    if (::stat(nativePath(path).constData(), &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

// Each file and folder is taken once however it is reached: the same name twice, a file inside
// a folder also given, or a link or a second name of one already taken. One session counted
// twice would skew the class's figures.
class SeenFiles {
  public:
    // True the first time a file or folder is met. After that, false, and path goes into files
    // with the name it was first taken under, to be noted instead of read.
    bool take(const QString& path, QList<SessionFile>& files) {
        const std::optional<FileIdentity> identity = identityOf(path);
        if (identity) {
            const auto [earlier, isNew] = firstNames_.try_emplace(*identity, path);
            if (!isNew) {
                files.append({path, {}, earlier->second});
                return false;
            }
        }
        return true;
    }

  private:
    std::map<FileIdentity, QString> firstNames_;
};

// A session file that happens to have another name must not be overwritten either; links and
// second names of one file are caught by asking the file system which file each one is.
QString outputAmongInputs(const Options& options, const QList<SessionFile>& inputs) {
    for (const NamedOutput& output : namedOutputs(options)) {
        const std::optional<FileIdentity> target = identityOf(output.path);
        if (!target) continue;
        for (const SessionFile& input : inputs) {
            if (identityOf(input.path) == target)
                return QStringLiteral("no es pot escriure %1: és un dels arxius que es llegeixen")
                    .arg(shownPath(output.path));
        }
    }
    return {};
}

bool hasSessionFileExtension(QByteArrayView name) {
    constexpr QByteArrayView kExtension = ".tlx";
    return name.size() > kExtension.size() &&
           name.last(kExtension.size()).compare(kExtension, Qt::CaseInsensitive) == 0;
}

void addFile(const QString& path, SeenFiles& seen, QList<SessionFile>& files) {
    if (seen.take(path, files)) files.append({path, {}, {}});
}

SessionFile unreadableFolder(const QString& folder, int error) {
    return {
        folder, QStringLiteral("no es pot llegir la carpeta: %1").arg(diskErrorText(error)), {}};
}

// The folder is read as bytes, so that a name that is not valid UTF-8 is taken like any other;
// hidden files are taken too, and whatever is not a session file is named with its reason.
void addFolder(const QString& folder, SeenFiles& seen, QList<SessionFile>& files) {
    if (!seen.take(folder, files)) return;
    DIR* dir = ::opendir(nativePath(folder).constData());
    if (dir == nullptr) {
        files.append(unreadableFolder(folder, errno));
        return;
    }
    QStringList names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (hasSessionFileExtension(entry->d_name)) names << pathFromNative(entry->d_name);
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        files.append(unreadableFolder(folder, readError));
        return;
    }
    names.sort();
    if (names.isEmpty())
        files.append({folder, QStringLiteral("la carpeta no conté cap arxiu .tlx"), {}});
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const QString& name : names) addFile(prefix + name, seen, files);
}

bool isFolder(const QString& path) {
    struct stat status {};
    return ::stat(nativePath(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

QString givenAgain(const SessionFile& file) {
    const QString path = shownPath(file.path);
    const QString before = shownPath(file.givenBefore);
    if (before == path)
        return QStringLiteral("%1: ja s'ha donat abans; es llegeix una sola vegada").arg(path);
    return QStringLiteral("%1: ja s'ha donat abans com a %2; es llegeix una sola vegada")
        .arg(path, before);
}

int usageError(QTextStream& err, const QString& message) {
    err << kProgram << ": " << message << "\n\n" << usageText();
    err.flush();
    return 2;
}

// Reads the files one at a time and hands each session to every output, or to the printer
// when there is none; nothing of a session is kept once it has been handed on.
class Batch {
  public:
    Batch(const Options& options, ReportPrinter& printer, QTextStream& err, Terminal errTerminal,
          qsizetype files)
        : printer_(printer), err_(err), progress_(err, errTerminal, files) {
        for (const OutputOption& option : kOutputOptions) {
            const QString& path = options.*(option.path);
            if (!path.isEmpty()) outputs_.add(option.make(path));
        }
    }

    // Before any input is read: an output that cannot be made fails the run at once.
    bool prepare() {
        if (outputs_.openAll()) return true;
        return cannotWrite();
    }

    bool process(qsizetype done, const SessionFile& file) {
        progress_.show(done, file.path);
        if (!file.givenBefore.isEmpty()) return tell(givenAgain(file));
        if (!file.failure.isEmpty()) return fail(shownPath(file.path) + ": " + file.failure);
        DiskSession loaded = readSessionFileFromDisk(file.path);
        if (loaded.outcome != DiskSession::Outcome::Read)
            return fail(shownPath(file.path) + ": " + loaded.reason);
        ++sessionsRead_;
        const ReadSession session(file.path, std::move(loaded.record));
        if (outputs_.empty()) return print(session);
        return outputs_.addSession(session) || cannotWrite();
    }

    int finish() {
        progress_.clear();
        if (!outputs_.empty()) {
            if (sessionsRead_ == 0) {
                outputs_.discardAll();
                fail(QStringLiteral("no s'ha llegit cap sessió; no s'ha escrit cap arxiu"));
                return 1;
            }
            if (!outputs_.closeAndCommitAll()) {
                cannotWrite();
                return 2;
            }
        }
        return failed_ ? 1 : 0;
    }

  private:
    bool tell(const QString& line) {
        progress_.clear();
        err_ << kProgram << ": " << line << '\n';
        err_.flush();
        return true;
    }

    bool fail(const QString& pathAndReason) {
        failed_ = true;
        return tell(pathAndReason);
    }

    bool print(const ReadSession& session) {
        if (printer_.print(session.page())) return true;
        return fail(shownPath(session.path()) +
                    QStringLiteral(": no s'ha pogut imprimir (no hi ha impressora o s'ha "
                                   "refusat la feina)"));
    }

    // Names the output that failed and why; every output is dropped with it.
    bool cannotWrite() {
        if (const Output* output = outputs_.failed()) {
            fail(QStringLiteral("no s'ha pogut escriure %1: %2")
                     .arg(shownPath(output->path()), output->file().failure()));
        }
        outputs_.discardAll();
        return false;
    }

    ReportPrinter& printer_;
    QTextStream& err_;
    Outputs outputs_;
    ProgressLine progress_;
    int sessionsRead_ = 0;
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
    SeenFiles seen;
    for (const QString& input : inputs) {
        if (isFolder(input)) {
            addFolder(input, seen, files);
        } else {
            addFile(input, seen, files);
        }
    }
    return files;
}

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
    if (!batch.prepare()) return 2;
    for (qsizetype done = 0; done < files.size(); ++done) {
        if (!batch.process(done, files[done])) return 2;
    }
    return batch.finish();
}

}  // namespace duruvu::informe
