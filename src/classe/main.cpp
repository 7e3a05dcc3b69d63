// SPDX-License-Identifier: GPL-3.0-or-later
// duruvu-classe: a teacher's window on a folder of saved sessions.
#include <QApplication>
#include <QScreen>
#include <QTranslator>

#include "app/qt_catalan.h"
#include "classe/class_window.h"
#include "files/native_path.h"
#include "files/system_file.h"

int main(int argc, char** argv) {
    duruvu::failWritesPastTheSizeLimit();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Duruvu"));
    QApplication::setApplicationName(QStringLiteral("duruvu-classe"));
    QApplication::setDesktopFileName(QStringLiteral("cat.duruvu.Duruvu.Classe"));
    QTranslator translator;
    duruvu::installQtCatalanTexts(app, translator);

    duruvu::classe::ClassWindow window(duruvu::classe::systemDesktop());
    // Room for the table's seven columns, but never more than the screen's free area.
    window.resize(QSize(1000, 700).boundedTo(window.screen()->availableGeometry().size()));
    window.show();
    // The application has taken out of argv the arguments meant for Qt itself.
    if (argc > 1) window.openFolder(duruvu::pathFromNative(argv[1]));
    return app.exec();
}
