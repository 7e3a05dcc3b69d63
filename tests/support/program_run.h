// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace duruvu::testing {

// How a program run ended: status -1 when it did not exit by itself (a signal, a minute's wait).
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

inline Finished runProgram(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) process.kill();
    Finished finished;
    if (process.exitStatus() == QProcess::NormalExit) finished.status = process.exitCode();
    finished.out = QString::fromUtf8(process.readAllStandardOutput());
    finished.err = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

}  // namespace duruvu::testing
