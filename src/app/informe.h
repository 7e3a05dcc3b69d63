// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "app/progress.h"
#include "files/session_record.h"

class QTextStream;

namespace duruvu {

class ReportPrinter;

namespace informe {

struct Options {
    QString pdfPath;
    QString csvPath;
    QString elementsPath;
    QString summaryPath;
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

struct SessionFile {
    QString path;
    QString failure;      // set when the argument names no file to read
    QString givenBefore;  // set when this file or folder was already taken, under that name
};

// Each argument is a file, or a folder whose .tlx files are taken in name order; the result
// keeps the order of the arguments. A file or folder reached again (same device and inode) is
// not taken again: it stands in the list with the name it was first taken under.
QList<SessionFile> collectSessionFiles(const QStringList& inputs);

// Exit status: 0 when every file was processed (one given twice is read once and noted on err),
// 1 when some failed, 2 for a usage error or an output that could not be written.
// On a terminal err, a long run shows its progress there.
int run(const QStringList& arguments, ReportPrinter& printer, QTextStream& out, QTextStream& err,
        Terminal errTerminal = {});

}  // namespace informe
}  // namespace duruvu
