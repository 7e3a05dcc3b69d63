// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QTranslator>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/qt_catalan.h"
#include "app/single_instance.h"
#include "files/system_file.h"
#include "quiz/catalogue.h"
#include "report/printer.h"
#include "ui/dialogs.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

namespace {

// Help, the version and a refused argument are answered before Qt looks for a display.
std::optional<int> answerWithoutAWindow(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const duruvu::StartDecision decision = duruvu::decideStart(arguments);
    switch (decision.request) {
        case duruvu::StartRequest::OpenWindow:
            return std::nullopt;
        case duruvu::StartRequest::ShowHelp:
            std::fputs(duruvu::helpText().data(), stdout);
            return 0;
        case duruvu::StartRequest::ShowVersion:
            std::fputs(duruvu::versionText().c_str(), stdout);
            return 0;
        case duruvu::StartRequest::Refuse:
            std::fprintf(stderr, "%s\n", decision.message.c_str());
            return 2;
    }
    return 2;
}

QIcon windowIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/cat.duruvu.Duruvu.png").arg(size));
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    duruvu::failWritesPastTheSizeLimit();
    if (const std::optional<int> status = answerWithoutAWindow(argc, argv)) return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Duruvu"));
    // Matched to its menu entry (Wayland's app id, and the icon task bars look up).
    QGuiApplication::setDesktopFileName(QStringLiteral("cat.duruvu.Duruvu"));
    QApplication::setWindowIcon(windowIcon());
    // Message boxes and the chooser keep the desktop's type size in the window's family.
    QApplication::setFont(duruvu::windowFont(QApplication::font().pointSize()));
    QTranslator translator;
    // The message boxes set their button texts themselves where the translation is missing.
    duruvu::installQtCatalanTexts(app, translator);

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
