// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/informe_arguments.h"

#include <algorithm>
#include <vector>

#include "app/informe_outputs.h"
#include "app/informe_progress_output.h"
#include "app/informe_usage.h"
#include "version/version.h"
#include "files/atomic_file.h"
#include "files/native_path.h"
#include "files/session_file_name.h"

namespace duruvu::informe {

namespace {

// Both the Catalan and the English spelling are accepted, but only as exact matches: "--ajuda=x"
// is not help and goes on to takeOutputOption, which refuses it as an unknown option.
bool isHelp(const QString& argument) {
    return argument == u"--ajuda" || argument == u"--help";
}
bool isVersion(const QString& argument) {
    return argument == u"--versio" || argument == u"--version";
}

// Each instantiation gives one row of kOutputOptions a plain function pointer to store as
// OutputOption::make.
template <typename Kind>
std::unique_ptr<Output> makeOutput(const QString& path) {
    return std::make_unique<Kind>(path);
}

// The order of these rows is the order in which namedOutputs compares targets and Batch adds
// outputs, so it decides which option a clash message names first.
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
    // With no '=' the whole argument is the name, so "--pdf" and "--pdf=x.pdf" find the same row.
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
    // This also catches "--pdf=" with nothing after the sign, so a field once set is never empty.
    if (value.isEmpty()) return QStringLiteral("falta l'arxiu de sortida després de %1").arg(name);
    QString& target = options.*(option->path);
    // A repeated option is refused even when it names the same path again.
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

// Only the options that were given are listed, in table order, and each target is resolved once
// here for the checks that follow.
std::vector<NamedOutput> namedOutputs(const Options& options) {
    std::vector<NamedOutput> outputs;
    for (const OutputOption& option : kOutputOptions) {
        const QString& path = options.*(option.path);
        if (!path.isEmpty()) outputs.push_back({option.name, path, resolveWriteTarget(path)});
    }
    return outputs;
}

QString checkParsed(const Options& options) {
    // Help and version need no inputs, so nothing else is checked for them.
    if (options.help || options.version) return {};
    if (options.inputs.isEmpty()) return QStringLiteral("no s'ha indicat cap arxiu ni carpeta");
    const std::vector<NamedOutput> outputs = namedOutputs(options);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const WriteTarget& target = outputs[i].target;
        // Both the name as given and the name the target resolves to are checked; a stream target
        // has no file name, so only the given name counts for it.
        if (hasSessionFileExtension(outputs[i].path) ||
            (!target.isStream() && hasSessionFileExtension(pathFromNative(target.name)))) {
            return QStringLiteral("no es pot escriure %1: no s'escriu mai sobre un arxiu de sessió")
                .arg(shownPath(outputs[i].path));
        }
        // Each output is compared with every earlier one: with three outputs the pairs are (0,1),
        // (0,2) and (1,2). A target that did not resolve is never reported as a clash.
        for (std::size_t j = 0; j < i; ++j) {
            if (outputs[j].target.ok() && target.ok() && outputs[j].target.sameFileAs(target))
                return QStringLiteral("%1 i %2 han de ser arxius diferents")
                    .arg(outputs[j].option, outputs[i].option);
        }
    }
    return {};
}

}  // namespace

std::span<const OutputOption> outputOptions() {
    return kOutputOptions;
}

ParsedArguments parseArguments(const QStringList& arguments) {
    ParsedArguments parsed;
    Options& options = parsed.options;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" every argument is an input, and a lone "-" is an input anywhere on the line.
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
    // The checks across options run only once every argument has been read.
    parsed.error = checkParsed(options);
    return parsed;
}

QString usageText() {
    return QString::fromUtf8(kInformeUsage);
}

QString versionText() {
    // kProgramVersion is read with its explicit size, so it needs no terminating null.
    return kProgram + u' ' +
           QString::fromLatin1(kProgramVersion.data(),
                               static_cast<qsizetype>(kProgramVersion.size()));
}

}  // namespace duruvu::informe
