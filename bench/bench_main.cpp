// SPDX-License-Identifier: GPL-3.0-or-later
// Widgets are measured on the offscreen platform unless a display is asked for explicitly.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "bare_window.h"
#include "comparison.h"
#include "form_harness.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says this at every window it shows; it tells nothing about the run.
void quietOffscreenNotice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints"))) return;
    if (defaultHandler) {
        defaultHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

}  // namespace

int main(int argc, char** argv) {
    defaultHandler = qInstallMessageHandler(quietOffscreenNotice);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        // Fonts and styles load on the first window; neither start-up should pay for that.
        duruvu::bench::FormHarness warmUp;
        duruvu::bench::showUntilFirstPaint(*warmUp.form, std::chrono::seconds(5));
    }
    duruvu::bench::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
