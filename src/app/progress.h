// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>

class QTextStream;

namespace duruvu::informe {

struct Terminal {
    bool present = false;  // the stream is a terminal
    int columns = 80;
};

// Whether standard error is a terminal, and how wide.
Terminal standardErrorTerminal();

// A one-line indicator of a long run on a terminal ("Llegits 12 de 340: alumnes/x.tlx"),
// redrawn in place. Off when the stream is no terminal or there are only a few files, so
// scripts see only the tool's messages.
class ProgressLine {
  public:
    ProgressLine(QTextStream& stream, Terminal terminal, qsizetype total);
    ~ProgressLine() { clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Before the file after `done` others is read.
    void show(qsizetype done, const QString& file);
    // Blanks the line: before any other message, and at the end.
    void clear();

  private:
    QTextStream& stream_;
    int columns_;
    qsizetype total_;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_;
};

// The indicator's text for a terminal `columns` wide: never wider than columns - 1, so that
// the cursor stays on its line; a long path keeps its end.
QString progressText(qsizetype done, qsizetype total, const QString& file, int columns);

}  // namespace duruvu::informe
