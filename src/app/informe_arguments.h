// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <span>

namespace duruvu::informe {

class Output;

inline const QString kProgram = QStringLiteral("duruvu-informe");

struct Options {
    QString pdfPath;
    QString csvPath;
    QString elementsPath;
    QString summaryPath;
    QString progressPath;
    QStringList inputs;
    bool help = false;
    bool version = false;
};

struct ParsedArguments {
    Options options;
    QString error;  // Catalan, empty when the arguments can be used
};

// The arguments after the program's name.
ParsedArguments parseArguments(const QStringList& arguments);

QString usageText();
QString versionText();

// Each output option, the field it fills and the output it makes. A new output is one more row.
struct OutputOption {
    QStringView name;
    QString Options::*path;
    std::unique_ptr<Output> (*make)(const QString& path);
};

std::span<const OutputOption> outputOptions();

}  // namespace duruvu::informe
