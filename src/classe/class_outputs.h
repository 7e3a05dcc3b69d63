// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "classe/class_reading.h"

class QPrinter;

namespace duruvu::classe {

// The outputs a teacher saves from the window: the tool's own, made by the tool's writers.
enum class ClassOutput { Summary, Table, Elements, Progress };

// The tool's option for each: its checks and words apply to the window's choice of file too.
QString optionOf(ClassOutput output);

// Writes the class into path all or nothing; empty when written, else the tool's Catalan
// sentence saying which file and why.
QString writeClassOutput(ClassOutput output, const QString& path,
                         const std::vector<ClassSession>& sessions);

// Every session's report page on the printer, one job; false when a page could not be printed.
bool printReports(QPrinter& printer, const std::vector<ClassSession>& sessions);

}  // namespace duruvu::classe
