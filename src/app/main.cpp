// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/single_instance.h"
#include "files/system_file.h"
#include "quiz/catalogue.h"
#include "report/printer.h"
#include "ui/dialogs.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"

namespace {

// Qt's own texts (context menus, standard buttons) in Catalan whatever the system's language;
// the message boxes set their button texts themselves where the translation is missing.
void installCatalanTranslation(QApplication& app, QTranslator& translator) {
    // The system's copy, or the one built into the program where there is none (Windows).
    if (translator.load(QStringLiteral("qtbase_ca"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator.load(QStringLiteral("qtbase_ca"), QStringLiteral(":/translations"))) {
        app.installTranslator(&translator);
    }
}

}  // namespace

int main(int argc, char** argv) {
    duruvu::failWritesPastTheSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Duruvu"));
    QTranslator translator;
    installCatalanTranslation(app, translator);

    duruvu::QtMessageBoxes boxes;
    const duruvu::SingleInstance instance(duruvu::currentInstanceName());
    if (!duruvu::checkSingleInstance(instance, boxes)) return 0;

    duruvu::DialogFileChooser chooser(boxes);
    duruvu::DefaultPrinter printer;
    const auto seed = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    duruvu::MainWindow window(boxes, chooser, printer, duruvu::seededUniformSource(seed),
                              [] { return QDateTime::currentDateTime(); });
    boxes.setParent(&window);
    chooser.setParent(&window);
    window.show();
    return app.exec();
}
