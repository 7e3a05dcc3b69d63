// SPDX-License-Identifier: GPL-3.0-or-later
#include "saved_class.h"

#include <QDir>
#include <QFile>
#include <string>

#include "files/session_file.h"
#include "quiz/session.h"
#include "sample_session.h"

namespace duruvu::bench {

// Built once, on the first call, as a function-local static, so the class of files is written to
// disk only then and shared by every later caller.
const SavedClass& SavedClass::instance() {
    static const SavedClass saved;
    return saved;
}

SavedClass::SavedClass() {
    // The sessions folder inside the temporary directory must exist before any file is opened in
    // it.
    QDir().mkpath(sessions());
    // Every file saves this same record; only the student line changes from one to the next.
    SessionRecord record = finishedRecord();
    for (int i = 0; i < kClassSize; ++i) {
        const std::string name = "Alumne " + std::to_string(i + 1);
        record.studentLine = buildStudentLine(name, "14/03/2024");
        const Bytes bytes = scrambledSessionFile(record);
        // The index is padded to five digits, so i = 42 gives alumne_00042.tlx and the names sort
        // in number order; file alumne_00000 holds "Alumne 1".
        QFile file(QDir(sessions())
                       .filePath(QStringLiteral("alumne_%1.tlx").arg(i, 5, 10, QLatin1Char('0'))));
        // A failed open or a short write ends the program through qFatal.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            qFatal("cannot write the saved class");
        }
    }
}

}  // namespace duruvu::bench
