// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_catalan.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace duruvu {

void installQtCatalanTexts(QCoreApplication& app, QTranslator& translator) {
    // The system's Qt translations are tried first, and the copy in the program's resources only
    // when that load fails; when both fail nothing is installed and Qt keeps its own texts.
    if (translator.load(QStringLiteral("qtbase_ca"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator.load(QStringLiteral("qtbase_ca"), QStringLiteral(":/translations"))) {
        app.installTranslator(&translator);
    }
}

}  // namespace duruvu
